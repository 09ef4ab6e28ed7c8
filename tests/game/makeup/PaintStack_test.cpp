// Paint folding: however many shades are chosen, the screen draws a bounded
// number of make-up pictures, and what it shows is what the stack of every
// layer would show, to within one step of 8-bit rounding.

#include "Classes/makeup/PaintStack.h"

#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/app/GameApp.h"
#include "Classes/makeup/MaskLayer.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessGraphics.h"
#include "tests/game/support/MakeUpScreen.h"

using engine::Image;
using makeup::maxDifference;
using makeup::sweepTips;

namespace {

class PaintStackTest : public makeup::MakeUpTest {
protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
        quick = true;
    }
    void TearDown() override {
        PaintStack::folding = true;
        MakeUpTest::TearDown();
    }

    // One choice and a short stroke of the tool's tip from `tip` rightwards.
    void chooseAndStroke(char tool, int shade, engine::Vec2 tip, float length) {
        if (tool == 'c')
            chooseCheekShade(shade);
        else
            chooseLipstick(shade);
        engine::Vec2 from =
            tool == 'c' ? screen()->cheekBrush->position() : screen()->lipstick->position();
        std::vector<engine::Vec2> path;
        for (float d = 0; d <= length + 0.01f; d += 4) path.push_back({tip.x + d + 40, tip.y - 70});
        rub(from, path);
        frames(1);
    }
    Image still() {
        tap(600, 900);  // the lens back at rest
        clearEffects();
        return shot();
    }
};

// Runs of one tool, strict alternation, and returns to the cheeks after two
// lipsticks (dead lipstick layers then lie above the live cheek layer).
const char kTools[] = "cccllcllclccccccccllcclcccclcc";

// Thirty choices with a stroke each. Apart: every stroke on a spot of its own,
// far enough from the others that no two stamps meet (a stamp is 28 wide and a
// stroke 6 long); lipsticks on the lips' spots, cheek shades around them.
// Over each other: strokes come back over the same few places again and again.
std::vector<engine::Vec2> strokes(bool apart) {
    std::vector<engine::Vec2> lipSpots, cheekSpots;
    for (float y : {316.0f, 350.0f, 382.0f})
        for (float x : {262.0f, 298.0f, 334.0f, 370.0f}) lipSpots.push_back({x, y});
    for (float y : {412.0f, 444.0f})
        for (float x = 160; x <= 440; x += 40) cheekSpots.push_back({x, y});
    for (float y : {340.0f, 372.0f})
        for (float x : {160.0f, 200.0f, 420.0f, 460.0f}) cheekSpots.push_back({x, y});
    std::vector<engine::Vec2> out;
    size_t l = 0, c = 0;
    for (int i = 0; i < 30; ++i) {
        float dx = float(i % 5) * 9;
        if (!apart)
            out.push_back(kTools[i] == 'l' ? engine::Vec2(292 + dx, 334)
                          : i % 3 == 2     ? engine::Vec2(290 + dx, 338)
                                           : engine::Vec2(200 + dx, 428));
        else
            out.push_back(kTools[i] == 'l' ? lipSpots.at(l++) : cheekSpots.at(c++));
    }
    return out;
}

// The picture after the thirty choices, folded and as the whole stack.
struct Pair {
    Image folded, naive;
};

class ThirtyChoices : public PaintStackTest {
protected:
    Pair run(bool apart) {
        Pair p;
        std::vector<engine::Vec2> tips = strokes(apart);
        for (bool folding : {true, false}) {
            PaintStack::folding = folding;
            MakeUpScene* s = open(2);
            for (int i = 0; i < 30; ++i) {
                chooseAndStroke(kTools[i], 1 + i % 4, tips[size_t(i)], apart ? 6 : 36);
                if (folding) {
                    EXPECT_LE(s->paint.drawnCount(), 4u) << "choice " << i + 1;
                    EXPECT_LE(s->paint.layerCount(), 2u) << "choice " << i + 1;
                } else {
                    EXPECT_EQ(s->paint.drawnCount(), size_t(i + 1));
                }
            }
            (folding ? p.folded : p.naive) = still();
        }
        PaintStack::folding = true;
        return p;
    }
};

