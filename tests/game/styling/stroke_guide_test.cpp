// The stroke rules: what a drag of the comb counts along a guide, and when.

#include <unistd.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/StrokeHelper.h"

using engine::Vec2;

namespace {

// Points of a stroke along guide 1, in its arrow's space. The start marker's
// centre also lies on dot 1, so 's' touches the top of the start box alone.
Vec2 arrowPoint(const StrokeGuide& g, char c) {
    switch (c) {
        case 's':
            return strokes::startPoint(g) + Vec2(0, 16);
        case 'e':
            return strokes::endPoint(g);
        default:
            return strokes::dotPoint(g, c - '1');
    }
}

int shownDots(const StrokeGuide& g) {
    int n = 0;
    for (int i = 0; i < StrokeGuide::kDots; ++i) n += g.dot(i)->isVisible() ? 1 : 0;
    return n;
}

// A drag script: 'g' grabs the comb, 'u' lifts the finger, any other letter
// moves the tip onto that point of guide 1.
struct RuleCase {
    const char* name;
    const char* script;
    int dotCount;
    bool startReached;
    bool endReached;
    bool completed;
};

const RuleCase kRules[] = {
    {"dots before the start count nothing", "g234e", 0, false, false, false},
    {"the start, then the dots count", "g234s234", 3, true, false, false},
    {"the end before the start does not count", "ges", 0, true, false, false},
    {"the end counts once the start is reached", "gese", 0, true, true, false},
    // A completed stroke hides its dots; guide 1 keeps its flags until the finger lifts.
    {"dots and the end in any order after the start", "gse4321", 0, true, true, true},
    {"three dots and the end, then the fourth completes", "gs123e", 3, true, true, false},
    {"the fourth dot after the end completes", "gs123e4", 0, true, true, true},
    {"a dot is counted once", "gs1111", 1, true, false, false},
    {"lifting with one dot resets", "gs1u", 0, false, false, false},
    {"lifting with two dots resets", "gs12u", 0, false, false, false},
    {"lifting with three dots and the end resets", "gs123eu", 0, false, false, false},
    {"after a lift the next drag starts at the start again", "gs12ug34e", 0, false, false, false},
};

}  // namespace

class StrokeRuleTest : public HairStyleTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(StrokeRuleTest, AlongGuideOne) {
    const RuleCase& c = GetParam();
    tapRail(1);
    StrokeGuide& g = guide(1);
    for (const char* p = c.script; *p; ++p) {
        if (*p == 'g') {
            grabComb();
        } else if (*p == 'u') {
            Vec2 at = comb().comb->position();
            up(at.x, at.y);
        } else {
            tipTo(1, arrowPoint(g, *p));
        }
    }
    EXPECT_EQ(g.dotCount, c.dotCount);
    EXPECT_EQ(shownDots(g), c.completed ? 0 : c.dotCount);
    EXPECT_EQ(g.startReached, c.startReached);
    EXPECT_EQ(g.endReached, c.endReached);
    EXPECT_EQ(!g.isShown(), c.completed);
    EXPECT_EQ(screen().hairStart->picturePath(),
              std::string("hairstyle/hairstyle1/") + (c.completed ? "2" : "1") + ".png");
}

