#include "platform/common/FrameClock.h"

namespace hostcommon {

int FrameClock::advance(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0;
        return 1;
    }
    double elapsed = now - last_;
    last_ = now;
    if (elapsed < 0) elapsed = 0;
    owed_ += elapsed;
    // A frame a little early (display jitter) still counts, and is paid back by
    // the next: a 60 Hz display gives one step per frame, not 0 and 2 in turn.
    int steps = 0;
    while (owed_ >= kStep * 0.75 && steps < kMaxSteps) {
        owed_ -= kStep;
        ++steps;
    }
    if (steps == kMaxSteps && owed_ > kStep) owed_ = 0;
    return steps;
}

}  // namespace hostcommon
