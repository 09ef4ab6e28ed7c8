#include "platform/web/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {
constexpr double kDesignWidth = 640;
constexpr double kDesignHeight = 960;
// Buffers past this are refused by some phones' WebGL; the picture is upscaled instead.
constexpr int kMaxBufferSide = 4096;
}  // namespace

Letterbox fitPortrait(double windowWidth, double windowHeight, double devicePixelRatio) {
    Letterbox box;
    windowWidth = std::max(0.0, windowWidth);
    windowHeight = std::max(0.0, windowHeight);
    double scale = std::min(windowWidth / kDesignWidth, windowHeight / kDesignHeight);
    box.cssWidth = kDesignWidth * scale;
    box.cssHeight = kDesignHeight * scale;
    box.cssX = (windowWidth - box.cssWidth) / 2;
    box.cssY = (windowHeight - box.cssHeight) / 2;

    double dpr = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
    double height = std::min(box.cssHeight * dpr, double(kMaxBufferSide));
    // Whole multiples of 3 in height keep the buffer exactly 2:3.
    int thirds = std::max(1, int(std::lround(height / 3)));
    box.pixelHeight = thirds * 3;
    box.pixelWidth = thirds * 2;
    return box;
}

ViewPoint toView(const Letterbox& box, double cssX, double cssY) {
    if (box.cssWidth <= 0 || box.cssHeight <= 0) return {0, 0};
    return {float(cssX * box.pixelWidth / box.cssWidth),
            float(cssY * box.pixelHeight / box.cssHeight)};
}

}  // namespace web
