#pragma once
// The root of a screen's tree; the director runs one scene at a time.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }
    Scene* asScene() override { return this; }

    // The window in design points, which a new scene or layer takes as its
    // size; the director sets it with the design resolution.
    static void setWindowSize(Size size);
    static Size windowSize();

public:
    // Prefer the factory, which hands the node to the release pool.
    Scene();
};

}  // namespace engine
