#pragma once
// The hairpin stages of the styling screens: the player drags the hairpin from
// its home by the rail onto the slot of the current stage, marked by a pulsing
// ring. Only that slot takes the pin; dropped anywhere else it goes home.
//
// Slots, ring and pin are children of the screen (the tree owns them). The screen
// creates the slots at its own points of its creation order, then the ring and
// the pin, and hears of every placement.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class HairFeedback;

class PinStage {
public:
    static constexpr float kHomeX = 569, kHomeY = 772.3943f;

    void attach(engine::Node* screen, HairFeedback* feedback);
    // The next slot (slot 1 first); hidden once the pin is created.
    engine::Sprite* createSlot(engine::Vec2 position, float rotation);
    // The ring at slot 1, then the pin at home; hides the slots and the ring.
    void createPin();

    // Rail button 4: the next stage begins and the pin is shown.
    void begin();
    // Ready for the next stage's pin (the flags are cleared when a comb stage ends).
    void clear();
    // Runs after a pin has been placed on slot `j` (1-based).
    std::function<void(int j)> placed;

    // --- touches, in design points -----------------------------------------------------
    bool touchBegan(engine::Vec2 p);
    void touchMoved(engine::Vec2 p);
    void touchEnded();

    engine::Sprite* slot(int j) const;  // 1-based, null when out of range
    int slotCount() const { return int(slots.size()); }

    std::vector<engine::Sprite*> slots;
    engine::Sprite* hairpin = nullptr;
    engine::Sprite* targetRing = nullptr;
    int pinStage = 0;  // stages begun; names the slot to fill
    bool hairpinGrabbed = false;
    bool hairpinPlaced = false;

private:
    void place(int j);

    engine::Node* screen_ = nullptr;
    HairFeedback* feedback_ = nullptr;
};
