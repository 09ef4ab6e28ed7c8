// The whole lesson of the first styling screen, stroke by stroke, as a player
// plays it: the picture after every stroke, the rail at every stage and the pins.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/support/StrokeHelper.h"

using engine::Sprite;
using engine::Vec2;

namespace {

std::string hairPicture(int n) {
    return "hairstyle/hairstyle1/" + std::to_string(n) + ".png";
}

using strokes::Stroke;

// 24 strokes over guides 5, 6, 7: pictures 8 to 30, then 32.
std::vector<int> braidAPictures() {
    std::vector<int> p;
    for (int n = 8; n <= 30; ++n) p.push_back(n);
    p.push_back(32);
    return p;
}

// 39 strokes over the three strands of braid B or C.
std::vector<int> braidPassPictures() {
    std::vector<int> p;
    for (int n = 33; n <= 64; ++n) p.push_back(n);
    for (int n : {66, 66, 67, 68, 69, 70, 72}) p.push_back(n);
    return p;
}

void addBraid(std::vector<Stroke>& out, int firstGuide, strokes::HairSprite sprite,
              const std::vector<int>& pictures) {
    strokes::addBraid(out, firstGuide, sprite, "hairstyle/hairstyle1/", pictures);
}

std::vector<Stroke> combStage(int stage) {
    std::vector<Stroke> s;
    switch (stage) {
        case 1:
            s = {{1, &HairStyleScene::hairStart, hairPicture(2)},
                 {2, &HairStyleScene::hairBase, hairPicture(3)},  // the split follows guide 2
                 {3, &HairStyleScene::hairBase, hairPicture(4)},
                 {3, &HairStyleScene::hairBase, hairPicture(5)},
                 {4, &HairStyleScene::hairBase, hairPicture(6)}};
            addBraid(s, 5, &HairStyleScene::braidA, braidAPictures());
            addBraid(s, 8, &HairStyleScene::braidB1, braidPassPictures());
            break;
        case 2:
            addBraid(s, 11, &HairStyleScene::braidC1, braidPassPictures());
            break;
        case 3:
            addBraid(s, 8, &HairStyleScene::braidB2, braidPassPictures());
            break;
        case 4:
            addBraid(s, 11, &HairStyleScene::braidC2, braidPassPictures());
            break;
        case 5:
            for (int n : {205, 206, 207, 208})
                s.push_back({14, &HairStyleScene::hairFinal, hairPicture(n)});
            break;
    }
    return s;
}

}  // namespace

class HairLessonTest : public HairStyleTest {
protected:
    void playCombStage(int stage) { StylingTest::playCombStage(stage, combStage(stage)); }
};

TEST_F(HairLessonTest, WholeLessonFromRailButtonOneToTheLastStroke) {
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    for (int stage = 1; stage <= 4; ++stage) {
        playCombStage(stage);
        if (HasFatalFailure()) return;
        playPinStage(stage);
        if (stage == 3) {
            // The second pass of braid B drew on braidB2; braidB1 keeps its end.
            EXPECT_EQ(screen().braidB1->picturePath(), hairPicture(72));
        }
    }
    // The last pin shows the finished picture alone.
    EXPECT_TRUE(screen().hairFinal->isVisible());
    EXPECT_EQ(screen().hairFinal->picturePath(), hairPicture(204));
    for (Sprite* s : {screen().braidA, screen().hairBase, screen().braidB1, screen().braidB2,
                      screen().braidC1, screen().braidC2})
        EXPECT_FALSE(s->isVisible()) << s->name();

    playCombStage(5);
    if (HasFatalFailure()) return;
    EXPECT_EQ(enabledButtons(), (std::vector<int>{3, 5, 6}));
    for (int n : {3, 5, 6}) EXPECT_GT(screen().rail.background(n)->numberOfRunningActions(), 0u);

    // The decorating tools take over: a jewel from the grid lands on the hair.
    tapRail(6);
    frames(61);
    ASSERT_EQ(screen().tray.jewelGrid()->scale(), 1.0f);
    Sprite* firstJewel = screen().tray.jewelItems()->itemAt<Sprite>(0);
    Vec2 at = screen().tray.jewelGrid()->convertToWorldSpace(firstJewel->position());
    tap(at.x, at.y);
    EXPECT_EQ(screen().tray.placedAccessories()->count(), 1u);
    EXPECT_EQ(HairStyleScene::diamonds[1], 1);

    // Every picture, sparkle and voice of the lesson came from the pack.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be decoded"), std::string::npos) << line;
        EXPECT_EQ(line.find("malformed"), std::string::npos) << line;
    }
}

TEST_F(HairLessonTest, GuidesOneAndTwoSplitOnceInEitherOrder) {
    tapRail(1);
    stroke(2);
    EXPECT_FALSE(screen().stageDone);
    EXPECT_TRUE(guide(1).isShown());
    stroke(1);
    EXPECT_TRUE(screen().stageDone);
    EXPECT_EQ(shownGuides(), std::vector<int>{3});
    EXPECT_EQ(comb().rotation(), -50);
    EXPECT_EQ(screen().hairBase->picturePath(), hairPicture(3));
    EXPECT_EQ(countEffects("hairbrush.mp3"), 3);

    // Later movements find both hidden again but do not split twice.
    stroke(3);
    EXPECT_EQ(countEffects("hairbrush.mp3"), 4);
    EXPECT_TRUE(guide(3).isShown());
    EXPECT_EQ(guide(3).dotCount, 0);
    EXPECT_FALSE(guide(3).startReached);
}

