#pragma once
// Remembers the window's size and place between runs, in one line of the
// writable directory's "window.txt". A missing, unreadable or strange file is
// forgotten (one log line when it exists but makes no sense).

#include <string>

#include "platform/desktop/WindowGeometry.h"

namespace desktop {

class WindowMemory {
public:
    explicit WindowMemory(std::string writableDir) : path_(writableDir + "/window.txt") {}
    // False when nothing usable is remembered.
    bool load(WindowPlace& out) const;
    // False (with a log line) when the file cannot be written.
    bool save(const WindowPlace& place) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace desktop
