#pragma once
// Eases reshape the progress of an inner action.

#include "engine/actions/ActionBase.h"

namespace engine {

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

}  // namespace engine
