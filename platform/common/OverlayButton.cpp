/*
 * Shows a button as one sprite added to its parent and tests points in that sprite's own space,
 * against its content size.
 */
#include "platform/common/OverlayButton.h"

namespace hostui {

OverlayButton::OverlayButton(engine::Node* parent, const std::string& picture, engine::Vec2 at,
                             engine::Size size, const std::string& name) {
    sprite_ = engine::Sprite::create(picture);
    // With an empty size contains() would accept no more than a single point, so the given size
    // takes over.
    if (sprite_->contentSize().width <= 0 || sprite_->contentSize().height <= 0)
        sprite_->setContentSize(size);
    sprite_->setPosition(at);
    sprite_->setName(name);
    parent->addChild(sprite_, 2);
}

bool OverlayButton::contains(engine::Vec2 p) const {
    engine::Vec2 local = sprite_->convertToNodeSpace(p);
    engine::Size s = sprite_->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

void OverlayButton::setPressed(bool pressed) {
    pressed_ = pressed;
    sprite_->setScale(pressed ? 0.92f : 1.0f);
}

}  // namespace hostui