TEST_F(ThirtyChoices, LookAsTheWholeStackOfLayersWould) {
    Pair p = run(true);
    EXPECT_LE(maxDifference(p.folded, p.naive), 1);
    // And the paint is there: the stack differs from the bare girl.
    open(2);
    EXPECT_GT(maxDifference(still(), p.folded), 40);
}

TEST_F(ThirtyChoices, OverEachOtherDriftOnlyAtTheSoftEdgesWhereStrokesMeet) {
    // Where the soft rims of many layers' stamps meet, each fold rounds the
    // accumulated colour where the screen rounds the colour shown, and the two
    // roundings drift apart by a few steps on a few pixels (6 at most seen).
    Pair p = run(false);
    size_t over1 = 0;
    for (size_t i = 0; i < p.folded.rgba.size(); ++i)
        over1 += std::abs(p.folded.rgba[i] - p.naive.rgba[i]) > 1;
    EXPECT_LT(over1, p.folded.rgba.size() / 1000);
    EXPECT_LE(maxDifference(p.folded, p.naive), 8);
}

TEST_F(PaintStackTest, OneToolInUseDrawsTheFoldedPaintAndTheNewestLayerOnly) {
    MakeUpScene* s = open(1);
    for (int i = 0; i < 12; ++i) {
        chooseAndStroke('c', 1 + i % 4, {200 + float(i % 5) * 9, 428}, 36);
        EXPECT_EQ(s->paint.drawnCount(), 2u) << "choice " << i + 1;
        EXPECT_EQ(s->paint.layerCount(), 1u);
    }
    // The newest layer is the screen's, on the screen at z 4, above the fold.
    ASSERT_NE(s->cheekMaskLayer, nullptr);
    EXPECT_EQ(s->cheekMaskLayer->parent(), s);
    EXPECT_EQ(s->cheekMaskLayer->zOrder(), 4);
    std::vector<engine::Node*> atFour;
    for (engine::Node* c : s->children())
        if (c->zOrder() == 4) atFour.push_back(c);
    ASSERT_EQ(atFour.size(), 2u);
    EXPECT_EQ(atFour.back(), (engine::Node*)s->cheekMaskLayer);
}

TEST_F(PaintStackTest, PaintOfTwoShadesSurvivesANewSurfaceAndATripToTheBackground) {
    open(1);
    chooseAndStroke('c', 2, {200, 428}, 36);
    chooseAndStroke('l', 3, {300, 334}, 36);
    chooseAndStroke('c', 4, {210, 436}, 36);
    Image before = still();

    // As the driver's `surface 640 960`: a new screen, then the renderer entry.
    headless::resizeSurface(*engine::Director::instance().renderer(), 640, 960);
    AppEntry::rendererInit(640, 960);
    EXPECT_EQ(maxDifference(before, shot()), 0) << "after a new surface";

    GameApp app;
    app.applicationDidEnterBackground();
    frames(30);
    app.applicationWillEnterForeground();
    EXPECT_EQ(maxDifference(before, shot()), 0) << "after background and foreground";

    // A phone's pause that loses the context: the renderer keeps a copy of the
    // targets at the pause and the new context starts without any GL objects.
    auto* gl = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer());
    ASSERT_NE(gl, nullptr);
    app.applicationDidEnterBackground();
    gl->preserveTargets();
    static int anotherContext;
    gl->setContextQuery([] { return static_cast<const void*>(&anotherContext); });
    AppEntry::rendererInit(640, 960);
    app.applicationWillEnterForeground();
    EXPECT_EQ(maxDifference(before, shot()), 0) << "after a lost context";
}

}  // namespace
