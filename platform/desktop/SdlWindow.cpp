#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <vector>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// Asks for the first display's area without docks and panels, then for its full bounds. If SDL
// reports neither, 720 by 1080 stands in, which initialWindowSize() turns into a 648 by 972
// window.
PixelSize usableDisplay() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    if (SDL_GetDisplayBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    return {720, 1080};
}

// SDL reads these attributes when a window is created, so this must run before SDL_CreateWindow.
// The reset clears what an earlier try had set.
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

// A display that reports no bounds is left out. If the list ends up empty, placeFitsDisplays()
// refuses the remembered place and the window is centred.
std::vector<engine::Rect> displays() {
    std::vector<engine::Rect> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back(engine::Rect(float(r.x), float(r.y), float(r.w), float(r.h)));
    }
    return out;
}

// How long a new window waits for a window manager to frame it.
constexpr Uint32 kSettleMilliseconds = 1500;

// A decorating window manager puts the frame, not the client area, where a new
// window asks to be (it cannot know the borders before it has drawn them), so
// the window would open one title bar lower and a border to the right of where
// it was left, a little more each run. Once the manager has reported its
// borders (SDL reads them from the frame extents it sets), the client area is
// moved back to the remembered place. Without a manager, or with one that
// honours the request, the first look finds the window in place.
void settleAt(SDL_Window* window, int x, int y) {
    const Uint32 until = SDL_GetTicks() + kSettleMilliseconds;
    bool moved = false;
    for (;;) {
        SDL_PumpEvents();
        int atX = 0, atY = 0;
        SDL_GetWindowPosition(window, &atX, &atY);
        if (atX == x && atY == y) return;
        int top = 0, left = 0, bottom = 0, right = 0;
        const bool framed = SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
                            (top || left || bottom || right);
        if (framed && !moved) {
            // SDL offsets a move by the borders it knows: the client lands at (x, y).
            SDL_SetWindowPosition(window, x, y);
            moved = true;
        }
        if (SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
            engine::log("window: opened at %d %d, not at %d %d where it was left", atX, atY, x, y);
            return;
        }
        SDL_Delay(5);
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title,
                                             const WindowPlace* remembered, std::string& error) {
    PixelSize size = initialWindowSize(usableDisplay());
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (remembered && placeFitsDisplays(*remembered, displays())) {
        x = remembered->x;
        y = remembered->y;
        size = {remembered->width, remembered->height};
        if (remembered->fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    // GL ES 2.0 first; a GL ES 3 context runs ES 2 code too, and some drivers
    // only hand out the newest version they have.
    const int tries[][2] = {{2, 0}, {3, 0}};
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    for (const auto& version : tries) {
        requestContext(SDL_GL_CONTEXT_PROFILE_ES, version[0], version[1]);
        w->window_ = SDL_CreateWindow(title.c_str(), x, y, size.width, size.height, flags);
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
    SDL_SetWindowMinimumSize(w->window_, kMinWindowWidth, kMinWindowHeight);
    const bool placed = x != int(SDL_WINDOWPOS_CENTERED);
    if (placed && !(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) settleAt(w->window_, x, y);
    w->windowed_ = {x, y, size.width, size.height, false};
    w->place();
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

bool SdlWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test covers the mode used here.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    const bool full = fullscreen();
    if (!full) place();  // note the windowed place before it is left
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::log("window: cannot change full screen (%s)", SDL_GetError());
}

// Updates windowed_ only while the window is neither full screen, minimised nor maximised;
// otherwise the last ordinary place is returned with the current full-screen state. This refresh
// inside a const method is why windowed_ is mutable.
WindowPlace SdlWindow::place() const {
    const bool full = fullscreen();
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (!full && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    WindowPlace p = windowed_;
    p.fullscreen = full;
    return p;
}

}  // namespace desktop
