#include "platform/desktop/DesktopOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace desktop {

std::string defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tressoria";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tressoria";
}

namespace {

bool parseCount(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v <= 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                  DesktopOptions& out, std::string& error) {
    out = DesktopOptions{};
    out.assets = defaultAssets;
    out.writable = defaultWritableDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--assets" && flag != "--writable" && flag != "--start" && flag != "--frames" &&
            flag != "--screenshot") {
            error = "unknown option " + flag;
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = flag + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (flag == "--assets")
            out.assets = value;
        else if (flag == "--writable")
            out.writable = value;
        else if (flag == "--start")
            out.start = value;
        else if (flag == "--screenshot")
            out.screenshot = value;
        else if (!parseCount(value, out.frames)) {
            error = "--frames takes a positive whole number, not " + value;
            return false;
        }
    }
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames";
        return false;
    }
    return true;
}

const char* usageText() {
    return "usage: tressoria [--assets DIR] [--writable DIR] [--start SCREEN] [--frames N "
           "[--screenshot FILE]]";
}

}  // namespace desktop
