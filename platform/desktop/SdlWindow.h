#pragma once
// The game's window: portrait, resizable, with a current OpenGL ES 2 context.

#include <memory>
#include <string>

#include "platform/desktop/WindowGeometry.h"

struct SDL_Window;

namespace desktop {

class SdlWindow : public ViewSurface {
public:
    // Null (with the reason in `error`) when no window or GL ES 2 context can be made.
    static std::unique_ptr<SdlWindow> create(const std::string& title, std::string& error);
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

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
};

}  // namespace desktop
