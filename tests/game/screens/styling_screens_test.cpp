// What a player feels the same way on all three styling screens: the rail at the
// start, guides 1 and 2 in either order with one split, and the next button before
// the braid is done.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/screens/HairStyle2Scene.h"
#include "Classes/screens/HairStyle3Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/support/StrokeHelper.h"

using engine::Vec2;
using strokes::picture;

namespace {

struct ScreenCase {
    const char* name;
    engine::Scene* (*scene)();
    std::string brushedPicture;  // on hairStart after guide 1 or 2
    int guideAfterSplit;         // shown by the split
    std::string splitPicture;    // on hairBase
    float combAfterSplit;
    int brushesOfNextStroke;  // the first stroke after the split
    std::vector<int> shownAfterNextStroke;
};

const ScreenCase kScreens[] = {
    {"HairStyleScene", &HairStyleScene::scene, picture(1, 2), 3, picture(1, 3), -50, 1, {3}},
    {"HairStyle2Scene", &HairStyle2Scene::scene, picture(2, 2), 3, picture(2, 3), -50, 1, {3}},
    // The split leads straight into braid B, whose first strand is silent.
    {"HairStyle3Scene", &HairStyle3Scene::scene, picture(1, 2), 8, picture(1, 3), 30 + 15, 0, {9}},
};

class ScreenTest : public StylingTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        StylingTest::SetUp();
        start(GetParam().scene);
    }
};

std::string screenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return info.param.name;
}

// --- what each screen creates, in its order ------------------------------------------------

struct Made {
    std::string name;
    int z;
};
using MadeList = std::vector<Made>;

MadeList guidesFrom(int first, int last) {
    MadeList m;
    for (int n = first; n <= last; ++n) m.push_back({"guide" + std::to_string(n), 5});
    return m;
}
MadeList operator+(MadeList a, const MadeList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const MadeList kBackdrop = {{"background", 0}, {"lights", 1}, {"body", 1}};
const MadeList kRail = {{"railBackground1", 2},
                        {"railBackground2", 2},
                        {"railBackground3", 2},
                        {"railBackground4", 2},
                        {"railBackground5", 2},
                        {"railBackground6", 2},
                        {"railMenu", 2},
                        {"zoomBar", 8},
                        {"rotateClockWiseButton", 8},
                        {"rotateAntiClockWiseButton", 8},
                        {"deleteButton", 8}};
const MadeList kTools = {
    {"jewelGrid", 10}, {"catcherGrid", 10}, {"targetRing", 6}, {"hairpin", 6}, {"clip", 6}};

// The creation lists of the three screens, as their designs give them.
const MadeList& creationList(const std::string& screen) {
    static const MadeList first =
        kBackdrop + MadeList{{"hairBase", 2}, {"hairStart", 2}, {"braidA", 2}, {"hairFinal", 4}} +
        kRail + guidesFrom(1, 3) + MadeList{{"comb", 6}} + guidesFrom(4, 7) +
        MadeList{{"braidB1", 2}, {"pinSlot1", 2}} + guidesFrom(8, 10) +
        MadeList{{"braidC1", 2}, {"pinSlot2", 2}, {"braidB2", 2}, {"pinSlot3", 2}} +
        guidesFrom(11, 13) + MadeList{{"braidC2", 2}, {"pinSlot4", 2}} + guidesFrom(14, 14) +
        kTools + MadeList{{"nextButton", 10}};
    static const MadeList second =
        kBackdrop +
        MadeList{
            {"hairBase", 2}, {"hairStart", 2}, {"braidA", 2}, {"pinnedPiece", 4}, {"braidD", 4}} +
        kRail + guidesFrom(1, 3) + MadeList{{"comb", 6}} + guidesFrom(4, 7) +
        MadeList{{"braidB", 2}, {"pinSlot1", 2}} + guidesFrom(8, 10) +
        MadeList{{"braidC", 2}, {"pinSlot2", 2}} + guidesFrom(11, 16) + kTools +
        MadeList{{"nextButton", 10}};
    static const MadeList third =
        MadeList{{"nextButton", 10}} + kBackdrop +
        MadeList{{"hairBase", 2}, {"hairStart", 2}, {"braidA", 4}} + kRail + guidesFrom(1, 2) +
        MadeList{{"comb", 6}} + guidesFrom(5, 13) +
        MadeList{{"braidB1", 2}, {"pinSlot1", 2}, {"braidC1", 2},  {"pinSlot2", 2},
                 {"braidB2", 2}, {"pinSlot3", 2}, {"braidC2", 2},  {"braidC3", 2},
                 {"braidB3", 2}, {"pinSlot4", 2}, {"pinSlot5", 2}, {"pinSlot6", 2}} +
        kTools;
    return screen == "HairStyleScene" ? first : screen == "HairStyle2Scene" ? second : third;
}

using CreationTest = ScreenTest;

// Children are kept by z-order, then in the order they were added, which is what
// draws on top of what.
TEST_P(CreationTest, MakesItsListInOrder) {
    MadeList expected = creationList(GetParam().name);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Made& a, const Made& b) { return a.z < b.z; });
    std::vector<std::string> want, got;
    for (const Made& m : expected) want.push_back(m.name + " z" + std::to_string(m.z));
    for (const engine::Node* n : screenNode()->children())
        got.push_back(n->name() + " z" + std::to_string(n->zOrder()));
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Styling, CreationTest, ::testing::ValuesIn(kScreens), screenName);

using RailAtStartTest = ScreenTest;

