#pragma once
// Messages of the libraries under the host (SDL, SDL_mixer, and the ALSA library
// SDL's audio loads, which otherwise writes its complaints straight to the
// terminal) go into the log at debug level: as "[debug] ..." lines when debug
// lines are wanted, nowhere otherwise.

#include <functional>
#include <string>

namespace desktop {

// Call before SDL starts its audio. `debug` receives each message as one line;
// null drops them.
void routeLibraryMessages(std::function<void(const std::string& line)> debug);

// The line a library message becomes, for the debug log.
std::string libraryLine(const char* library, const char* message);

}  // namespace desktop
