#include "engine/scene/UpdateRegistry.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

UpdateRegistry& UpdateRegistry::instance() {
    static UpdateRegistry r;
    return r;
}

void UpdateRegistry::add(Stepped* node) {
    if (std::find(nodes_.begin(), nodes_.end(), node) == nodes_.end()) nodes_.push_back(node);
}

void UpdateRegistry::remove(Stepped* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it != nodes_.end()) *it = nullptr;  // compacted after the walk
}

void UpdateRegistry::update(float dt) {
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
    std::vector<Stepped*> batch = nodes_;
    for (Stepped* n : batch) n->steppedRef()->retain();
    // The batch keeps every node alive, and a node that lost its last action during
    // the walk steps as a no-op, so no membership check is needed here.
    for (Stepped* n : batch) n->stepActionsAndTimers(dt);
    for (Stepped* n : batch) n->steppedRef()->release();
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), nullptr), nodes_.end());
}

size_t UpdateRegistry::size() const {
    return static_cast<size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](Stepped* n) { return n; }));
}

}  // namespace engine
