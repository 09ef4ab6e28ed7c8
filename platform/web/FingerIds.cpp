/*
 * Maps browser touch identifiers to small engine ids, holding an entry only while the finger is
 * down.
 */
#include "platform/web/FingerIds.h"

#include <set>

namespace web {

int FingerIds::press(long browserId) {
    auto it = ids_.find(browserId);
    if (it != ids_.end()) return it->second;
    std::set<int> used;
    for (const auto& entry : ids_) used.insert(entry.second);
    // Takes the lowest free id: with 1 and 3 in use, the new finger gets 2.
    int id = 1;
    while (used.count(id)) ++id;
    ids_[browserId] = id;
    return id;
}

int FingerIds::find(long browserId) const {
    auto it = ids_.find(browserId);
    return it == ids_.end() ? -1 : it->second;
}

int FingerIds::release(long browserId) {
    auto it = ids_.find(browserId);
    if (it == ids_.end()) return -1;
    int id = it->second;
    ids_.erase(it);
    return id;
}

}  // namespace web
