#pragma once
// A full-screen holder of menu items. A touch that begins on an enabled, visible
// item belongs to the menu alone; the item activates when that touch ends inside it.

#include "engine/scene/Layer.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class MenuItemImage;

class Menu : public Layer, public TouchTarget {
public:
    static Menu* create();
    ~Menu() override;
    void addItem(MenuItemImage* item, int zOrder = 0);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    bool claimsTouches() const override { return true; }
    Node* touchOwner() override { return this; }
    int touchPriority() const override { return -128; }

    const char* typeName() const override { return "Menu"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    Menu();

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool visibleChain() const;
    MenuItemImage* selected_ = nullptr;
    int trackedTouch_ = -1;
};

}  // namespace engine
