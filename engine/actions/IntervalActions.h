#pragma once
// Actions that change one property of a node over their duration, and the
// two that only mark time: a delay and a call.

#include <functional>

#include "engine/actions/ActionBase.h"
#include "engine/base/Geometry.h"

namespace engine {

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

}  // namespace engine
