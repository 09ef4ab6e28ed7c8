#pragma once
// Small, stable touch ids for the engine from a host's own finger numbers: a
// finger keeps its id from going down until it lifts, and a freed id goes to
// the next new finger (the lowest free). The mouse is always id 0; fingers
// count from 1. A host whose fingers carry a device as well (SDL) gives both.

#include <cstdint>
#include <map>
#include <utility>

namespace hostcommon {

class FingerIds {
public:
    static constexpr int kMouse = 0;

    // The id of a finger going down (one seen again while down keeps its id).
    int press(int64_t device, int64_t finger);
    int press(int64_t finger) { return press(0, finger); }
    // The finger's id, or -1 when it is not down.
    int find(int64_t device, int64_t finger) const;
    int find(int64_t finger) const { return find(0, finger); }
    // Forgets a finger; returns its id, or -1 when it was not down.
    int release(int64_t device, int64_t finger);
    int release(int64_t finger) { return release(0, finger); }
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }

private:
    std::map<std::pair<int64_t, int64_t>, int> ids_;
};

}  // namespace hostcommon
