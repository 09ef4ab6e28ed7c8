/*
 * Steps the shared Director by hand and checks scene swaps, fades, touch blocking, scenes built on
 * demand, coordinate mapping and the freeing of autoreleased objects. A test builds scenes around
 * a probe layer whose counters live in the fixture, requests a change, then runs whole frames and
 * compares what happened in which frame. Touches start in design coordinates and pass through the
 * Director's conversion to the TouchDispatcher. Both are process-wide singletons, so the fixture
 * resets the Director before and after each test.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;

namespace {

// Fade lengths below are whole numbers of this step: 0.5 s is 30 frames, so the half-way swap
// falls in frame 15.
constexpr float kFrame = 1.0f / 60.0f;

// Counts its own destruction and the touches it receives.
class ProbeLayer : public Layer {
public:
    ProbeLayer(int* destroyed, int* began) : destroyed_(destroyed), began_(began) {
        init();
        setTouchEnabled(true);
    }
    ~ProbeLayer() override { ++*destroyed_; }
    void onTouchesBegan(const std::vector<Touch*>& t) override { *began_ += int(t.size()); }

private:
    int* destroyed_;
    int* began_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setView(640, 960);
    }
    void TearDown() override { Director::instance().reset(); }

    // Members, not locals: the last scenes die in TearDown.
    int oldGone = 0, newGone = 0, gone = 0;
    int firstBegan = 0, secondBegan = 0, unused = 0;

    // The scene comes back held by the release pool alone, so pass it to the Director before the
    // next frame ends. The layer's first reference goes to the pool too, leaving the scene as its
    // owner once the pool drains.
    Scene* makeScene(int* destroyed, int* began = nullptr) {
        Scene* s = Scene::create();
        auto* l = new ProbeLayer(destroyed, began ? began : &unused);
        l->autorelease();
        s->addChild(l);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }
    void touch(float x, float y) {
        Vec2 v = Director::instance().convertToView(Vec2(x, y));
        TouchDispatcher::instance().dispatch(TouchPhase::Began, {{0, v}});
        TouchDispatcher::instance().dispatch(TouchPhase::Ended, {{0, v}});
    }
};

TEST_F(DirectorTest, FadeOfZeroSwapsAtTheNextFrameAndFreesTheOldScene) {
    Scene* first = makeScene(&oldGone);
    Director::instance().runWithScene(first);
    frames(1);
    Scene* second = makeScene(&newGone);
    // A zero length still defers the swap: the call itself leaves the old scene running, and one
    // frame then swaps and frees it.
    Director::instance().replaceScene(second, 0);
    EXPECT_EQ(Director::instance().runningScene(), first);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), second);
    EXPECT_EQ(oldGone, 1);
    EXPECT_FALSE(Director::instance().isTransitioning());
}

TEST_F(DirectorTest, ARealFadeSwapsHalfWayAndFreesTheOldSceneAtTheEnd) {
    Scene* first = makeScene(&oldGone);
    Director::instance().runWithScene(first);
    Scene* second = makeScene(&newGone);
    Director::instance().replaceScene(second, 0.5f);
    // After 14 of the 15 frames to the swap a linear fade stands at 14/15, about 0.93, hence the
    // bound of 0.9.
    frames(14);
    EXPECT_EQ(Director::instance().runningScene(), first);
    EXPECT_GT(Director::instance().fadeAmount(), 0.9f);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), second);
    EXPECT_EQ(oldGone, 0);  // still held until the fade is over
    // Frames run by then: 15 + 14 = 29, one short of the 30 that end the fade and release the old
    // scene.
    frames(14);
    EXPECT_EQ(oldGone, 0);
    frames(1);
    EXPECT_EQ(oldGone, 1);
    EXPECT_EQ(newGone, 0);
    EXPECT_FALSE(Director::instance().isTransitioning());
}

TEST_F(DirectorTest, NoTouchIsDeliveredWhileAFadeRuns) {
    Director::instance().runWithScene(makeScene(&gone, &firstBegan));
    touch(100, 100);
    EXPECT_EQ(firstBegan, 1);
    Director::instance().replaceScene(makeScene(&gone, &secondBegan), 0.5f);
    // Each touch precedes its frame, so the last one lands after 29 frames, with the fade still
    // on.
    for (int i = 0; i < 30; ++i) {
        touch(100, 100);
        frames(1);
    }
    EXPECT_EQ(firstBegan, 1);
    EXPECT_EQ(secondBegan, 0);
    touch(100, 100);
    EXPECT_EQ(secondBegan, 1);
}

// A scene made later fades frame for frame as one given at once; it is made in
// the second frame after the request (the request's frame and the next carry
// no build), or sooner when a short fade needs it; touches wait all along.
struct MadeLaterCase {
    const char* name;
    float seconds;
    // A two-frame fade swaps in frame 1, so its scene is needed there; 0.5 s swaps in frame 15 and
    // can wait until frame 3.
    int madeInFrame;  // frames run after the request, counting the one that made it
};
// GoogleTest finds this by argument type; without it a failing case prints as raw bytes.
void PrintTo(const MadeLaterCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MadeLaterTest : public DirectorTest, public ::testing::WithParamInterface<MadeLaterCase> {};

TEST_P(MadeLaterTest, FadesAsAtOnceAndIsMadeInItsFrame) {
    const MadeLaterCase& c = GetParam();
    Director& d = Director::instance();
    std::vector<float> atOnce, later;
    std::vector<Scene*> runningAtOnce, runningLater;
    for (bool made : {false, true}) {
        d.reset();
        d.setView(640, 960);
        Scene* first = makeScene(&gone, &firstBegan);
        d.runWithScene(first);
        frames(1);
        Scene* second = nullptr;
        int builtIn = 0, frame = 0;
        if (made) {
            d.replaceSceneMadeLater(
                [&] {
                    // The captures are locals of this pass, so the maker has to run before the
                    // pass ends.
                    builtIn = frame;
                    return second = makeScene(&gone, &secondBegan);
                },
                c.seconds);
        } else {
            d.replaceScene(second = makeScene(&gone, &secondBegan), c.seconds);
        }
        EXPECT_TRUE(d.isTransitioning());
        for (frame = 1; frame <= 40; ++frame) {
            touch(100, 100);
            frames(1);
            (made ? later : atOnce).push_back(d.fadeAmount());
            // The two passes have different scene addresses, so only old (null) or new (non-null)
            // is recorded.
            Scene* running = d.runningScene();
            (made ? runningLater : runningAtOnce).push_back(running == first ? nullptr : running);
            // Also catches a maker run inside the request itself, which would store builtIn as 0
            // but set second.
            if (made && builtIn == 0) EXPECT_EQ(second, nullptr) << "frame " << frame;
        }
        if (made) EXPECT_EQ(builtIn, c.madeInFrame);
        EXPECT_EQ(d.runningScene(), second);
        EXPECT_EQ(firstBegan, 0) << "a touch reached the outgoing scene during the change";
        firstBegan = secondBegan = 0;
    }
    EXPECT_EQ(later, atOnce);
    for (size_t i = 0; i < runningLater.size(); ++i)
        EXPECT_EQ(runningLater[i] == nullptr, runningAtOnce[i] == nullptr) << "frame " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Director, MadeLaterTest,
                         ::testing::Values(MadeLaterCase{"HalfASecond", 0.5f, 3},
                                           MadeLaterCase{"TwoFrames", 2 * kFrame, 1},
                                           MadeLaterCase{"NoFade", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A maker that gives nothing ends the change; a later request replaces a maker
// not yet run; a reset forgets it.
TEST_F(DirectorTest, AMakerGivingNothingOrReplacedChangesNothingMore) {
    Director& d = Director::instance();
    Scene* first = makeScene(&oldGone);
    d.runWithScene(first);
    d.replaceSceneMadeLater([] { return nullptr; }, 0.5f);
    // Three frames reach the one in which a 0.5 s change runs its maker.
    frames(3);
    EXPECT_EQ(d.runningScene(), first);
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_EQ(d.fadeAmount(), 0);

    int made = 0;
    d.replaceSceneMadeLater([&] { return ++made, makeScene(&newGone); }, 0.5f);
    Scene* second = makeScene(&newGone);
    // No frame has run since the request above, so its maker is still waiting.
    d.replaceScene(second, 0.5f);
    frames(30);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(d.runningScene(), second);

    d.replaceSceneMadeLater([&] { return ++made, makeScene(&newGone); }, 0.5f);
    d.reset();
    d.setView(640, 960);
    frames(3);
    EXPECT_EQ(made, 0);
}

// The axes scale apart: 1080/640 = 1.6875 and 1920/960 = 2. View y runs down and design y up, so
// (540, 960) gives 540/1.6875 = 320 and (1920 - 960)/2 = 480.
TEST_F(DirectorTest, StretchedDesignSpaceMapsTheWholeView) {
    Director& d = Director::instance();
    d.setFrameSize(1080, 1920);  // 9:16, not 2:3
    d.setDesignResolution(640, 960, 0);
    struct Case {
        Vec2 view, design;
    };
    const Case cases[] = {
        {{0, 1920}, {0, 0}},
        {{1080, 0}, {640, 960}},
        {{540, 960}, {320, 480}},
    };
    for (const Case& c : cases) {
        Vec2 got = d.convertToGL(c.view);
        EXPECT_NEAR(got.x, c.design.x, 1e-3);
        EXPECT_NEAR(got.y, c.design.y, 1e-3);
        Vec2 back = d.convertToView(c.design);
        EXPECT_NEAR(back.x, c.view.x, 1e-3);
        EXPECT_NEAR(back.y, c.view.y, 1e-3);
    }
}

TEST_F(DirectorTest, FactoryObjectsDieAtTheEndOfTheFrameUnlessKept) {
    auto* kept = new ProbeLayer(&gone, &unused);
    kept->autorelease();
    // Two references now, one owed to the pool; the frame's end leaves one for kept and none for
    // dropped.
    kept->retain();
    auto* dropped = new ProbeLayer(&gone, &unused);
    dropped->autorelease();
    frames(1);
    EXPECT_EQ(gone, 1);
    kept->release();
    EXPECT_EQ(gone, 2);
}

}  // namespace
