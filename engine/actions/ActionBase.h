#pragma once
// Actions change a node over time. A node owns the actions it runs; an action
// refers to its node weakly and is stepped only while the node lives.

#include <memory>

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

// Owners of actions. Every builder returns one, Node::runAction takes one, and
// compositions hold their parts by one: an action is never shared or leaked.
// ActionPtr is the finite kind that sequences, spawns and eases are built from;
// it converts to the general owner by itself.
using ActionPtr = std::unique_ptr<FiniteAction>;
using ActionOwner = std::unique_ptr<Action>;

}  // namespace engine
