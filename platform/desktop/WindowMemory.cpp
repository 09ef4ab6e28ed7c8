/*
 * Stores the window's place in a small text file and reads it back through formatPlace() and
 * parsePlace(). Both directions report failure as false, and a file that cannot be opened for
 * reading is not logged.
 */
#include "platform/desktop/WindowMemory.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace desktop {

bool WindowMemory::load(WindowPlace& out) const {
    std::ifstream in(path_);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The whole file is passed on, so extra lines make it invalid too.
    if (!parsePlace(text.str(), out)) {
        engine::log("window: %s is not a window place, ignored", path_.c_str());
        return false;
    }
    return true;
}

bool WindowMemory::save(const WindowPlace& place) const {
    // Written aside and renamed, so a crash mid-write leaves the old place.
    const std::string temp = path_ + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temp, std::ios::trunc);
        out << formatPlace(place);
        if (!out.flush()) {
            engine::log("window: cannot write %s", temp.c_str());
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        engine::log("window: cannot write %s", path_.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
