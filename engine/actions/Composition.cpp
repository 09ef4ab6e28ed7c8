/*
 * Runs groups of actions as one by passing time down to the parts and handing back what they leave
 * unused. start comes before advance: it binds the node and rewinds the group. Leftover seconds
 * flow from step to step and from one loop to the next, so long frames cause no drift.
 */
#include "engine/actions/Composition.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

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

Sequence::Sequence(std::vector<ActionPtr> steps)
    : FiniteAction(totalDuration(steps)), steps_(std::move(steps)) {}

void Sequence::start(Node* t) {
    FiniteAction::start(t);
    current_ = 0;
    currentStarted_ = false;
    driven_ = 0;
}

double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    while (current_ < steps_.size()) {
        FiniteAction& step = *steps_[current_];
        if (!currentStarted_) {
            // Started only when reached, so a step that reads the node's state sees what earlier
            // steps left.
            step.start(target_);
            currentStarted_ = true;
        }
        // With steps of 0.5 s and 1 s, a dt of 0.7 ends the first and gives the second 0.2. A
        // leftover of 0 is passed on too, so a zero-length step runs in the same frame.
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
        // advance also moves elapsed_, so it is put back; driven_ keeps the time here.
        double saved = elapsed_;
        advance(wanted - driven_);
        elapsed_ = saved;
        driven_ = wanted;
    }
}

Spawn::Spawn(std::vector<ActionPtr> parts)
    : FiniteAction(longestDuration(parts)), parts_(std::move(parts)) {}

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
    if (!all) return 0;
    done_ = true;
    // Parts of 1 s and 2 s given 2.5 s leave 0.5, counted from the longest.
    return std::max(0.0, elapsed_ - duration_);
}

void Spawn::update(float t) {
    for (auto& p : parts_) p->update(t);
}

void RepeatForever::start(Node* t) {
    Action::start(t);
    inner_->start(t);
}

void RepeatForever::step(float dt) {
    double left = inner_->advance(dt);
    // A zero-length inner action would spin forever: restart it once per frame.
    int guard = 0;
    // An inner action of 1 s given 2.5 s restarts twice and ends 0.5 s into its third run.
    while (inner_->isDone() && !isStopped() && guard++ < 1000) {
        inner_->start(target_);
        if (left <= 0 || inner_->duration() <= 0) break;
        left = inner_->advance(left);
    }
}

}  // namespace engine
