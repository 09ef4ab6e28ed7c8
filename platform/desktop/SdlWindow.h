#pragma once
// The game's window: portrait, resizable, full screen on request, with a current
// OpenGL ES 2 context. It opens where it was last left when that place still
// fits the displays.

#include <memory>
#include <string>

#include "platform/desktop/WindowGeometry.h"

struct SDL_Window;

namespace desktop {

class SdlWindow : public ViewSurface {
public:
    // Null (with the reason in `error`) when no window or GL ES 2 context can be made.
    // `remembered` may be null.
    static std::unique_ptr<SdlWindow> create(const std::string& title,
                                             const WindowPlace* remembered, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The window in screen coordinates and its drawing surface in pixels.
    PixelSize windowSize() const override;
    PixelSize drawableSize() const override;
    // True when the driver syncs buffer swaps to the display.
    bool vsync() const { return vsync_; }
    void swap();
    void toggleFullscreen() override;
    bool fullscreen() const;
    // The place to remember: the windowed size and place, even while full screen.
    WindowPlace place() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    mutable WindowPlace windowed_;  // last seen while not full screen
};

}  // namespace desktop
