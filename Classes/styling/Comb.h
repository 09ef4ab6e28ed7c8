#pragma once
// The comb of the styling screens and the loop that tests its tip against the
// guides. A touch that begins on the visible comb grabs it; while grabbed it
// follows the finger (50 points to its right) and every movement tests each shown
// guide in the screen's order. A screen lists its guides, with what each
// completed stroke does, and any checks that run between two guides.
//
// The comb is a child of the screen, the tip a child of the comb (the tree owns
// them); the guides belong to the screen.

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StrokeGuide;

class Comb {
public:
    static constexpr int kCombZ = 6;
    // Where every comb stage after the first starts.
    static constexpr float kHomeX = 381, kHomeY = 733.9437f;

    // Builds the comb and its tip on `screen`, hidden, at home, turned by 20.
    void create(engine::Node* screen);

    // --- the screen's guide order --------------------------------------------------------
    // A guide tested on every movement while it is shown; `completed` runs when a
    // stroke along it is complete, before its dots are hidden.
    void addGuide(StrokeGuide* guide, std::function<void()> completed);
    // A check that runs at this point of the order on every movement.
    void addCheck(std::function<void()> check);

    // --- comb stages ---------------------------------------------------------------------
    // Shows the comb turned by `rotation`; from the second stage on the comb also
    // comes home and lets go of any touch.
    void startStage(float rotation, bool comeHome);
    void hide();
    void setRotation(float degrees);
    float rotation() const;

    // --- touches, in design points -----------------------------------------------------
    // True when the touch grabbed the comb (the click has been played).
    bool touchBegan(engine::Vec2 p);
    void touchMoved(engine::Vec2 p);
    void touchEnded();

    engine::Sprite* comb = nullptr;
    engine::Sprite* combTip = nullptr;
    bool combGrabbed = false;

private:
    struct Step {
        StrokeGuide* guide = nullptr;  // null for a check
        std::function<void()> run;
    };
    std::vector<Step> order_;
};