INSTANTIATE_TEST_SUITE_P(Rules, StrokeRuleTest, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

using CombGrabTest = HairStyleTest;

TEST_F(CombGrabTest, TouchBeginningOffTheCombNeverMovesIt) {
    tapRail(1);
    Vec2 home = comb().comb->position();
    down(home.x + 200, home.y - 300);
    move(home.x, home.y);  // passing over the comb does not pick it up
    Vec2 p = strokes::touchFor(comb(), guide(1), strokes::startPoint(guide(1)));
    move(p.x, p.y);
    up(p.x, p.y);
    EXPECT_FALSE(comb().combGrabbed);
    EXPECT_EQ(comb().comb->position(), home);
    EXPECT_FALSE(guide(1).startReached);
    EXPECT_EQ(countEffects("btnclick.wav"), 1);  // the rail button only
}

TEST_F(CombGrabTest, HiddenCombIsNeverGrabbed) {
    Vec2 home = comb().comb->position();
    down(home.x, home.y);
    move(home.x - 100, home.y - 100);
    EXPECT_FALSE(comb().combGrabbed);
    EXPECT_EQ(comb().comb->position(), home);
    up(home.x, home.y);
    EXPECT_EQ(countEffects("btnclick.wav"), 0);
}

TEST_F(CombGrabTest, GrabbedCombHangsRightOfTheFinger) {
    tapRail(1);
    grabComb();
    EXPECT_TRUE(comb().combGrabbed);
    EXPECT_EQ(countEffects("btnclick.wav"), 2);
    move(200, 300);
    EXPECT_EQ(comb().comb->position(), Vec2(250, 300));
    EXPECT_EQ(comb().rotation(), 15);
    up(200, 300);
    EXPECT_FALSE(comb().combGrabbed);
}

TEST_F(CombGrabTest, TwoShownGuidesBothCompleteInOneDrag) {
    tapRail(1);
    grabComb();
    for (int n : {1, 2})
        for (Vec2 p : strokes::strokePath(comb(), guide(n))) move(p.x, p.y);
    EXPECT_FALSE(guide(1).isShown());
    EXPECT_FALSE(guide(2).isShown());
    // The second completion let the split run in that same movement.
    EXPECT_TRUE(screen().stageDone);
    EXPECT_TRUE(guide(3).isShown());
    EXPECT_EQ(countEffects("hairbrush.mp3"), 3);
}

// The comb mechanic on a bare screen: guide A's completion shows guide B, whose
// start box is where A's stroke ends.
class GuideOrderTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        if (::access((testenv::assetDir() + "/arrow.png").c_str(), R_OK) != 0)
            GTEST_SKIP() << "the asset pack has not been generated in " << testenv::assetDir();
        engine::Scene* scene = engine::Scene::create();
        screen_ = engine::Node::create();
        scene->addChild(screen_);
        runScene(scene);
        comb.create(screen_);
        a.create(screen_, {200, 500}, 30, "guideA");
        b.create(screen_, {0, 0}, -40, "guideB");
        // B's start marker on A's end marker, in world space.
        Vec2 target = a.arrow->convertToWorldSpace(strokes::endPoint(a));
        Vec2 now = b.arrow->convertToWorldSpace(strokes::startPoint(b));
        b.setPosition(b.position() + (target - now));
        a.show();
        comb.startStage(0, false);
    }

    void strokeAlongA() {
        Vec2 at = comb.comb->position();
        comb.touchBegan(at);
        for (Vec2 p : strokes::strokePath(comb, a)) comb.touchMoved(p);
    }

    engine::Node* screen_ = nullptr;
    Comb comb;
    StrokeGuide a, b;
    std::function<void()> aDone = [this] {
        a.hide();
        b.show();
    };
};

TEST_F(GuideOrderTest, GuideShownEarlierInTheOrderIsTestedInTheSameMovement) {
    comb.addGuide(&a, aDone);
    comb.addGuide(&b, nullptr);
    strokeAlongA();
    EXPECT_FALSE(a.isShown());
    EXPECT_TRUE(b.startReached);
}

TEST_F(GuideOrderTest, GuideEarlierInTheOrderWaitsForTheNextMovement) {
    comb.addGuide(&b, nullptr);
    comb.addGuide(&a, aDone);
    strokeAlongA();
    EXPECT_TRUE(b.isShown());
    EXPECT_FALSE(b.startReached);
    comb.touchMoved(comb.comb->position() - Vec2(50, 0));  // the same place again
    EXPECT_TRUE(b.startReached);
}

TEST_F(GuideOrderTest, ReleaseKeepsACompletedGuideAndResetsTheOthers) {
    comb.addGuide(&a, nullptr);  // A stays shown after completing
    comb.addGuide(&b, nullptr);
    b.show();
    strokeAlongA();
    EXPECT_EQ(a.dotCount, 0);  // completion hid its dots
    EXPECT_TRUE(b.startReached);
    comb.touchEnded();
    EXPECT_FALSE(comb.combGrabbed);
    EXPECT_FALSE(a.startReached);
    EXPECT_FALSE(b.startReached);
    EXPECT_EQ(b.dotCount, 0);
}
