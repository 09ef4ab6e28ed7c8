/*
 * Works out window sizes, the game's rectangle inside the drawable, and pointer positions in
 * drawable pixels, and turns a window's place into text and back. The functions keep no state and
 * depend only on their arguments. A stored place passes two separate checks: parsePlace() judges
 * the text and the minimum size, placeFitsDisplays() the displays present now.
 */
#include "platform/desktop/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {
constexpr double kShare = 0.9;
// Never smaller than this, even on a tiny or misreported display.
constexpr int kMinWidth = kMinWindowWidth;
constexpr int kMinHeight = kMinWindowHeight;
// The part of a window's top that must stay on a display to be dragged back.
constexpr int kGrabBand = 40;
}  // namespace

// Tries the full width first and falls back to the full height if that is too tall. With a 2:3
// design, 1080 by 1920 gives 1080 by 1620 at y 150, and 1920 by 1080 gives 720 by 1080 at x 600.
engine::Rect letterbox(PixelSize drawable, engine::Size design) {
    const float w = float(drawable.width), h = float(drawable.height);
    if (w <= 0 || h <= 0 || design.width <= 0 || design.height <= 0)
        return engine::Rect(0, 0, w, h);
    float fitW = w, fitH = std::round(w * design.height / design.width);
    if (fitH > h) {
        fitH = h;
        fitW = std::round(h * design.width / design.height);
    }
    return engine::Rect(std::floor((w - fitW) / 2), std::floor((h - fitH) / 2), fitW, fitH);
}

std::string formatPlace(const WindowPlace& p) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %d %d %d %d\n", p.x, p.y, p.width, p.height,
                  p.fullscreen ? 1 : 0);
    return line;
}

bool parsePlace(const std::string& text, WindowPlace& out) {
    WindowPlace p;
    int full = 0;
    char extra = 0;
    // The sixth conversion detects trailing text: a good line yields exactly 5, extra characters
    // make it 6. The space before %c skips the final newline.
    if (std::sscanf(text.c_str(), "%d %d %d %d %d %c", &p.x, &p.y, &p.width, &p.height, &full,
                    &extra) != 5)
        return false;
    if (p.width < kMinWidth || p.height < kMinHeight || (full != 0 && full != 1)) return false;
    p.fullscreen = full == 1;
    // Written only after the checks, so refused text leaves the caller's value untouched.
    out = p;
    return true;
}

bool placeFitsDisplays(const WindowPlace& p, const std::vector<engine::Rect>& displays) {
    float widest = 0, tallest = 0;
    bool grabbable = false;
    for (const engine::Rect& d : displays) {
        widest = std::max(widest, d.size.width);
        tallest = std::max(tallest, d.size.height);
        const float left = std::max(float(p.x), d.minX());
        const float right = std::min(float(p.x + p.width), d.maxX());
        const float top = std::max(float(p.y), d.minY());
        const float bottom = std::min(float(p.y + std::min(p.height, kGrabBand)), d.maxY());
        // At least 40 units of the top band's width must show on one display. A window at x 1900
        // on a display ending at 1920 shows 20 and does not count.
        if (right - left >= kGrabBand && bottom > top) grabbable = true;
    }
    return grabbable && p.width <= widest && p.height <= tallest;
}

// A usable area of 600 by 1000 first gives 600 by 900; the width limit of 540 then makes it 540 by
// 810.
PixelSize initialWindowSize(PixelSize usable) {
    int height = static_cast<int>(std::lround(usable.height * kShare));
    int width = height * 2 / 3;
    int maxWidth = static_cast<int>(std::lround(usable.width * kShare));
    if (width > maxWidth) {
        width = maxWidth;
        height = width * 3 / 2;
    }
    // Both sides are replaced together, which keeps the 2:3 shape.
    if (width < kMinWidth || height < kMinHeight) return {kMinWidth, kMinHeight};
    return {width, height};
}

engine::Vec2 windowToView(engine::Vec2 p, PixelSize window, PixelSize drawable) {
    // A window without a size gets scale 1 instead of a division by zero.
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
