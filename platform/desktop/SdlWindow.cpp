#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

namespace desktop {

namespace {

PixelSize usableDisplay() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    if (SDL_GetDisplayBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    return {720, 1080};
}

void requestContext(int profile, int major, int minor) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, std::string& error) {
    PixelSize size = initialWindowSize(usableDisplay());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

    // GL ES 2.0 first; a GL ES 3 context runs ES 2 code too, and some drivers
    // only hand out the newest version they have.
    const int tries[][2] = {{2, 0}, {3, 0}};
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    for (const auto& version : tries) {
        requestContext(SDL_GL_CONTEXT_PROFILE_ES, version[0], version[1]);
        w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.width, size.height, flags);
        if (!w->window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) break;
        error = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) return nullptr;
    SDL_SetWindowMinimumSize(w->window_, 160, 240);
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

PixelSize SdlWindow::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
