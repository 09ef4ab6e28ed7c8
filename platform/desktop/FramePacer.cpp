#include "platform/desktop/FramePacer.h"

#include <SDL.h>

namespace desktop {

FramePacer::FramePacer(bool vsync)
    : vsync_(vsync), frequency_(SDL_GetPerformanceFrequency()), due_(SDL_GetPerformanceCounter()) {}

void FramePacer::wait() {
    const uint64_t step = static_cast<uint64_t>(frequency_ * kStep);
    due_ += step;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= due_) {
        // Late: never run frames back to back to catch up, start counting afresh.
        if (now - due_ > step) due_ = now;
        return;
    }
    uint64_t left = due_ - now;
    // A vsynced swap that came back early by less than half a frame is the
    // display's own rhythm; sleeping would only make it miss the next one.
    if (vsync_ && left < step / 2) return;
    SDL_Delay(static_cast<Uint32>(left * 1000 / frequency_));
}

}  // namespace desktop
