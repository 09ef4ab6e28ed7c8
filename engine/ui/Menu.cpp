/*
 * Lets one finger at a time press one item: touchBegan picks and retains the item, touchMoved
 * switches its pressed look, and touchEnded or touchCancelled gives it up. selected_ holds a
 * reference whenever it is set, and trackedTouch_ is -1 between touches.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/MenuItemImage.h"

namespace engine {

Menu* Menu::create() {
    auto* m = new Menu();
    m->init();
    return autoreleased(m);
}

Menu::Menu() {
    TouchDispatcher::instance().addTarget(this);
}

Menu::~Menu() {
    TouchDispatcher::instance().removeTarget(this);
    // A touch still on an item when the menu goes never ends here.
    if (selected_) selected_->release();
}

void Menu::addItem(MenuItemImage* item, int zOrder) {
    addChild(item, zOrder);
}

bool Menu::visibleChain() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// The point is taken into the menu's space because boundingBox is in the parent's, and the menu is
// its items' parent.
MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    // Topmost first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->boundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, and so stays available to other targets and
    // the layers.
    if (trackedTouch_ != -1 || !visibleChain()) return false;
    MenuItemImage* item = itemAt(touch->location());
    if (!item) return false;
    selected_ = item;
    selected_->retain();
    selected_->selected();
    trackedTouch_ = touch->id();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (touch->id() != trackedTouch_ || !selected_) return;
    // Only the item the touch began on can fire; it looks pressed while the finger is on it.
    if (itemAt(touch->location()) == selected_) {
        selected_->selected();
    } else {
        selected_->unselected();
    }
}

void Menu::touchEnded(Touch* touch) {
    if (touch->id() != trackedTouch_) return;
    trackedTouch_ = -1;
    MenuItemImage* item = selected_;
    // Cleared before activate, so if the menu is destroyed during that call its destructor does
    // not release the item again; the local pointer carries the reference.
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    if (item->parent() == this && item == itemAt(touch->location())) item->activate();
    item->release();
}

void Menu::touchCancelled(Touch* touch) {
    if (touch->id() != trackedTouch_) return;
    trackedTouch_ = -1;
    if (selected_) {
        selected_->unselected();
        selected_->release();
        selected_ = nullptr;
    }
}

}  // namespace engine
