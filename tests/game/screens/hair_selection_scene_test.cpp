// The hair-style choice: the pictures fly in from outside the screen and can be
// chosen on the way; a choice squashes the picture while the fade darkens and
// opens that style's screen.

#include <string>

#include "Classes/screens/HairSelectionScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/ChainFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Keeps a pointer to the running choice screen for the tests. HairSelected is static and outlives
// a screen, so TearDown puts it back to 1 and a choice made in one test cannot leak into the next.
class HairSelectionTest : public ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        screen = start<HairSelectionScene>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        HairSelectionScene::HairSelected = 1;
        ChainFixture::TearDown();
    }
    // Not deleted here; a test that resets the director must take it again from start.
    HairSelectionScene* screen = nullptr;
};

TEST_F(HairSelectionTest, PicturesFlyInFromOutsideTheScreen) {
    const Rect screenRect(0, 0, 640, 960);
    // Resting places of styles 1 to 3, so style n is at ends[n - 1].
    const Vec2 ends[3] = {{144, 539.15f}, {487, 542.53f}, {325, 192.67f}};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(screenRect.containsPoint(screen->style(n)->position())) << n;
        EXPECT_FLOAT_EQ(screen->style(n)->scale(), 0.2f);
    }
    frames(61);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(screen->style(n)->position().x, ends[n - 1].x, 0.01f);
        EXPECT_NEAR(screen->style(n)->position().y, ends[n - 1].y, 0.01f);
        EXPECT_FLOAT_EQ(screen->style(n)->scale(), 1.0f);
    }
}

TEST_F(HairSelectionTest, AStyleCanBeChosenWhileItFliesIn) {
    const char* screens[3] = {"HairStyleScene", "HairStyle2Scene", "HairStyle3Scene"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Each round needs a new flight and an empty change list, since the previous tap already
        // began leaving the screen.
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        clearChanges();
        screen = start<HairSelectionScene>();
        frames(4);
        // Where the picture is now, far from where it will stop.
        Rect box = screen->style(n)->boundingBox();
        Vec2 now(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        tap(now.x, now.y);
        ASSERT_EQ(changes().size(), 1u);
        EXPECT_EQ(changes()[0].screen, screens[n - 1]);
        EXPECT_FLOAT_EQ(changes()[0].fade, 0.5f);
        EXPECT_EQ(HairSelectionScene::HairSelected, n);
        EXPECT_TRUE(logged("HairSelectionScene::HairSelected " + std::to_string(n)));
        // The effect count is not cleared between rounds, so it runs 1, 2, 3 along with n.
        EXPECT_EQ(countEffects("btnclick.wav"), n);
    }
}

TEST_F(HairSelectionTest, TheSquashIsSeenWhileTheFadeDarkens) {
    frames(61);
    // Only a press, with no release: the choice is made on touch down. The press takes a frame
    // itself, so with the next 5 it makes 6 frames, 0.1 s at 60 a second.
    down(487, 542.53f);
    // 0.1 s: squeezed to 0.9 wide; 0.2 s: 0.9 high; 0.3 s: back to full size.
    frames(5);
    EXPECT_GT(engine::Director::instance().fadeAmount(), 0.0f);
    EXPECT_EQ(runningScreen(), "HairSelectionScene");
    EXPECT_NEAR(screen->style(2)->scaleX(), 0.9f, 0.01f);
    EXPECT_NEAR(screen->style(2)->scaleY(), 1.0f, 0.01f);
    // Frame 12, 0.2 s: the 0.5 s fade is more than half dark but has not yet swapped the screens.
    frames(6);
    EXPECT_NEAR(screen->style(2)->scaleX(), 1.0f, 0.01f);
    EXPECT_NEAR(screen->style(2)->scaleY(), 0.9f, 0.01f);
    EXPECT_EQ(runningScreen(), "HairSelectionScene");
    EXPECT_GT(engine::Director::instance().fadeAmount(), 0.5f);
}

TEST_F(HairSelectionTest, ATouchBesideThePicturesChoosesNothing) {
    // Pictures can be chosen in flight, so they must have landed before the empty spots are
    // touched.
    frames(61);
    tap(600, 900);
    tap(20, 20);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(countEffects("btnclick.wav"), 0);
}

}  // namespace
