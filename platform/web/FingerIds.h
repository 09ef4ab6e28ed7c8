#pragma once
// Small, stable touch ids for the engine from the browser's own: a finger keeps
// its id from touchstart to touchend or touchcancel, and a freed id is reused by
// the next new finger. The mouse is always id 0; fingers count from 1.

#include <map>

namespace web {

class FingerIds {
public:
    static constexpr int kMouse = 0;
    // The id for a new finger (a browser identifier seen again while down keeps its id).
    int press(long browserId);
    // The finger's id, or -1 when it is not down.
    int find(long browserId) const;
    // Ends the finger; returns its id, or -1 when it was not down.
    int release(long browserId);
    void clear() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }

private:
    std::map<long, int> ids_;
};

}  // namespace web
