#pragma once
// A full-screen node that can receive touch sets and the back key.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchLayer.h"

namespace engine {

class Layer : public Node, public TouchLayer {
public:
    static Layer* create();
    ~Layer() override;

    // The engine's initialisation hook: sizes the layer to the window.
    virtual bool init();

    // All touches of a set are delivered together.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const override { return touchEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const override { return keypadEnabled_; }

    void onTouchesBegan(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override {
        onTouchesEnded(touches);
    }
    // The back key; the default does nothing.
    void onBackKey() override {}
    Node* layerNode() override { return this; }

    const char* typeName() const override { return "Layer"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    Layer();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
