#pragma once
// Actions made of actions: one after another, side by side, forever.

#include <vector>

#include "engine/actions/ActionBase.h"

namespace engine {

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

}  // namespace engine
