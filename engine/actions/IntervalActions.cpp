/*
 * Animates node properties by reading the starting value in start and blending from it in update.
 * start needs a real node and must come first. Because it reads afresh on a restart, a looped
 * relative move carries on from where the node then is.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

void MoveTo::start(Node* t) {
    FiniteAction::start(t);
    from_ = t->position();
}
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

void RotateTo::start(Node* t) {
    FiniteAction::start(t);
    from_ = std::fmod(t->rotation(), 360.0f);
    delta_ = to_ - from_;
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns through 360 and
    // ends at 370, the same heading as 10.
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
    // Applied here, so the new opacity shows without waiting for the first advance.
    if (duration_ == 0) {
        update(1.0f);
        done_ = true;
    }
}
void FadeTo::update(float t) {
    if (target_)
        target_->setOpacity(static_cast<unsigned char>(std::lround(from_ + (to_ - from_) * t)));
}

void CallFunc::start(Node* t) {
    FiniteAction::start(t);
    called_ = false;
}
void CallFunc::update(float t) {
    if (t >= 1.0f && !called_ && fn_) {
        // Set before the call, so an update made from inside fn_ cannot call it again; start
        // clears it for the next loop.
        called_ = true;
        fn_();
    }
}

}  // namespace engine