TEST_P(RailAtStartTest, OnlyButtonOneReactsAndOnlyOncePerStage) {
    for (int n = 2; n <= 6; ++n) tapRail(n);
    EXPECT_EQ(countEffects("btnclick.wav"), 0);
    EXPECT_FALSE(shell().pins.hairpin->isVisible());
    EXPECT_FALSE(shell().tray.clip()->isVisible());
    EXPECT_EQ(shell().tray.jewelGrid()->scale(), 0.0f);
    EXPECT_EQ(shell().tray.catcherGrid()->scale(), 0.0f);
    tapRail(1);
    tapRail(1);
    EXPECT_EQ(shell().combStage, 1);
    EXPECT_EQ(countEffects("btnclick.wav"), 1);
    EXPECT_EQ(shownGuides(), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(comb().rotation(), 15);
    EXPECT_EQ(enabledButtons(), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Styling, RailAtStartTest, ::testing::ValuesIn(kScreens), screenName);

// Guides 1 and 2 in either order: the split comes with the second, once.
class SplitTest : public StylingTest,
                  public ::testing::WithParamInterface<std::tuple<ScreenCase, bool>> {
protected:
    const ScreenCase& screenCase() const { return std::get<0>(GetParam()); }
    void SetUp() override {
        StylingTest::SetUp();
        start(screenCase().scene);
    }
};

TEST_P(SplitTest, ComesOnceWhenBothAreDone) {
    const ScreenCase& c = screenCase();
    const bool twoFirst = std::get<1>(GetParam());
    tapRail(1);
    stroke(twoFirst ? 2 : 1);
    EXPECT_FALSE(shell().stageDone);
    EXPECT_EQ(shownGuides(), std::vector<int>{twoFirst ? 1 : 2});
    EXPECT_EQ(shell().hairStart->picturePath(), c.brushedPicture);
    stroke(twoFirst ? 1 : 2);
    EXPECT_TRUE(shell().stageDone);
    EXPECT_EQ(shownGuides(), std::vector<int>{c.guideAfterSplit});
    EXPECT_EQ(shell().hairBase->picturePath(), c.splitPicture);
    EXPECT_FLOAT_EQ(comb().rotation(), c.combAfterSplit);
    EXPECT_EQ(countEffects("hairbrush.mp3"), 3);

    // Later movements find guides 1 and 2 hidden again but do not split twice.
    stroke(c.guideAfterSplit);
    EXPECT_EQ(countEffects("hairbrush.mp3"), 3 + c.brushesOfNextStroke);
    EXPECT_EQ(shownGuides(), c.shownAfterNextStroke);
    EXPECT_EQ(guide(c.guideAfterSplit).dotCount, 0);
    EXPECT_FALSE(guide(c.guideAfterSplit).startReached);
}

INSTANTIATE_TEST_SUITE_P(Styling, SplitTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_TwoFirst" : "_OneFirst");
                         });

// The next button before the braid is done: the hand-off runs, leaving out the
// screen's own list of nodes. A hair picture shown by force tells whether the
// screen leaves it out of the picture.
struct HandOffCase {
    ScreenCase screen;
    strokes::HairSprite shown;
    bool inPicture;
};

class EarlyHandOffTest : public StylingTest, public ::testing::WithParamInterface<HandOffCase> {
protected:
    void SetUp() override {
        StylingTest::SetUp();
        start(GetParam().screen.scene);
    }
};

TEST_P(EarlyHandOffTest, SavesWhatIsShownAndLeavesForMakeUp) {
    if (!useRealRenderer()) GTEST_SKIP() << "no EGL renderer on this machine";
    const HandOffCase& c = GetParam();
    engine::Sprite* hair = shell().*c.shown;
    ASSERT_NE(hair, nullptr);
    hair->setVisible(true);
    Vec2 next = shell().nextButton->position();
    tap(next.x, next.y);
    EXPECT_TRUE(logged("File doest not exist at path......creating it..."));

    size_t drawn = 0;
    ASSERT_NO_FATAL_FAILURE(readSnapshot(&drawn));
    EXPECT_EQ(drawn > 0, c.inPicture) << drawn << " pixels drawn";

    // What was on screen is shown again for the fade, all but the unbrushed hair.
    EXPECT_FALSE(shell().hairStart->isVisible());
    for (engine::Node* n :
         {static_cast<engine::Node*>(shell().background), static_cast<engine::Node*>(shell().body),
          static_cast<engine::Node*>(shell().hairBase),
          static_cast<engine::Node*>(shell().nextButton),
          static_cast<engine::Node*>(shell().rail.button(3))})
        EXPECT_TRUE(n->isVisible()) << n->name();
    frames(40);
    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_STREQ(running->children().front()->typeName(), "MakeUpScene");
}

INSTANTIATE_TEST_SUITE_P(
    Styling, EarlyHandOffTest,
    ::testing::Values(HandOffCase{kScreens[0], &StylingState::hairFinal, false},
                      HandOffCase{kScreens[1], &StylingState::braidB, false},
                      // Braid D is not left out: once shown it is in the picture.
                      HandOffCase{kScreens[1], &StylingState::braidD, true},
                      HandOffCase{kScreens[2], &StylingState::braidA, false},
                      HandOffCase{kScreens[2], &StylingState::braidB3, false}),
    [](const ::testing::TestParamInfo<HandOffCase>& info) {
        return std::string(info.param.screen.name) + "_" + std::to_string(info.index);
    });

}  // namespace
