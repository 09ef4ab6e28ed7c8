#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/engine/support/ClockFixture.h"

using namespace engine;

namespace {

class SchedulerTest : public ClockFixture {
protected:
    // The frames (1-based) in which the timer fired.
    std::vector<int> firingFrames(float interval, int frameCount) {
        std::vector<int> fired;
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, interval, "t");
        for (frame = 1; frame <= frameCount; ++frame) frames(1);
        node->unschedule("t");
        return fired;
    }
};

TEST_F(SchedulerTest, ATimerShorterThanAFrameFiresOncePerFrame) {
    std::vector<int> fired = firingFrames(0.01f, 60);
    ASSERT_EQ(fired.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(fired[i], i + 1);
}

TEST_F(SchedulerTest, AHalfSecondTimerFiresEveryThirtyFrames) {
    std::vector<int> fired = firingFrames(0.5f, 120);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90, 120}));
}

TEST_F(SchedulerTest, TheElapsedTimeRestartsAtZeroWhenItFires) {
    // 0.02 s at 60 fps: 2 frames are 0.0333 s, so it fires every 2nd frame and the
    // surplus is dropped rather than carried (which would fire on some odd frames).
    std::vector<int> fired = firingFrames(0.02f, 12);
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6, 8, 10, 12}));
}

TEST_F(SchedulerTest, UnscheduleAllFromInsideATimer) {
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            node->unscheduleAll();
        },
        0, "a");
    node->schedule([&](float) { ++b; }, 0, "b");
    frames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, StoppedAnimationRunsNoTimers) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "t");
    Director::instance().stopAnimation();
    frames(10);
    EXPECT_EQ(fired, 0);
    Director::instance().startAnimation();
    frames(1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
