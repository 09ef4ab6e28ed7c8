// The tray and the hand-off as the first styling screen wires them, on the game's
// own asset pack: the rail opens the grid, a jewel choice reaches
// HairStyleScene::diamonds, and the next button leaves a picture of the
// decorations only.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/screens/HairStyleScene.h"
#include "Classes/styling/HairSnapshot.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/support/StrokeHelper.h"
#include "tests/support/GameTestEnv.h"

using engine::Sprite;
using engine::Vec2;

namespace {

class HairStyleDecoratingTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        const unsigned char fresh[6] = {1, 0, 0, 0, 0, 0};
        std::copy(fresh, fresh + 6, HairStyleScene::diamonds);
    }

    HairStyleScene* start(bool realRenderer) {
        if (realRenderer && !useRealRenderer()) return nullptr;
        engine::Scene* scene = HairStyleScene::scene();
        runScene(scene);
        frames(1);
        return static_cast<HairStyleScene*>(scene->children().front());
    }

    static Vec2 centreOf(const engine::Node* n) {
        return n->convertToWorldSpace(
            Vec2(n->contentSize().width / 2, n->contentSize().height / 2));
    }
    void tapAt(Vec2 p) { tap(p.x, p.y); }

    // Rail button 6 as the player finds it after the lesson, then jewel `n`.
    Sprite* chooseJewel(HairStyleScene* s, int n) {
        s->rail.enable(6);
        tapAt(centreOf(s->rail.button(6)));
        frames(70);
        EXPECT_EQ(s->tray.jewelGrid()->scale(), 1.0f);
        tapAt(centreOf(s->tray.jewelItems()->itemAt<Sprite>(n - 1)));
        EXPECT_EQ(s->tray.placedAccessories()->count(), 1u);
        return s->tray.placedAccessories()->itemAt<Sprite>(0);
    }
};

TEST_F(HairStyleDecoratingTest, FifthJewelIsRecordedInItsSlotAndTheAccessoryCanBeDeleted) {
    HairStyleScene* s = start(false);
    Sprite* jewel = chooseJewel(s, 5);
    EXPECT_EQ(jewel->picturePath(), "hairstyle/diamond/5.png");
    EXPECT_EQ(std::vector<int>(HairStyleScene::diamonds, HairStyleScene::diamonds + 6),
              (std::vector<int>{1, 0, 0, 0, 0, 1}));
    tapAt(centreOf(jewel));
    EXPECT_EQ(s->tray.selectedAccessory(), jewel);
    tapAt(centreOf(s->tray.deleteButton()));
    EXPECT_EQ(s->tray.placedAccessories()->count(), 0u);
    EXPECT_FALSE(s->tray.accessorySelected());
}

TEST_F(HairStyleDecoratingTest, NextButtonLeavesAPictureOfTheDecorationsOnly) {
    HairStyleScene* s = start(true);
    if (!s) GTEST_SKIP() << "no GLES2 renderer on this machine (EGL did not start)";
    Sprite* jewel = chooseJewel(s, 2);
    Vec2 to(450, 700);
    down(320, 480);
    move(to.x, to.y);
    up(to.x, to.y);
    EXPECT_EQ(jewel->position(), to);
    frames(600);  // the sparkles of the choice and the drop burn out

    tapAt(s->nextButton->position());
    EXPECT_FALSE(s->hairStart->isVisible());
    EXPECT_TRUE(s->body->isVisible());
    frames(40);
    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_STREQ(running->children().front()->typeName(), "MakeUpScene");

    engine::Image image;
    strokes::snapshotPicture(writableDir(), image);
    if (HasFatalFailure()) return;
    auto alpha = [&](Vec2 p) {
        return image.rgba[(size_t(959 - int(p.y)) * 640 + int(p.x)) * 4 + 3];
    };
    EXPECT_GT(alpha(to), 0) << "the jewel where it was dropped";
    // The background, girl, hair, rail and next button are all left out.
    for (Vec2 p : {Vec2(10, 950), Vec2(630, 10), Vec2(318, 200), Vec2(326, 401), Vec2(66, 767),
                   Vec2(578, 490), Vec2(70, 149)}) {
        EXPECT_EQ(alpha(p), 0) << p.x << "," << p.y;
    }
}

}  // namespace
