#pragma once
// The largest rectangles of full-alpha pixels of a picture (what Texture::opaqueCores holds),
// from the count of such pixels running up from each row in each column: the
// picture's own scan feeds the counts row by row (runs(), row()), and each
// further rectangle, kept apart from those found, takes one more look
// (findApart).

#include <vector>

#include "engine/render/Image.h"

namespace engine {

class CoreFinder {
public:
    // Whole pixels, origin top-left.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The largest rectangle is sought with its bottom on every this many rows
    // only: a few rows of it may be missed, and loading stays cheap.
    static constexpr int kRowStep = 4;

    explicit CoreFinder(int width);
    // Full-alpha pixels running up to the current row, by column; set by the caller.
    int* runs() { return runs_.data(); }
    // Rectangles whose bottom row is `y`.
    void row(int y);
    // The largest rectangle so far, as found.
    const Box& found() const { return core_; }
    // Seeks afresh the largest rectangle that keeps out of `taken`.
    void findApart(const Image& image, const std::vector<Box>& taken);
    // The largest, shrunk where it does not meet the picture's rim, so a filter
    // anywhere inside reads only its pixels (at the rim the edge clamps); empty
    // when too small to be worth a cover.
    Box core(int width, int height) const;

private:
    struct Column {
        int start = 0, run = 0;
    };
    std::vector<int> runs_;
    std::vector<Column> stack_;
    long best_ = 0;
    Box core_;
};

}  // namespace engine
