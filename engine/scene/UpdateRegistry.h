#pragma once
// The nodes that have running actions or timers, stepped once a frame by the director.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// What the registry steps (a node), without the registry knowing nodes.
class Stepped {
public:
    virtual void stepActionsAndTimers(float dt) = 0;
    // Kept alive while the frame's walk goes over it.
    virtual Ref* steppedRef() = 0;

protected:
    ~Stepped() = default;
};

class UpdateRegistry {
public:
    static UpdateRegistry& instance();
    void add(Stepped* node);
    void remove(Stepped* node);
    // Steps every registered node; nodes added meanwhile wait for the next frame.
    void update(float dt);
    size_t size() const;

private:
    std::vector<Stepped*> nodes_;  // weak; a node removes itself when destroyed
};

}  // namespace engine
