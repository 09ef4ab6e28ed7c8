#pragma once
// Window sizing and the mapping of pointer positions to view pixels. Pure
// arithmetic, kept apart from SDL so it can be tested.

#include "engine/base/Geometry.h"

namespace desktop {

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
};

// A 2:3 portrait window taking 90% of the usable display height, narrowed to
// 90% of its width when the display is too narrow for that.
PixelSize initialWindowSize(PixelSize usableDisplay);

// A mouse position in window coordinates (origin top-left) into drawable pixels;
// they differ on hi-dpi displays.
engine::Vec2 windowToView(engine::Vec2 windowPoint, PixelSize window, PixelSize drawable);

// A finger position, normalised 0..1 over the window, into drawable pixels.
engine::Vec2 fingerToView(float normalisedX, float normalisedY, PixelSize drawable);

}  // namespace desktop
