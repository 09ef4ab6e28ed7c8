#pragma once
// Gives each finger on the screen a small touch id of its own while it is down.
// Id 0 is the mouse's; fingers get the lowest free id from 1, freed when they lift.

#include <cstdint>
#include <map>
#include <utility>

namespace desktop {

class TouchIds {
public:
    static constexpr int kMouse = 0;

    // The id of a finger going down (a repeated down keeps its id).
    int press(int64_t device, int64_t finger);
    // The id of a finger that is down; -1 for one never pressed.
    int find(int64_t device, int64_t finger) const;
    // Forgets a finger; returns its id, or -1 when it was not down.
    int release(int64_t device, int64_t finger);
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }

private:
    std::map<std::pair<int64_t, int64_t>, int> ids_;
};

}  // namespace desktop
