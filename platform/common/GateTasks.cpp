/*
 * Draws pairs of factors, redrawing while a pair equals the last one given.
 */
#include "platform/common/GateTasks.h"

namespace hostui {

GateTasks::GateTasks() : generator_(std::random_device{}()) {}

GateTask GateTasks::next() {
    std::uniform_int_distribution<int> factor(kSmallest, kLargest);
    GateTask t;
    // The initial 0 x 0 is out of range, so the first draw stands; 3 x 4 may be followed by 4 x 3.
    do {
        t.a = factor(generator_);
        t.b = factor(generator_);
    } while (t == last_);
    last_ = t;
    return t;
}

}  // namespace hostui
