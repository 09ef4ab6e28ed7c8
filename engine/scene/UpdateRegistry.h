#pragma once
// The nodes that have running actions or timers, stepped once a frame by the director.

#include <cstddef>
#include <vector>

namespace engine {

class Node;

class UpdateRegistry {
public:
    static UpdateRegistry& instance();
    void add(Node* node);
    void remove(Node* node);
    // Steps every registered node; nodes added meanwhile wait for the next frame.
    void update(float dt);
    size_t size() const;

private:
    std::vector<Node*> nodes_;  // weak; a node removes itself when destroyed
};

}  // namespace engine
