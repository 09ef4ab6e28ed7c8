#pragma once
// Turns the browser's animation frames, which come at the display's rate (60,
// 90, 120 Hz or slower when busy), into the game's fixed 1/60 s steps: each
// callback yields the whole steps that have come due, at most a few, so a stall
// (a tab in the background, a debugger) does not replay seconds of play.

namespace web {

class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMaxSteps = 4;

    // `nowSeconds` from a monotonic clock; returns the steps to run now (0..kMaxSteps).
    int advance(double nowSeconds);
    // Forgets the time owed (after the game comes back from the background).
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;
};

}  // namespace web
