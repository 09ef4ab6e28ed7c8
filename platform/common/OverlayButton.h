#pragma once
// A big picture button of the host's own panels. It hit-tests in design points
// and shrinks a little while pressed; the panel decides what a press does.

#include <string>

#include "engine/scene/Sprite.h"

namespace hostui {

class OverlayButton {
public:
    // Adds the picture to `parent` at `at`. A missing picture leaves an invisible
    // button of `size`, so the panel still works.
    OverlayButton(engine::Node* parent, const std::string& picture, engine::Vec2 at,
                  engine::Size size, const std::string& name);

    // The picture's box in design points (its parent's space is the overlay's).
    bool contains(engine::Vec2 designPoint) const;
    void setPressed(bool pressed);
    bool pressed() const { return pressed_; }
    engine::Sprite* sprite() const { return sprite_; }

private:
    engine::Sprite* sprite_ = nullptr;  // owned by the parent
    bool pressed_ = false;
};

}  // namespace hostui
