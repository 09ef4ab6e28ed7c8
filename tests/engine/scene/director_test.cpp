#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;

namespace {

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
    frames(14);
    EXPECT_EQ(Director::instance().runningScene(), first);
    EXPECT_GT(Director::instance().fadeAmount(), 0.9f);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), second);
    EXPECT_EQ(oldGone, 0);  // still held until the fade is over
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
    for (int i = 0; i < 30; ++i) {
        touch(100, 100);
        frames(1);
    }
    EXPECT_EQ(firstBegan, 1);
    EXPECT_EQ(secondBegan, 0);
    touch(100, 100);
    EXPECT_EQ(secondBegan, 1);
}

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
    kept->retain();
    auto* dropped = new ProbeLayer(&gone, &unused);
    dropped->autorelease();
    frames(1);
    EXPECT_EQ(gone, 1);
    kept->release();
    EXPECT_EQ(gone, 2);
}

}  // namespace
