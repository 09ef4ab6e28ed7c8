#include "engine/actions/ActionBase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Finishing within a microsecond counts: 6 frames of 1/60 s end a 0.1 s step.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double FiniteAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeSlack >= duration_) {
        update(1.0f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f);
    return 0;
}

}  // namespace engine
