#include "engine/render/CoreFinder.h"

#include <algorithm>

namespace engine {

namespace {

// Below this many picture pixels a cover hides too little to pay for cutting
// the quads drawn before it.
constexpr long kCoreWorth = 1024;

}  // namespace

CoreFinder::CoreFinder(int width) : runs_(size_t(width), 0), stack_(size_t(width) + 1) {}

void CoreFinder::row(int y) {
    const int w = int(runs_.size());
    int top = 0;  // stack_[0 .. top): columns of rising runs
    for (int x = 0; x <= w; ++x) {
        const int h = x < w ? runs_[size_t(x)] : 0;
        int start = x;
        while (top > 0 && stack_[size_t(top - 1)].run >= h) {
            const Column c = stack_[size_t(--top)];
            const long area = long(c.run) * (x - c.start);
            if (area > best_) {
                best_ = area;
                core_ = Box{c.start, y - c.run + 1, x - c.start, c.run};
            }
            start = c.start;
        }
        if (h > 0) stack_[size_t(top++)] = Column{start, h};
    }
}

void CoreFinder::findApart(const Image& image, const std::vector<Box>& taken) {
    std::fill(runs_.begin(), runs_.end(), 0);
    best_ = 0;
    core_ = Box{};
    const int width = image.width;
    int* runs = runs_.data();
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* alpha = &image.rgba[size_t(y) * width * 4 + 3];
        bool any = false;
        for (int x = 0; x < width; ++x) {
            const bool full = alpha[size_t(x) * 4] == 255;
            runs[x] = full ? runs[x] + 1 : 0;
            any = any || full;
        }
        for (const Box& t : taken)
            if (y >= t.y && y < t.y + t.h) std::fill(runs + t.x, runs + t.x + t.w, 0);
        if (any && (y % kRowStep == kRowStep - 1 || y == image.height - 1)) row(y);
    }
}

CoreFinder::Box CoreFinder::core(int width, int height) const {
    const Box& c = core_;
    if (c.w <= 0 || c.h <= 0) return {};
    int x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    if (x0 > 0) ++x0;
    if (y0 > 0) ++y0;
    if (x1 < width) --x1;
    if (y1 < height) --y1;
    if (x1 <= x0 || y1 <= y0 || long(x1 - x0) * (y1 - y0) < kCoreWorth) return {};
    return Box{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
