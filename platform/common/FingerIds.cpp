/*
 * Maps each device and finger pair to a small id, kept in one map from press to release.
 */
#include "platform/common/FingerIds.h"

#include <set>

namespace hostcommon {

int FingerIds::press(int64_t device, int64_t finger) {
    auto key = std::make_pair(device, finger);
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    std::set<int> used;
    for (const auto& entry : ids_) used.insert(entry.second);
    // Starting above kMouse leaves 0 to the mouse. With ids 1 and 3 in use, the next new finger
    // gets 2.
    int id = kMouse + 1;
    while (used.count(id)) ++id;
    ids_[key] = id;
    return id;
}

int FingerIds::find(int64_t device, int64_t finger) const {
    auto it = ids_.find(std::make_pair(device, finger));
    return it == ids_.end() ? -1 : it->second;
}

int FingerIds::release(int64_t device, int64_t finger) {
    auto it = ids_.find(std::make_pair(device, finger));
    if (it == ids_.end()) return -1;
    int id = it->second;
    ids_.erase(it);
    return id;
}

}  // namespace hostcommon
