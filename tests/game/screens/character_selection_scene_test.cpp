// The girl choice: the carousel's three arrangements, the arrows locked while it
// turns, only the girl standing in the centre at full size can be chosen, and the
// closed-eyes pictures blink on their own rhythms.

#include <string>

#include "Classes/screens/CharacterSelectionScene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/support/ChainFixture.h"

namespace {

using engine::Vec2;

const Vec2 kForward(594.19f, 770.16f);
const Vec2 kCentre(320, 347.32f), kRight(499, 404.78f), kLeft(125, 404.78f);

class CharacterSelectionTest : public ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        screen = start<CharacterSelectionScene>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        CharacterSelectionScene::charSelected = 3;
        ChainFixture::TearDown();
    }
    void turn() {
        tap(kForward.x, kForward.y);
        frames(62);
    }
    // Girl n stands at `place` with `scale` and z.
    void expectAt(int n, Vec2 place, float scale, int z) {
        SCOPED_TRACE("girl " + std::to_string(n));
        engine::Sprite* g = screen->girl(n);
        EXPECT_NEAR(g->position().x, place.x, 0.01f);
        EXPECT_NEAR(g->position().y, place.y, 0.01f);
        EXPECT_FLOAT_EQ(g->scale(), scale);
        EXPECT_EQ(g->zOrder(), z);
    }
    void expectArrangement(int centre, int right, int left) {
        expectAt(centre, kCentre, 1.0f, 5);
        expectAt(right, kRight, 0.7f, 4);
        expectAt(left, kLeft, 0.7f, 4);
    }

    CharacterSelectionScene* screen = nullptr;
};

TEST_F(CharacterSelectionTest, ThreeForwardPressesBringBackGirlOne) {
    expectArrangement(1, 2, 3);
    EXPECT_TRUE(screen->forwardArrow->isVisible());
    EXPECT_FALSE(screen->backArrow->isVisible());
    struct Step {
        int centre, right, left;
        const char* logLine;
    };
    const Step steps[] = {{3, 1, 2, "2"}, {2, 3, 1, "3"}, {1, 2, 3, "4"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.logLine);
        turn();
        EXPECT_TRUE(logged(s.logLine));
        expectArrangement(s.centre, s.right, s.left);
        EXPECT_TRUE(screen->forwardArrow->isEnabled());
    }
    EXPECT_EQ(screen->carouselIndex, 1);
    EXPECT_EQ(countEffects("btnclick.wav"), 3);
}

TEST_F(CharacterSelectionTest, OnlyTheCentreGirlCanBeChosen) {
    // Inside a side girl's picture, outside the wide picture of the centre girl.
    for (Vec2 side : {Vec2(600, 400), Vec2(40, 400)}) {
        tap(side.x, side.y);
        frames(40);
    }
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(CharacterSelectionScene::charSelected, 3);

    turn();  // girl 3 to the centre
    tap(kCentre.x, kCentre.y);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].screen, "HairSelectionScene");
    EXPECT_FLOAT_EQ(changes()[0].fade, 0.5f);
    EXPECT_EQ(CharacterSelectionScene::charSelected, 3);
    EXPECT_EQ(countEffects("btnclick.wav"), 2);
    frames(31);
    EXPECT_EQ(runningScreen(), "HairSelectionScene");
}

TEST_F(CharacterSelectionTest, TheFirstGirlIsChosenInTheCentreAtOnce) {
    tap(kCentre.x, kCentre.y + 200);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(CharacterSelectionScene::charSelected, 1);
}

TEST_F(CharacterSelectionTest, DuringATurnNothingCanBeChosenAndASecondPressDoesNothing) {
    tap(kForward.x, kForward.y);  // girl 1 leaves the centre, girl 3 arrives
    EXPECT_FALSE(screen->forwardArrow->isEnabled());
    EXPECT_FALSE(screen->backArrow->isEnabled());
    // The leaving girl shrinks from the first frame; the arriving one is under 1.0
    // until the very end.
    EXPECT_LT(screen->girl(1)->scale(), 1.0f);
    for (int i = 0; i < 8; ++i) {  // 7 frames each: the turn takes 60
        tap(screen->girl(1)->position().x, screen->girl(1)->position().y);
        tap(screen->girl(3)->position().x, screen->girl(3)->position().y);
        tap(kForward.x, kForward.y);
        frames(1);
    }
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(screen->carouselIndex, 2);
    EXPECT_EQ(countEffects("btnclick.wav"), 1);
    EXPECT_FALSE(logged("3"));

    frames(10);  // the turn is over
    EXPECT_TRUE(screen->forwardArrow->isEnabled());
    EXPECT_FLOAT_EQ(screen->girl(3)->scale(), 1.0f);
    tap(kCentre.x, kCentre.y);
    EXPECT_EQ(CharacterSelectionScene::charSelected, 3);
}

TEST_F(CharacterSelectionTest, TheHiddenBackArrowNeverReacts) {
    tap(43.19f, 770.16f);
    frames(5);
    EXPECT_EQ(screen->carouselIndex, 1);
    EXPECT_EQ(countEffects("btnclick.wav"), 0);
    expectArrangement(1, 2, 3);
}

TEST_F(CharacterSelectionTest, EachGirlBlinksOnHerOwnRhythm) {
    // Shut at the start, open after 0.1 s; shut again after 3 s (girls 1 and 3) or
    // 4 s (girl 2), for 0.3 s (girls 1 and 2) or 0.2 s (girl 3).
    struct Sample {
        float seconds;
        bool shut[3];
    };
    const Sample samples[] = {
        {0.0f, {true, true, true}},     {0.2f, {false, false, false}},
        {3.15f, {true, false, true}},   {3.35f, {true, false, false}},
        {3.45f, {false, false, false}}, {4.15f, {false, true, false}},
        {4.45f, {false, false, false}},
    };
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.seconds);
        frames(int((s.seconds - now) * 60 + 0.5f));
        now = s.seconds;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(screen->closedEyes[n]->opacity() == 255, s.shut[n]) << "girl " << n + 1;
    }
}

}  // namespace
