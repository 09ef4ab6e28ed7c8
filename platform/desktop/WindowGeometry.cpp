#include "platform/desktop/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
constexpr double kShare = 0.9;
// Never smaller than this, even on a tiny or misreported display.
constexpr int kMinWidth = 160;
constexpr int kMinHeight = 240;
}  // namespace

PixelSize initialWindowSize(PixelSize usable) {
    int height = static_cast<int>(std::lround(usable.height * kShare));
    int width = height * 2 / 3;
    int maxWidth = static_cast<int>(std::lround(usable.width * kShare));
    if (width > maxWidth) {
        width = maxWidth;
        height = width * 3 / 2;
    }
    if (width < kMinWidth || height < kMinHeight) return {kMinWidth, kMinHeight};
    return {width, height};
}

engine::Vec2 windowToView(engine::Vec2 p, PixelSize window, PixelSize drawable) {
    float sx = window.width > 0 ? float(drawable.width) / float(window.width) : 1.0f;
    float sy = window.height > 0 ? float(drawable.height) / float(window.height) : 1.0f;
    return engine::Vec2(p.x * sx, p.y * sy);
}

engine::Vec2 fingerToView(float nx, float ny, PixelSize drawable) {
    // Some touch drivers report slightly outside 0..1 at the edges.
    nx = std::clamp(nx, 0.0f, 1.0f);
    ny = std::clamp(ny, 0.0f, 1.0f);
    return engine::Vec2(nx * float(drawable.width), ny * float(drawable.height));
}

}  // namespace desktop
