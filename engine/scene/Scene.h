#pragma once
// The root of a screen's tree; the director runs one scene at a time.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    Scene();
};

}  // namespace engine
