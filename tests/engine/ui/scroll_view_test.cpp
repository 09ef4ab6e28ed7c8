/*
 * Drives a scroll view with made-up touches and fixed frames, without a real renderer. The fixture
 * nests the view in a table node, the table in a layer and the layer in a scene; touches go
 * through the dispatcher and time through the director's main loop. The tests then read the
 * content's offset, the touch counts of the layer below, or the clip and draw events of the last
 * frame. The director is shared by the whole process, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/support/RecordingLayer.h"

using namespace engine;

namespace {

// Eighteen of these make the 0.3 s that a bounce or an animated offset takes, nine make half of
// it.
constexpr float kFrame = 1 / 60.f;

// Writes what reaches the renderer as a sequence of events.
class ClipRecorder : public NullRenderer {
public:
    // Clearing here leaves only the latest frame's events, so a test can run one frame and compare
    // the whole list.
    void beginFrame(int w, int h, Size d) override {
        NullRenderer::beginFrame(w, h, d);
        events.clear();
    }
    void drawQuads(Texture* t, const Quad* q, size_t n, BlendFunc b) override {
        NullRenderer::drawQuads(t, q, n, b);
        events.push_back("draw");
    }
    void pushClip(const Rect& r) override {
        char buf[96];
        // With %g whole numbers print without decimals: a 200 × 50 rectangle at (100, 200) becomes
        // "clip 100 200 200 50".
        std::snprintf(buf, sizeof buf, "clip %g %g %g %g", r.minX(), r.minY(), r.size.width,
                      r.size.height);
        events.push_back(buf);
    }
    void popClip() override { events.push_back("unclip"); }
    std::vector<std::string> events;
};

// A strip like the make-up tables': a 400 × 100 window onto 1000 points of items,
// inside a table node that may be moved and scaled.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setView(640, 960);
        Director::instance().setRenderer(&renderer);
        Scene* scene = Scene::create();
        layer = new RecordingLayer();
        layer->autorelease();
        scene->addChild(layer);
        table = Node::create();
        // Position and scale now work from the table's lower left corner, so the window's corner
        // stays at (100, 200) whatever the scale.
        table->setAnchorPoint(Vec2(0, 0));
        table->setPosition(100, 200);
        layer->addChild(table);
        Node* content = Node::create();
        view = ScrollView::create(Size(400, 100), content);
        view->setContentSize(Size(1000, 100));
        table->addChild(view);
        Director::instance().runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        // The renderer is a member of this fixture and the director outlives it, so the pointer
        // has to go before the fixture does.
        Director::instance().setRenderer(nullptr);
        Director::instance().reset();
    }
    void send(TouchPhase phase, float x, float y) {
        TouchDispatcher::instance().dispatch(phase,
                                             {{0, Director::instance().convertToView(Vec2(x, y))}});
    }
    // Down, moves in `steps` even steps, up; in design points.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        send(TouchPhase::Began, from.x, from.y);
        // The last move lands on `to` itself, so the release adds no travel: 400 to 250 in four
        // steps passes 362.5, 325, 287.5 and 250.
        for (int i = 1; i <= steps; ++i) {
            Vec2 p = from + (to - from) * (float(i) / steps);
            send(TouchPhase::Moved, p.x, p.y);
        }
        send(TouchPhase::Ended, to.x, to.y);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }

    ClipRecorder renderer;
    RecordingLayer* layer = nullptr;
    Node* table = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheLeftEndWithTheContentSized) {
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    EXPECT_EQ(view->viewSize(), Size(400, 100));
    EXPECT_EQ(view->contentSize(), Size(400, 100)) << "the node itself is the window";
    EXPECT_EQ(view->container()->contentSize(), Size(1000, 100));
    EXPECT_EQ(view->minContentOffset(), Vec2(-600, 0));
    Rect r = view->viewRectInWorld();
    EXPECT_EQ(r.origin, Vec2(100, 200));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentByTheFingersHorizontalTravel) {
    const struct {
        const char* what;
        float tableScale;
        Vec2 from, to;
        float offset;  // in the view's points
    } cases[] = {
        {"left", 1, {400, 250}, {250, 250}, -150},
        {"vertical travel ignored", 1, {400, 230}, {300, 290}, -100},
        {"scaled table: view points", 2, {400, 250}, {200, 250}, -100},
    };
    for (const auto& c : cases) {
        view->setContentOffset(Vec2(0, 0));
        // At scale 2 the finger's 200 points are 100 of the view's own, hence -100 in the last
        // case.
        table->setScale(c.tableScale);
        drag(c.from, c.to);
        EXPECT_EQ(view->contentOffset(), Vec2(c.offset, 0)) << c.what;
        frames(30);
        EXPECT_EQ(view->contentOffset(), Vec2(c.offset, 0))
            << "inside the ends it stays: " << c.what;
    }
}

TEST_F(ScrollViewTest, BouncesBackInsideTheEndsAfterRelease) {
    const struct {
        const char* what;
        Vec2 start;
        float drag;
        float overshoot, rest;
    } cases[] = {
        {"past the left end", {0, 0}, 80, 80, 0},
        {"past the right end", {-550, 0}, -150, -700, -600},
    };
    // The right end lies at -600, and -550 - 150 = -700 is 100 past it; the left end lies at 0.
    for (const auto& c : cases) {
        view->setContentOffset(c.start);
        drag(Vec2(300, 250), Vec2(300 + c.drag, 250));
        EXPECT_FLOAT_EQ(view->contentOffset().x, c.overshoot) << "follows the finger: " << c.what;
        EXPECT_TRUE(view->isAnimating());
        frames(9);
        float half = view->contentOffset().x;
        // An ease-out covers most of the way in the first half of its time.
        float covered = (half - c.overshoot) / (c.rest - c.overshoot);
        // Even motion would have covered 0.5 by now and fail here. On the way from 80 to 0, an
        // offset of 20 counts as (20 - 80) / (0 - 80) = 0.75.
        EXPECT_GT(covered, 0.6f) << c.what;
        EXPECT_LT(covered, 1.0f) << c.what;
        frames(9);
        EXPECT_FLOAT_EQ(view->contentOffset().x, c.rest) << "back in 0.3 s: " << c.what;
        EXPECT_FALSE(view->isAnimating());
    }
}

TEST_F(ScrollViewTest, TheLayerBelowStillReceivesTheTouch) {
    drag(Vec2(300, 250), Vec2(200, 250), 3);
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 3);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(view->contentOffset().x, -100);
}

// The window spans x 100 to 500 and y 200 to 300, so 90 and 310 fall just outside. The other two
// touches begin inside it and are ignored because of the view's own state or its table's.
TEST_F(ScrollViewTest, TouchesThatDoNotCountLeaveTheContentWhereItIs) {
    const struct {
        const char* what;
        Vec2 from;
        bool hideTable, touchOff;
    } cases[] = {
        {"begins left of the window", {90, 250}, false, false},
        {"begins above the window", {300, 310}, false, false},
        {"window hidden by its table", {300, 250}, true, false},
        {"touch turned off", {300, 250}, false, true},
    };
    for (const auto& c : cases) {
        table->setVisible(!c.hideTable);
        view->setTouchEnabled(!c.touchOff);
        layer->began = 0;
        drag(c.from, c.from + Vec2(-120, 0));
        EXPECT_EQ(view->contentOffset(), Vec2(0, 0)) << c.what;
        EXPECT_EQ(layer->began, 1) << "the layer gets it all the same: " << c.what;
    }
}

// The end point is outside on both axes, yet the full travel counts: 50 - 450 = -400, short of the
// end at -600, so nothing bounces.
TEST_F(ScrollViewTest, AFingerThatBeganInsideKeepsScrollingOutside) {
    drag(Vec2(450, 250), Vec2(50, 400));
    EXPECT_FLOAT_EQ(view->contentOffset().x, -400);
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheWindowRestsAtTheLeft) {
    view->setContentSize(Size(300, 100));
    // Window less content would be 400 - 300 = +100, but the limit is held at 0. Both ends then
    // coincide, and a pull of 50 to the left springs back.
    EXPECT_EQ(view->minContentOffset(), Vec2(0, 0));
    drag(Vec2(300, 250), Vec2(250, 250));
    frames(18);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AnimatedOffsetsEaseToTheTargetAndAFingerStopsThem) {
    view->setContentOffset(Vec2(-300, 0), true);
    frames(18);
    EXPECT_FLOAT_EQ(view->contentOffset().x, -300);

    view->setContentOffset(Vec2(0, 0), true);
    frames(3);
    send(TouchPhase::Began, 300, 250);
    float caught = view->contentOffset().x;
    // Longer than the whole animation takes, so any motion left in it would show.
    frames(20);
    EXPECT_FLOAT_EQ(view->contentOffset().x, caught) << "the finger holds the content";
    send(TouchPhase::Ended, 300, 250);
}

TEST_F(ScrollViewTest, ClipsItsContentToTheWindow) {
    Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    Sprite* item = Sprite::createWithTexture(Texture::createFromImage(img, "item"));
    item->setPosition(50, 50);
    view->container()->addChild(item);
    // The renderer is given the clip in world points: at half scale the 400 × 100 window becomes
    // 200 × 50.
    table->setScale(0.5f);
    frames(1);
    const std::vector<std::string> expected = {"clip 100 200 200 50", "draw", "unclip"};
    EXPECT_EQ(renderer.events, expected);
}

TEST_F(ScrollViewTest, LeavingTheTreeMidDragIsHarmless) {
    send(TouchPhase::Began, 300, 250);
    send(TouchPhase::Moved, 280, 250);
    // The tree lets go of the view while a finger is still down on it. The later touches must
    // reach the layer without reaching the view, and `view` must not be used from here on.
    table->removeChild(view);
    frames(1);  // the view is gone now
    send(TouchPhase::Moved, 200, 250);
    send(TouchPhase::Ended, 200, 250);
    frames(1);
    EXPECT_EQ(layer->ended, 1);
}

}  // namespace
