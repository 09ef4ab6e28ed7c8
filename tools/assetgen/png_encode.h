// PNG files written as small as their pixels allow: the colour type that holds
// them exactly (palette, RGB when opaque, RGBA), the row filters that deflate
// best, and deflate itself either at zlib's best or with zopfli's exhaustive search.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace ag {

enum class Deflate { Quick, Thorough };

using Colour = std::array<uint8_t, 4>;  // straight-alpha RGBA

// rgba: w * h straight-alpha pixels, rows top first.
std::vector<uint8_t> encodeTruecolour(const std::vector<uint8_t>& rgba, int w, int h,
                                      Deflate deflate);

// indices: w * h entries into `palette` (at most 256 colours).
std::vector<uint8_t> encodePalette(const std::vector<uint8_t>& indices,
                                   const std::vector<Colour>& palette, int w, int h,
                                   Deflate deflate);

}  // namespace ag
