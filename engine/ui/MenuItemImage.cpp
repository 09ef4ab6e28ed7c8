/*
 * Shows one of two child sprites according to the selected state and runs the stored callback on
 * activation. The factory must build both sprites before selected or unselected is called, as
 * these use them unchecked.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/JsonWriter.h"
#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalPicture,
                                     const std::string& selectedPicture, Callback callback) {
    auto* item = makeAutoreleased<MenuItemImage>();
    item->callback_ = std::move(callback);
    item->normal_ = Sprite::create(normalPicture);
    // Both pictures have their anchor at the lower-left corner, so they overlay from the same
    // origin.
    item->normal_->setAnchorPoint(Vec2(0, 0));
    item->addChild(item->normal_);
    item->selectedImage_ = Sprite::create(selectedPicture);
    item->selectedImage_->setAnchorPoint(Vec2(0, 0));
    item->selectedImage_->setVisible(false);
    item->addChild(item->selectedImage_);
    // The normal picture alone sets the size, so the touch area stays the same while the selected
    // one is shown.
    item->setContentSize(item->normal_->contentSize());
    return item;
}

void MenuItemImage::selected() {
    selected_ = true;
    normal_->setVisible(false);
    selectedImage_->setVisible(true);
}

void MenuItemImage::unselected() {
    selected_ = false;
    normal_->setVisible(true);
    selectedImage_->setVisible(false);
}

void MenuItemImage::activate() {
    if (!enabled_) return;
    retain();  // the callback may remove this item
    if (callback_) callback_(this);
    release();
}

void MenuItemImage::describe(JsonWriter& json) const {
    // An item built without the factory has no sprites yet and reports an empty path.
    json.field("picture", normal_ ? normal_->picturePath() : std::string());
    json.field("enabled", enabled_);
}

}  // namespace engine
