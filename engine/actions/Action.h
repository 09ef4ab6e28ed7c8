#pragma once
// Actions change a node over time. A node owns the actions it runs; an action
// refers to its node weakly and is stepped only while the node lives.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Binds the action to its node and resets its clock; may be called again to restart.
    virtual void start(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

    void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;

private:
    bool stopped_ = false;
};

// An action with a duration; progress t runs from 0 to 1.
class FiniteAction : public Action {
public:
    explicit FiniteAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration() const { return duration_; }
    void start(Node* target) override;
    void step(float dt) override { advance(dt); }
    bool isDone() const override { return done_; }
    // Moves the clock on by dt; returns the part of dt left over past the end.
    virtual double advance(double dt);
    // Applies progress t (0..1); eases call it with a shaped t.
    virtual void update(float t) = 0;

protected:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<FiniteAction>;

// --- interval actions ------------------------------------------------------------------

class MoveTo : public FiniteAction {
public:
    MoveTo(float d, Vec2 to) : FiniteAction(d), to_(to) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    Vec2 from_, to_;
};

class MoveBy : public FiniteAction {
public:
    MoveBy(float d, Vec2 delta) : FiniteAction(d), delta_(delta) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    Vec2 from_, delta_;
};

class ScaleTo : public FiniteAction {
public:
    ScaleTo(float d, float s) : FiniteAction(d), toX_(s), toY_(s) {}
    ScaleTo(float d, float sx, float sy) : FiniteAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns the short way round to an absolute angle.
class RotateTo : public FiniteAction {
public:
    RotateTo(float d, float degrees) : FiniteAction(d), to_(degrees) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float from_ = 0, to_, delta_ = 0;
};

class RotateBy : public FiniteAction {
public:
    RotateBy(float d, float degrees) : FiniteAction(d), delta_(degrees) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float from_ = 0, delta_;
};

class SkewTo : public FiniteAction {
public:
    SkewTo(float d, float sx, float sy) : FiniteAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float fromX_ = 0, fromY_ = 0, toX_, toY_;
};

// Opacity to a value; a duration of 0 takes effect as soon as the action runs.
class FadeTo : public FiniteAction {
public:
    FadeTo(float d, unsigned char opacity) : FiniteAction(d), to_(opacity) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    unsigned char from_ = 255, to_;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class DelayTime : public FiniteAction {
public:
    explicit DelayTime(float d) : FiniteAction(d) {}
    void update(float) override {}
};

// Calls a function once, when reached.
class CallFunc : public FiniteAction {
public:
    explicit CallFunc(std::function<void()> fn) : FiniteAction(0), fn_(std::move(fn)) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    std::function<void()> fn_;
    bool called_ = false;
};

// --- composition -----------------------------------------------------------------------

class Sequence : public FiniteAction {
public:
    explicit Sequence(std::vector<ActionPtr> steps);
    void start(Node* t) override;
    double advance(double dt) override;
    void update(float t) override;  // jumps to progress t (used under an ease)

private:
    std::vector<ActionPtr> steps_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    double driven_ = 0;  // time reached through update() under an ease
};

class Spawn : public FiniteAction {
public:
    explicit Spawn(std::vector<ActionPtr> parts);
    void start(Node* t) override;
    double advance(double dt) override;
    void update(float t) override;

private:
    std::vector<ActionPtr> parts_;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionPtr inner_;
};

// Reshapes the progress of an inner action.
class Ease : public FiniteAction {
public:
    explicit Ease(ActionPtr inner);
    void start(Node* t) override;
    void update(float t) override;

protected:
    virtual float shape(float t) const = 0;
    ActionPtr inner_;
};

class EaseExponentialOut : public Ease {
public:
    using Ease::Ease;
    static float curve(float t);

protected:
    float shape(float t) const override { return curve(t); }
};

class EaseExponentialInOut : public Ease {
public:
    using Ease::Ease;
    static float curve(float t);

protected:
    float shape(float t) const override { return curve(t); }
};

// Builders that read like the lesson they animate:
//   node->runAction(repeatForever(sequence(fadeOut(1), fadeIn(1))));
template <class T, class... Args>
ActionPtr make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}
template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return std::make_unique<Sequence>(std::move(v));
}
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return std::make_unique<Spawn>(std::move(v));
}
inline Action* repeatForever(ActionPtr inner) { return new RepeatForever(std::move(inner)); }

}  // namespace engine
