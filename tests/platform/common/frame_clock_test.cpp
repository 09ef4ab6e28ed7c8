// The real hosts' frame clock: real time into whole 1/60 s steps at any frame
// rate, a quarter of a second at most at once, a stall dropped.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/FrameClock.h"

using hostcommon::FrameClock;

namespace {

TEST(FrameClock, StepsFollowRealTimeAtEveryRate) {
    struct Case {
        const char* what;
        double interval;  // seconds between host frames
        int frames;
        int steps;  // expected total: one second of play
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 60, 60},     {"120 Hz", 1.0 / 120, 120, 60},
        {"90 Hz", 1.0 / 90, 90, 60},     {"45 fps", 1.0 / 45, 45, 60},
        {"30 fps", 1.0 / 30, 30, 60},    {"20 fps", 1.0 / 20, 20, 60},
        {"6.5 fps", 1.0 / 6.5, 13, 120}, {"4 fps", 0.25, 4, 60},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        int total = clock.advance(100) - 1;  // the first frame draws at once
        int most = 0;
        for (int i = 1; i <= c.frames; ++i) {
            const int steps = clock.advance(100 + i * c.interval);
            total += steps;
            most = std::max(most, steps);
        }
        EXPECT_NEAR(total, c.steps, 1) << c.what;
        EXPECT_LE(most, FrameClock::kMaxSteps) << c.what;
    }
}

TEST(FrameClock, JitterStallsAndRestarts) {
    FrameClock clock;
    clock.advance(0);
    double t = 0;
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i) {
        t += (i % 2) ? 0.0150 : 0.0183;  // a 60 Hz display with jitter
        steps.push_back(clock.advance(t));
    }
    EXPECT_EQ(steps, std::vector<int>(6, 1)) << "jitter never gives 0 then 2";
    // A hidden tab for ten seconds: a quarter second is played, the rest dropped.
    t += 10;
    EXPECT_EQ(clock.advance(t), FrameClock::kMaxSteps);
    EXPECT_EQ(clock.advance(t + 1.0 / 60), 1) << "nothing owed is left over";
    // A late frame of 0.2 s is played whole, at once.
    t += 1.0 / 60 + 0.2;
    EXPECT_EQ(clock.advance(t), 12);
    EXPECT_EQ(clock.advance(t - 5), 0) << "time going back runs nothing";
    clock.restart();
    EXPECT_EQ(clock.advance(500), 1);
    EXPECT_EQ(clock.advance(500 + 1.0 / 60), 1);
}

}  // namespace
