// Paint folding: however many shades are chosen, the screen draws a bounded
// number of make-up pictures, and what it shows is what the stack of every
// layer would show, to within one step of 8-bit rounding.

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/app/GameApp.h"
#include "Classes/makeup/MaskLayer.h"
#include "Classes/makeup/PaintStack.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/RenderTexture.h"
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

    // One choice and a short stroke of the tool's tip from `tip` rightwards.
    void chooseAndStroke(char tool, int shade, engine::Vec2 tip, float length) {
        if (tool == 'c')
            chooseCheekShade(shade);
        else
            chooseLipstick(shade);
        engine::Vec2 from =
            tool == 'c' ? screen()->cheekBrush()->position() : screen()->lipstick()->position();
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

    enum class SurfaceEvent { NewSurface, Background, LostContext };
    static constexpr SurfaceEvent kSurfaceEvents[] = {
        SurfaceEvent::NewSurface, SurfaceEvent::Background, SurfaceEvent::LostContext};
    static const char* nameOf(SurfaceEvent e) {
        return e == SurfaceEvent::NewSurface   ? "a new surface"
               : e == SurfaceEvent::Background ? "background and foreground"
                                               : "a lost context";
    }
    void undergo(SurfaceEvent e) {
        GameApp app;
        auto* gl = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer());
        ASSERT_NE(gl, nullptr);
        switch (e) {
            case SurfaceEvent::NewSurface:
                // As the driver's `surface 640 960`: a new screen, then the renderer entry.
                headless::resizeSurface(*gl, 640, 960);
                AppEntry::rendererInit(640, 960);
                break;
            case SurfaceEvent::Background:
                app.applicationDidEnterBackground();
                frames(30);
                app.applicationWillEnterForeground();
                break;
            case SurfaceEvent::LostContext: {
                // A phone's pause that loses the context: the renderer keeps a copy of the
                // targets at the pause and the new context starts without any GL objects.
                app.applicationDidEnterBackground();
                gl->preserveTargets();
                static int anotherContext;
                gl->setContextQuery([] { return static_cast<const void*>(&anotherContext); });
                AppEntry::rendererInit(640, 960);
                app.applicationWillEnterForeground();
                break;
            }
        }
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

// What the screen shows after the thirty choices, folded and as the whole
// stack: at rest, then with the lens turned to each side it looks (it moves
// under the face, below the paint) and with another lens in.
struct Pair {
    std::vector<Image> folded, naive;
    size_t mostBytesEarly = 0, mostBytes = 0;
};

class ThirtyChoices : public PaintStackTest {
protected:
    std::vector<Image> views() {
        std::vector<Image> out{still()};
        for (engine::Vec2 look :
             {engine::Vec2(300, 300), engine::Vec2(100, 300), engine::Vec2(500, 300),
              engine::Vec2(100, 700), engine::Vec2(500, 700), engine::Vec2(300, 700)}) {
            screen()->glanceToward(look);
            out.push_back(shot());
        }
        screen()->ShowLens(5);
        clearEffects();
        out.push_back(still());
        return out;
    }
    Pair run(bool apart) {
        Pair p;
        std::vector<engine::Vec2> tips = strokes(apart);
        for (bool folding : {true, false}) {
            MakeUpScene* s = open(2);
            if (!folding) s->paint.attach(nullptr, 0, nullptr);  // on no screen: the naive stack
            for (int i = 0; i < 30; ++i) {
                chooseAndStroke(kTools[i], 1 + i % 4, tips[size_t(i)], apart ? 6 : 36);
                if (folding) {
                    EXPECT_EQ(s->paint.screenSizedCount(), 0u) << "choice " << i + 1;
                    if (i < 15)
                        p.mostBytesEarly = std::max(p.mostBytesEarly, s->paint.targetBytes());
                    p.mostBytes = std::max(p.mostBytes, s->paint.targetBytes());
                } else {
                    EXPECT_EQ(s->paint.drawnCount(), size_t(i + 1));
                }
            }
            (folding ? p.folded : p.naive) = views();
        }
        return p;
    }
    void expectSame(const Pair& p) {
        ASSERT_EQ(p.folded.size(), p.naive.size());
        for (size_t v = 0; v < p.folded.size(); ++v)
            EXPECT_LE(maxDifference(p.folded[v], p.naive[v]), 1) << "view " << v;
        // Texture memory does not grow with the choices, though the tools are
        // taken by turns: the last fifteen need no more than a tenth over the
        // first fifteen's most, and it stays one screen's worth for the folded
        // paint and boxes no larger than the painting areas' reach.
        EXPECT_LE(double(p.mostBytes), 1.1 * double(p.mostBytesEarly));
        EXPECT_LT(double(p.mostBytes), 1.5 * 640 * 960 * 4);
    }
};

TEST_F(ThirtyChoices, LookAsTheWholeStackOfLayersWould) {
    Pair p = run(true);
    expectSame(p);
    // And the paint is there: the stack differs from the bare girl.
    open(2);
    EXPECT_GT(maxDifference(still(), p.folded[0]), 40);
}

TEST_F(ThirtyChoices, RubbedOverTheSamePlacesLookAsTheWholeStackOfLayersWould) {
    // Soft rims of many layers meet here: folding must round as the screen does.
    expectSame(run(false));
}

// Going back to a tool without choosing a new shade paints on its layer again
// (the member still names it), over paint of the other tool, and the screen
// shows what the whole stack would.
TEST_F(PaintStackTest, GoingBackToAToolPaintsItsLayerAgainAsTheStackWould) {
    auto strokeAt = [](engine::Vec2 tip, float length) {
        std::vector<engine::Vec2> path;
        for (float d = 0; d <= length + 0.01f; d += 4) path.push_back({tip.x + d + 40, tip.y - 70});
        return path;
    };
    struct Case {
        const char* name;
        // c / l: a new cheek shade / lipstick and a stroke; C / L: back to the
        // cheek brush / lipstick in hand, a stroke over the earlier ones.
        const char* moves;
    };
    const Case cases[] = {
        {"back and forth", "clCLCc"},
        {"back after a second lipstick", "cllC"},
        {"back after lipsticks either side", "clClLC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image seen[2];
        for (bool folding : {true, false}) {
            MakeUpScene* s = open(2);
            if (!folding) s->paint.attach(nullptr, 0, nullptr);  // on no screen: the naive stack
            MaskLayer* cheek = nullptr;
            int shade = 1;
            for (const char* m = c.moves; *m; ++m) {
                float dx = float(m - c.moves) * 5;
                engine::Vec2 tip = *m == 'c' || *m == 'C' ? engine::Vec2(284 + dx, 338)
                                                          : engine::Vec2(290 + dx, 334);
                if (*m == 'c' || *m == 'l') chooseAndStroke(*m, shade++, tip, 30);
                if (*m == 'c') cheek = s->cheekMaskLayer();
                if (*m == 'C') {
                    rubCheek(strokeAt(tip, 30));
                    EXPECT_EQ(s->cheekMaskLayer(), cheek);
                }
                if (*m == 'L') rubLips(strokeAt(tip, 30));
                if (folding) {
                    EXPECT_LE(s->paint.screenSizedCount(), 2u) << m - c.moves;
                }
            }
            seen[folding] = still();
        }
        EXPECT_LE(maxDifference(seen[1], seen[0]), 1);
    }
}

TEST_F(PaintStackTest, OneToolInUseDrawsTheFoldedPaintAndTheNewestLayerOverTheirStrokesOnly) {
    MakeUpScene* s = open(1);
    for (int i = 0; i < 12; ++i) {
        chooseAndStroke('c', 1 + i % 4, {200 + float(i % 5) * 9, 428}, 36);
        EXPECT_EQ(s->paint.drawnCount(), 2u) << "choice " << i + 1;
        EXPECT_EQ(s->paint.layerCount(), 1u);
    }
    // The newest layer is the screen's, on the screen at z 4, above the fold.
    ASSERT_NE(s->cheekMaskLayer(), nullptr);
    EXPECT_EQ(s->cheekMaskLayer()->parent(), s);
    EXPECT_EQ(s->cheekMaskLayer()->zOrder(), 4);
    std::vector<engine::Node*> atFour;
    for (engine::Node* c : s->children())
        if (c->zOrder() == 4) atFour.push_back(c);
    ASSERT_EQ(atFour.size(), 2u);
    EXPECT_EQ(atFour.back(), (engine::Node*)s->cheekMaskLayer());
    // The paint costs the cheek it holds, not a screen (the pixels are the
    // stack's, as the tests above show). The folded picture is drawn over the
    // strip of strokes (a stamp is 28 high, a stroke 36 long, 36 further right
    // at most) and the spot where every layer is set up with its stamp; the
    // newest layer over its own stroke, from a target of the cheeks' reach.
    const double stampSide = 28 + 1, strip = (36 + 36 + stampSide) * stampSide;
    EXPECT_GT(s->paint.foldedDrawnArea(), 0);
    EXPECT_LE(s->paint.foldedDrawnArea(), strip + stampSide * stampSide);
    MaskLayer* newest = s->cheekMaskLayer();
    EXPECT_GT(newest->drawnArea(), 0);
    EXPECT_LE(newest->drawnArea(), (36 + stampSide) * stampSide);
    EXPECT_TRUE(newest->keepsOnlyABox());
    EXPECT_LT(newest->renderTexture()->pixelWidth(), 640 * 2 / 3);
    EXPECT_LT(newest->renderTexture()->pixelHeight(), 960 / 4);
    EXPECT_EQ(s->paint.screenSizedCount(), 0u);
    EXPECT_DOUBLE_EQ(s->paint.drawnArea(), s->paint.foldedDrawnArea() + newest->drawnArea());

    // A new shade not yet rubbed on adds nothing but the spot of its set-up stamp.
    const double before = s->paint.drawnArea();
    chooseCheekShade(2);
    EXPECT_EQ(s->cheekMaskLayer()->drawnArea(), 0);
    EXPECT_LE(s->paint.drawnArea(), before + stampSide * stampSide);
}

TEST_F(PaintStackTest, PaintOfTwoShadesSurvivesANewSurfaceAndATripToTheBackground) {
    open(1);
    chooseAndStroke('c', 2, {200, 428}, 36);
    chooseAndStroke('l', 3, {300, 334}, 36);
    chooseAndStroke('c', 4, {210, 436}, 36);
    Image before = still();

    for (SurfaceEvent e : kSurfaceEvents) {
        undergo(e);
        EXPECT_EQ(maxDifference(before, shot()), 0) << "after " << nameOf(e);
    }
}

// The small targets the live layers keep (their reach) come back with the
// surface and take new stamps there: painting on with both tools after the
// surface is made again, or after the background, or after a lost context,
// shows what the whole stack shows for the same strokes with nothing between.
TEST_F(PaintStackTest, PaintingOnAfterANewSurfaceShowsWhatTheStackWould) {
    for (SurfaceEvent event : kSurfaceEvents) {
        SCOPED_TRACE(nameOf(event));
        Image seen[2];
        for (bool folding : {true, false}) {
            MakeUpScene* s = open(3);
            if (!folding) s->paint.attach(nullptr, 0, nullptr);  // on no screen: the naive stack
            chooseAndStroke('c', 2, {200, 428}, 36);
            chooseAndStroke('l', 3, {300, 334}, 36);
            if (folding) {
                undergo(event);
                frames(1);
            }
            // Both live layers again, each over its own and the other's paint,
            // then a new shade over them.
            auto strokeAt = [](engine::Vec2 tip) {
                std::vector<engine::Vec2> path;
                for (float d = 0; d <= 30.01f; d += 4) path.push_back({tip.x + d + 40, tip.y - 70});
                return path;
            };
            stepTo(2);
            rubCheek(strokeAt({210, 432}));
            stepTo(3);
            rubLips(strokeAt({306, 338}));
            chooseAndStroke('c', 4, {220, 430}, 36);
            seen[folding] = still();
        }
        EXPECT_LE(maxDifference(seen[1], seen[0]), 1);
    }
}

}  // namespace
