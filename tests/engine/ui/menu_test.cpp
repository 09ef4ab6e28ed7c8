/*
 * Sends touches into a menu on a recording layer and checks which of the two receives them, and
 * when an item activates. The fixture runs a scene holding the layer, the menu and two items. Each
 * touch is mapped from design to view coordinates and handed to the TouchDispatcher; an activated
 * item's callback bumps a counter, while touches that the menu leaves alone are counted by the
 * layer.
 */
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/engine/support/RecordingLayer.h"

using namespace engine;

namespace {

// Menu items are sized by their picture; without a pack, give them an explicit box.
MenuItemImage* item(Vec2 at, int* activations) {
    MenuItemImage* i =
        MenuItemImage::create("none.png", "none.png", [activations](Node*) { ++*activations; });
    // Set after create, as the picture gives no usable size. The boxes are 100 wide and the
    // fixture's two stand 200 apart, so no point lies in both.
    i->setContentSize(Size(100, 100));
    i->setPosition(at);
    return i;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setView(640, 960);
        Scene* scene = Scene::create();
        layer = new RecordingLayer();
        layer->autorelease();
        scene->addChild(layer);
        menu = Menu::create();
        // With the menu at the origin, item positions can be used directly as touch points.
        menu->setPosition(0, 0);
        layer->addChild(menu);
        first = item(Vec2(100, 100), &firstActivated);
        second = item(Vec2(300, 100), &secondActivated);
        menu->addItem(first);
        menu->addItem(second);
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }

    // Id 0 is used throughout, so successive calls form one gesture.
    void send(TouchPhase phase, float x, float y) {
        TouchDispatcher::instance().dispatch(phase,
                                             {{0, Director::instance().convertToView(Vec2(x, y))}});
    }
    void tap(float x, float y) {
        send(TouchPhase::Began, x, y);
        send(TouchPhase::Ended, x, y);
    }

    RecordingLayer* layer = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* first = nullptr;
    MenuItemImage* second = nullptr;
    int firstActivated = 0, secondActivated = 0;
};

TEST_F(MenuTest, ATouchOnAnActiveItemGoesToTheMenuAlone) {
    tap(100, 100);
    EXPECT_EQ(firstActivated, 1);
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 0);
}

TEST_F(MenuTest, ATouchBesideTheItemsGoesToTheLayer) {
    tap(500, 500);
    EXPECT_EQ(firstActivated + secondActivated, 0);
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(MenuTest, DisabledOrHiddenItemsIgnoreTouches) {
    first->setEnabled(false);
    second->setVisible(false);
    tap(100, 100);
    tap(300, 100);
    EXPECT_EQ(firstActivated + secondActivated, 0);
    // Both taps fall through, one past the disabled item and one past the hidden one.
    EXPECT_EQ(layer->began, 2);
}

TEST_F(MenuTest, AnItemActivatesOnlyWhenTheTouchEndsInsideIt) {
    send(TouchPhase::Began, 100, 100);
    send(TouchPhase::Moved, 300, 100);
    // The touch started on the first item, so ending on the second activates neither.
    send(TouchPhase::Ended, 300, 100);
    EXPECT_EQ(firstActivated, 0);
    EXPECT_EQ(secondActivated, 0);

    send(TouchPhase::Began, 100, 100);
    send(TouchPhase::Moved, 400, 400);
    // Coming back inside before the end makes the touch count again.
    send(TouchPhase::Moved, 100, 100);
    send(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(firstActivated, 1);
    EXPECT_EQ(layer->began, 0);  // claimed touches never reach the layer, even when they wander
}

TEST_F(MenuTest, AnItemDisabledByItsOwnCallbackStaysDisabled) {
    MenuItemImage* self = first;
    int* count = &firstActivated;
    MenuItemImage* once =
        MenuItemImage::create("none.png", "none.png", [self, count](Node* sender) {
            ++*count;
            // The sender is the tapped item itself, which is what makes the cast valid.
            static_cast<MenuItemImage*>(sender)->setEnabled(false);
            (void)self;
        });
    once->setContentSize(Size(100, 100));
    once->setPosition(500, 800);
    menu->addItem(once);
    tap(500, 800);
    tap(500, 800);
    EXPECT_EQ(firstActivated, 1);
    EXPECT_FALSE(once->isEnabled());
}

// Leaving a screen (or the game) with a finger still on a button: the menu goes
// with the pressed item's extra reference, which leaked the button and its pictures.
TEST_F(MenuTest, AMenuDestroyedWhileAnItemIsPressedLetsTheItemGo) {
    RefPtr<MenuItemImage> watch(first);
    // No Ended follows, so the item is still pressed when the menu goes.
    send(TouchPhase::Began, 100, 100);
    ASSERT_TRUE(first->isSelected());
    menu->removeFromParent();
    // Lets the pool drain: the reference from create is still in it, as no frame has passed since
    // SetUp.
    Director::instance().mainLoop(1 / 60.f);
    EXPECT_EQ(first->referenceCount(), 1) << "only the test holds it";
}

}  // namespace
