#pragma once
// The largest rectangles of full-alpha pixels of a picture (what
// Texture::opaqueCores holds), sought over blocks of pixels rather than pixels,
// so the picture's own scan only marks each block (a few rows of a rectangle's
// rim may be lost) and the search itself costs little at load.

#include <cstdint>
#include <vector>

#include "engine/render/CoverBox.h"

namespace engine {

class CoreFinder {
public:
    // Pixels a side of a block.
    static constexpr int kBlock = 8;

    // For a picture of `width` × `height` pixels.
    CoreFinder(int width, int height);
    // The picture's rows in turn (`width` RGBA pixels each), and whether the
    // row has any pixel of full alpha at all.
    void addRow(int y, const unsigned char* rgba, bool anyFull);
    // Up to `most` rectangles apart, largest first, each shrunk where it does
    // not meet the picture's rim so a filter anywhere inside reads only its
    // pixels (at the rim the edge clamps); none too small to be worth a cover,
    // and no more once those found hold most of the full blocks.
    std::vector<CoverBox> cores(int most) const;

private:
    int width_, height_, columns_, rows_;
    std::vector<uint8_t> row_;   // the block row being scanned: 1 while every pixel is full
    std::vector<uint8_t> grid_;  // rows_ × columns_
};

}  // namespace engine
