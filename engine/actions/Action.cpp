/*
 * Changes a node's properties over time. Starting an action records the values it begins from;
 * advancing it turns elapsed time into a fraction up to 1 and hands that to update. Advance
 * returns the time the action did not need, which sequences and loops pass on so that no part of a
 * frame is lost between steps. An ease bypasses its inner action's clock and sends reshaped
 * fractions straight to update.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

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

// Returns unused time: 0 while running, all of dt once done. With a 0.1 s duration, 0.09 s elapsed
// and a dt of 0.03, it finishes and returns 0.02.
double FiniteAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeSlack >= duration_) {
        // Passing exactly 1 lands on the end value whatever the frame times were.
        update(1.0f);
        done_ = true;
        // The slack can end the action just short of its duration, which would make this
        // difference negative.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(duration_ > 0 ? static_cast<float>(elapsed_ / duration_) : 1.0f);
    return 0;
}

// --- interval actions ------------------------------------------------------------------

void MoveTo::start(Node* t) {
    FiniteAction::start(t);
    from_ = t->position();
}
// Computed from the recorded start, not the last frame, so rounding does not build up.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

void MoveBy::start(Node* t) {
    FiniteAction::start(t);
    from_ = t->position();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

void ScaleTo::start(Node* t) {
    FiniteAction::start(t);
    fromX_ = t->scaleX();
    fromY_ = t->scaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
    target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
}

// Turns the shorter way: from 350 to 10 the difference of -340 becomes 20, and the node runs on to
// 370.
void RotateTo::start(Node* t) {
    FiniteAction::start(t);
    from_ = std::fmod(t->rotation(), 360.0f);
    delta_ = to_ - from_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

void RotateBy::start(Node* t) {
    FiniteAction::start(t);
    from_ = t->rotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

void SkewTo::start(Node* t) {
    FiniteAction::start(t);
    fromX_ = t->skewX();
    fromY_ = t->skewY();
}
void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(fromX_ + (toX_ - fromX_) * t);
    target_->setSkewY(fromY_ + (toY_ - fromY_) * t);
}

void FadeTo::start(Node* t) {
    FiniteAction::start(t);
    from_ = t->opacity();
    // A zero-length fade takes effect at start, without waiting for the first advance.
    if (duration_ == 0) {
        update(1.0f);
        done_ = true;
    }
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(static_cast<unsigned char>(std::lround(from_ + (to_ - from_) * t)));
}

void CallFunc::start(Node* t) {
    FiniteAction::start(t);
    called_ = false;
}
void CallFunc::update(float t) {
    if (t >= 1.0f && !called_ && fn_) {
        // Set before the call, so an update made from inside fn_ cannot run it twice; start clears
        // it for the next repeat.
        called_ = true;
        fn_();
    }
}

// --- composition -----------------------------------------------------------------------

namespace {
float totalDuration(const std::vector<ActionPtr>& v) {
    float d = 0;
    for (const auto& a : v) d += a->duration();
    return d;
}
float longestDuration(const std::vector<ActionPtr>& v) {
    float d = 0;
    for (const auto& a : v) d = std::max(d, a->duration());
    return d;
}
}  // namespace

// The base is initialised before steps_, so the durations are summed before the vector is moved
// away.
Sequence::Sequence(std::vector<ActionPtr> steps)
    : FiniteAction(totalDuration(steps)), steps_(std::move(steps)) {}

// Steps are not started here: each starts when its turn comes, so it reads the values the step
// before it left.
void Sequence::start(Node* t) {
    FiniteAction::start(t);
    current_ = 0;
    currentStarted_ = false;
    driven_ = 0;
}

// Time left by one step goes to the next. With steps of 0.1 s and 0.2 s, a dt of 0.15 ends the
// first and gives 0.05 to the second.
double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    while (current_ < steps_.size()) {
        FiniteAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.start(target_);
            currentStarted_ = true;
        }
        dt = step.advance(dt);
        if (!step.isDone()) return 0;
        ++current_;
        currentStarted_ = false;
        // A step may have stopped the whole node (a call that removes it).
        if (isStopped()) return 0;
    }
    done_ = true;
    return dt;
}

void Sequence::update(float t) {
    // Under an ease: run the steps on to the eased point in time (forward only).
    double wanted = static_cast<double>(t) * duration_;
    if (wanted > driven_) {
        // Advance adds to elapsed_ itself; driven_ is what keeps the eased position, so elapsed_
        // is put back.
        double saved = elapsed_;
        advance(wanted - driven_);
        elapsed_ = saved;
        driven_ = wanted;
    }
}

Spawn::Spawn(std::vector<ActionPtr> parts) : FiniteAction(longestDuration(parts)), parts_(std::move(parts)) {}

void Spawn::start(Node* t) {
    FiniteAction::start(t);
    for (auto& p : parts_) p->start(t);
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double leftover = dt;
    bool all = true;
    for (auto& p : parts_) {
        if (p->isDone()) continue;
        leftover = std::min(leftover, p->advance(dt));
        all = all && p->isDone();
    }
    // Done when the last part is; the overrun is counted against the longest part.
    if (!all) return 0;
    done_ = true;
    return std::max(0.0, elapsed_ - duration_);
}

// Every part gets the same fraction, so under an ease a shorter part stretches to the full length.
void Spawn::update(float t) {
    for (auto& p : parts_) p->update(t);
}

void RepeatForever::start(Node* t) {
    Action::start(t);
    inner_->start(t);
}

// Carries the overrun into the next round. For a 0.1 s inner action and a dt of 0.25, two rounds
// finish and the third starts with 0.05 s.
void RepeatForever::step(float dt) {
    double left = inner_->advance(dt);
    // A zero-length inner action would spin forever: restart it once per frame.
    int guard = 0;
    while (inner_->isDone() && !isStopped() && guard++ < 1000) {
        inner_->start(target_);
        // The restart comes before this exit, so the next frame finds the inner action ready to
        // run.
        if (left <= 0 || inner_->duration() <= 0) break;
        left = inner_->advance(left);
    }
}

Ease::Ease(ActionPtr inner) : FiniteAction(inner->duration()), inner_(std::move(inner)) {}

void Ease::start(Node* t) {
    FiniteAction::start(t);
    inner_->start(t);
}

void Ease::update(float t) { inner_->update(shape(t)); }

// At 1 the formula alone would give about 0.999, so the end is returned exactly.
float EaseExponentialOut::curve(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

// Both halves meet at 0.5 when t is 0.5. The early returns pin the ends, where the formula would
// miss by about 0.0005.
float EaseExponentialInOut::curve(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}

}  // namespace engine