TEST_F(HairLessonTest, CombStageOneEndsHiddenThoughGuideTenShowedGuideEight) {
    tapRail(1);
    for (const Stroke& s : combStage(1)) stroke(s.guide);
    EXPECT_FALSE(guide(8).isShown());
    EXPECT_FALSE(comb().comb->isVisible());
    EXPECT_EQ(guide(10).strokeCount, 13);
    EXPECT_TRUE(logged("arrow10Count 13"));
    EXPECT_GT(screen().rail.background(4)->numberOfRunningActions(), 0u);
    // The comb follows guide 10's own turn, not guide 8's.
    EXPECT_FLOAT_EQ(comb().rotation(), guide(10).rotation() + 15);
}

TEST_F(HairLessonTest, RailButtonsTwoToSixDoNothingAtFirst) {
    for (int n = 2; n <= 6; ++n) tapRail(n);
    EXPECT_EQ(countEffects("btnclick.wav"), 0);
    EXPECT_FALSE(screen().pins.hairpin->isVisible());
    EXPECT_EQ(screen().tray.jewelGrid()->scale(), 0.0f);
    tapRail(1);
    tapRail(1);
    EXPECT_EQ(screen().combStage, 1);
    EXPECT_EQ(shownGuides(), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(comb().rotation(), 15);
}

using HairHandOffTest = HairStyleTest;

// Everything but the decorations is left out of the picture: at the start there
// are none, so nothing of the girl, the hair, the rail or the background shows.
TEST_F(HairHandOffTest, NextButtonAtTheStartSavesAnEmptyPictureAndLeaves) {
    if (!useRealRenderer()) GTEST_SKIP() << "no EGL renderer on this machine";
    Vec2 next = screen().nextButton->position();
    tap(next.x, next.y);
    EXPECT_TRUE(logged("File doest not exist at path......creating it..."));

    size_t drawn = 0;
    ASSERT_NO_FATAL_FAILURE(readSnapshot(&drawn));
    EXPECT_EQ(drawn, 0u);

    // Shown again for the fade, all but the unbrushed hair.
    EXPECT_FALSE(screen().hairStart->isVisible());
    const std::vector<engine::Node*> shownAgain = {screen().background, screen().body,
                                                   screen().lights,     screen().hairBase,
                                                   screen().nextButton, screen().rail.button(1)};
    for (engine::Node* n : shownAgain) EXPECT_TRUE(n->isVisible()) << n->name();
    frames(40);
    auto* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->children().empty());
    EXPECT_STREQ(running->children().front()->typeName(), "MakeUpScene");
}

// Her picture holds only what she made: pressed mid-lesson, with a guide arrow up,
// two dots collected and the pin ring pulsing, next writes none of them, and
// afterwards shows again exactly those and nothing that was hidden.
TEST_F(HairHandOffTest, NextAfterThreeStrokesLeavesGuidesDotsAndRingOutOfThePicture) {
    if (!useRealRenderer()) GTEST_SKIP() << "no EGL renderer on this machine";
    tapRail(1);
    stroke(2);
    stroke(1);
    stroke(3);
    ASSERT_EQ(shownGuides(), std::vector<int>{3});
    grabComb();
    tipTo(3, strokes::startPoint(guide(3)));
    tipTo(3, strokes::dotPoint(guide(3), 0));
    tipTo(3, strokes::dotPoint(guide(3), 1));
    ASSERT_EQ(guide(3).dotCount, 2);
    engine::Sprite* ring = screen().pins.targetRing;
    ring->setVisible(true);  // as while a pin is carried near its slot
    frames(180);             // the strokes' sparkles run out (they would be in the picture)

    std::vector<engine::Node*> guideNodes;
    for (int n = 1; n <= 14; ++n) {
        guideNodes.push_back(guide(n).arrow);
        guideNodes.push_back(guide(n).startMarker);
        guideNodes.push_back(guide(n).endMarker);
        for (int d = 0; d < StrokeGuide::kDots; ++d) guideNodes.push_back(guide(n).dot(d));
    }
    guideNodes.push_back(ring);
    std::vector<bool> visibleBefore;
    for (engine::Node* n : guideNodes) visibleBefore.push_back(n->isVisible());

    Vec2 next = screen().nextButton->position();
    tap(next.x, next.y);
    size_t drawn = 0;
    ASSERT_NO_FATAL_FAILURE(readSnapshot(&drawn));
    EXPECT_EQ(drawn, 0u) << "guide, marker, dot or ring pixels in the picture";

    for (size_t i = 0; i < guideNodes.size(); ++i)
        EXPECT_EQ(guideNodes[i]->isVisible(), visibleBefore[i]) << guideNodes[i]->name();
    EXPECT_TRUE(guide(3).arrow->isVisible());
    EXPECT_TRUE(guide(3).dot(1)->isVisible());
    EXPECT_FALSE(guide(3).dot(2)->isVisible());
}
