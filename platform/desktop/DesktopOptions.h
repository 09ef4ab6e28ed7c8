#pragma once
// The desktop host's command line, read by the parser every host shares.

#include <string>
#include <vector>

#include "platform/common/HostOptions.h"

namespace desktop {

struct DesktopOptions {
    std::string assets;                        // asset root
    std::string writable;                      // created when missing
    std::string start;                         // first screen, empty for the usual one
    std::vector<hostcommon::Assignment> sets;  // shared statics written before it
    int frames = 0;                            // quit after this many frames; 0 runs until closed
    std::string screenshot;                    // with frames: the last frame as PNG
    bool help = false;                         // --help: print helpText() and stop
};

// The default writable directory: $XDG_DATA_HOME/tressoria or ~/.local/share/tressoria.
std::string defaultWritableDir();

// False with `error` set on an unknown flag, a missing or bad value, or
// --screenshot without --frames.
bool parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                  DesktopOptions& out, std::string& error);

std::string usageText();
// Every option with what it does.
std::string helpText();

}  // namespace desktop
