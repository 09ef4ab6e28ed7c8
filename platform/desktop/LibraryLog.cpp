#include "platform/desktop/LibraryLog.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace desktop {

namespace {

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

void emit(const char* library, const char* message) {
    if (sink()) sink()(libraryLine(library, message));
}

void fromSdl(void*, int, SDL_LogPriority, const char* message) {
    emit("sdl", message);
}

// ALSA's error hook, declared here so the host needs neither its headers nor a
// link to it: SDL loads the library itself, and so do we, only to set the hook.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err,
                             const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaHandler);

void fromAlsa(const char*, int, const char*, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    emit("alsa", text);
}

void quietAlsa() {
    // Kept loaded for the life of the process, so the hook stays valid.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(fromAlsa);
}

}  // namespace

std::string libraryLine(const char* library, const char* message) {
    std::string line = std::string("[debug] ") + library + ": " + (message ? message : "");
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

void routeLibraryMessages(std::function<void(const std::string& line)> debug) {
    sink() = std::move(debug);
    SDL_LogSetOutputFunction(fromSdl, nullptr);
    quietAlsa();
}

}  // namespace desktop
