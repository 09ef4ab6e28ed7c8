#pragma once
// A full-screen node that can receive touch sets and the back key.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;

    // The engine's initialisation hook: sizes the layer to the window.
    virtual bool init();

    // All touches of a set are delivered together.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }
    // The back key; the default does nothing.
    virtual void onBackKey() {}

    const char* typeName() const override { return "Layer"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    Layer();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
