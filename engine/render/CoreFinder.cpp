#include "engine/render/CoreFinder.h"

#include <algorithm>

namespace engine {

namespace {

// Below this many picture pixels a cover hides too little to pay for cutting
// the quads drawn before it.
constexpr long kCoreWorth = 1024;
// Once the rectangles found hold this share of the full blocks, no more are sought.
constexpr double kEnough = 0.95;

struct Cells {
    int x = 0, y = 0, w = 0, h = 0;
    long area() const { return long(w) * h; }
};

// The largest rectangle of set cells (columns of rising runs on a stack).
Cells largest(const std::vector<uint8_t>& grid, int columns, int rows) {
    struct Column {
        int start = 0, run = 0;
    };
    std::vector<int> runs(size_t(columns), 0);
    std::vector<Column> stack(size_t(columns) + 1);
    Cells best;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = &grid[size_t(y) * columns];
        for (int x = 0; x < columns; ++x) runs[size_t(x)] = row[x] ? runs[size_t(x)] + 1 : 0;
        int top = 0;
        for (int x = 0; x <= columns; ++x) {
            const int h = x < columns ? runs[size_t(x)] : 0;
            int start = x;
            while (top > 0 && stack[size_t(top - 1)].run >= h) {
                const Column c = stack[size_t(--top)];
                const Cells found{c.start, y - c.run + 1, x - c.start, c.run};
                if (found.area() > best.area()) best = found;
                start = c.start;
            }
            if (h > 0) stack[size_t(top++)] = Column{start, h};
        }
    }
    return best;
}

}  // namespace

CoreFinder::CoreFinder(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + kBlock - 1) / kBlock),
      rows_((height + kBlock - 1) / kBlock),
      row_(size_t(columns_), 1),
      grid_(size_t(columns_) * size_t(rows_), 0) {}

void CoreFinder::addRow(int y, const unsigned char* rgba, bool anyFull) {
    if (!anyFull) {
        std::fill(row_.begin(), row_.end(), 0);
    } else {
        // A pass of its own over the alpha bytes, a block at a time: cheaper
        // than a mark in the picture's own scan.
        const unsigned char* a = rgba + 3;
        const int whole = width_ / kBlock;
        for (int b = 0; b < whole; ++b, a += 4 * kBlock) {
            unsigned all = 255;
            for (int i = 0; i < kBlock; ++i) all &= a[4 * i];
            row_[size_t(b)] &= uint8_t(all == 255);
        }
        for (int x = whole * kBlock; x < width_; ++x, a += 4)
            row_[size_t(whole)] &= uint8_t(*a == 255);
    }
    if (y % kBlock != kBlock - 1 && y != height_ - 1) return;
    std::copy(row_.begin(), row_.end(), grid_.begin() + long(y / kBlock) * columns_);
    std::fill(row_.begin(), row_.end(), 1);
}

std::vector<CoverBox> CoreFinder::cores(int most) const {
    std::vector<CoverBox> out;
    std::vector<uint8_t> grid = grid_;
    const long full = long(std::count(grid.begin(), grid.end(), 1));
    if (full * kBlock * kBlock < kCoreWorth) return out;
    long taken = 0;
    while (int(out.size()) < most && full > 0 && double(taken) < kEnough * double(full)) {
        const Cells c = largest(grid, columns_, rows_);
        if (c.area() == 0) break;
        int x0 = c.x * kBlock, y0 = c.y * kBlock;
        int x1 = std::min(width_, (c.x + c.w) * kBlock),
            y1 = std::min(height_, (c.y + c.h) * kBlock);
        if (x0 > 0) ++x0;
        if (y0 > 0) ++y0;
        if (x1 < width_) --x1;
        if (y1 < height_) --y1;
        if (x1 <= x0 || y1 <= y0 || long(x1 - x0) * (y1 - y0) < kCoreWorth) break;
        out.push_back(CoverBox{x0, y0, x1 - x0, y1 - y0});
        taken += c.area();
        for (int y = c.y; y < c.y + c.h; ++y)
            std::fill_n(grid.begin() + long(y) * columns_ + c.x, c.w, uint8_t(0));
    }
    return out;
}

}  // namespace engine
