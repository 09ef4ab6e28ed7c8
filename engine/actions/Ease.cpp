/*
 * Bends the timing of an inner action: the ease runs its own clock and hands the inner one a
 * shaped progress through update, never calling its advance.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace engine {

Ease::Ease(ActionPtr inner) : FiniteAction(inner->duration()), inner_(std::move(inner)) {}

void Ease::start(Node* t) {
    FiniteAction::start(t);
    inner_->start(t);
}

void Ease::update(float t) {
    inner_->update(shape(t));
}

float EaseExponentialOut::curve(float t) {
    // At t = 1 the formula gives about 0.999, so the end is set to exactly 1.
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float EaseExponentialInOut::curve(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}

}  // namespace engine
