#pragma once
// Real time into the game's fixed 1/60 s steps, for the hosts that run on a
// wall clock (the window, the browser page): each host frame yields the whole
// steps that have come due, so durations are real seconds at 20, 30 or 60
// frames a second and at any display rate. One host frame runs at most a
// quarter of a second of play; what is owed beyond that after a stall (a hidden
// tab, a debugger, a dragged window) is dropped, not replayed. The headless
// driver does not use it: it steps exactly once a frame.

namespace hostcommon {

class FrameClock {
public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr double kMostAtOnce = 0.25;  // seconds of play per host frame
    static constexpr int kMaxSteps = 15;         // kMostAtOnce in steps
    static_assert(kMaxSteps * kStep <= kMostAtOnce + 1e-9 && (kMaxSteps + 1) * kStep > kMostAtOnce,
                  "kMaxSteps is a quarter of a second of steps");

    // `nowSeconds` from a monotonic clock; returns the steps to run now
    // (0..kMaxSteps). The first call after a start or restart returns 1, so the
    // first frame draws at once.
    int advance(double nowSeconds);
    // Forgets the time owed (after the game comes back from the background).
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;  // seconds of real time not yet played; may dip below 0
};

}  // namespace hostcommon
