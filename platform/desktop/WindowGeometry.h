#pragma once
// Window sizing and the mapping of pointer positions to view pixels. Pure
// arithmetic, kept apart from SDL so it can be tested.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

// The bars beside a letterboxed game: the soft pink of the game's rooms.
constexpr engine::Color4B kBarColour{250, 222, 236, 255};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the host knows of its window: its size in screen coordinates and its
// drawing surface in pixels (larger on hi-dpi displays).
class ViewSurface {
public:
    virtual ~ViewSurface() = default;
    virtual PixelSize windowSize() const = 0;
    virtual PixelSize drawableSize() const = 0;
    virtual void toggleFullscreen() {}
};

// A 2:3 portrait window taking 90% of the usable display height, narrowed to
// 90% of its width when the display is too narrow for that.
PixelSize initialWindowSize(PixelSize usableDisplay);

// The largest 2:3 (design-shaped) rectangle centred in a drawable of `drawable`
// pixels, origin top-left, on whole pixels: where the game is drawn, with bars
// on the two other sides.
engine::Rect letterbox(PixelSize drawable, engine::Size design);

// A window's place on the desktop, in screen coordinates.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
};

// "x y width height fullscreen(0|1)" on one line, as remembered between runs.
std::string formatPlace(const WindowPlace& place);
// False for text that is not such a line or a size below the minimum window.
bool parsePlace(const std::string& text, WindowPlace& out);
// A remembered place kept only where it still fits: its top band (where the
// title bar is) on one of `displays` and its size within the largest of them.
// Otherwise false, and the window is placed afresh.
bool placeFitsDisplays(const WindowPlace& place, const std::vector<engine::Rect>& displays);

constexpr int kMinWindowWidth = 160;
constexpr int kMinWindowHeight = 240;

// A mouse position in window coordinates (origin top-left) into drawable pixels;
// they differ on hi-dpi displays.
engine::Vec2 windowToView(engine::Vec2 windowPoint, PixelSize window, PixelSize drawable);

// A finger position, normalised 0..1 over the window, into drawable pixels.
engine::Vec2 fingerToView(float normalisedX, float normalisedY, PixelSize drawable);

}  // namespace desktop
