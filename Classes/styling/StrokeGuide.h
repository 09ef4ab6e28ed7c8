#pragma once
// One guide arrow of the comb lessons: the arrow, four checkpoint dots shown as
// the comb collects them, and two never-shown boxes at the arrow's top (start)
// and bottom (end) ends. A stroke counts once the comb tip has passed the start,
// then all four dots and the end, in any order after the start.
//
// The arrow is a child of the screen and the dots and markers children of the
// arrow (the tree owns them); the guide keeps plain pointers, and retains the dot
// list. Copying a guide would share its nodes, so it cannot be copied.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/ObjectList.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StrokeGuide {
public:
    static constexpr int kArrowZ = 5;
    static constexpr int kDots = 4;

    StrokeGuide() = default;
    StrokeGuide(const StrokeGuide&) = delete;
    StrokeGuide& operator=(const StrokeGuide&) = delete;

    // Builds the arrow on `screen` at `position` (turned by `rotation` degrees
    // when not 0), hidden, with its hidden dots and markers. `name` names the arrow.
    void create(engine::Node* screen, engine::Vec2 position, float rotation,
                const std::string& name);

    // One movement of the comb: tests the tip (a point of `comb`'s space, converted
    // anew for every box) against the start, the end and the dots. True when the
    // stroke is complete.
    bool test(const engine::Node* comb, engine::Vec2 tip);
    // Hides the collected dots; the next stroke collects them again.
    void resetDots();
    // Both flags down: the next stroke must begin at the start marker.
    void clearFlags();
    // The finger lifted: an unfinished stroke is forgotten.
    void release();

    bool isShown() const;
    void show();
    void hide();
    void setRotation(float degrees);
    float rotation() const;
    void setPosition(engine::Vec2 p);
    void moveBy(engine::Vec2 delta);
    engine::Vec2 position() const;

    engine::Sprite* arrow = nullptr;
    engine::RefPtr<engine::ObjectList> dots;
    engine::Sprite* startMarker = nullptr;
    engine::Sprite* endMarker = nullptr;
    bool startReached = false;
    bool endReached = false;
    int dotCount = 0;     // dots collected in the current drag, 0..4
    int strokeCount = 0;  // completed strokes, for guides stroked several times

    engine::Sprite* dot(int i) const;

private:
    engine::Vec2 hitPoint(const engine::Node* comb, engine::Vec2 tip) const;
};
