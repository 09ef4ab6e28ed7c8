#pragma once
// PNG encoding for pictures the game saves while it plays (the hand-off
// snapshot), made for speed over size: zlib's fastest level, with each row
// filtered by its left neighbour ("sub"), which costs one subtraction a byte
// and turns the long runs of clear and flat pixels these pictures are made of
// into runs of zeros. 8-bit RGBA, no interlacing, no extra chunks.

#include <vector>

namespace engine {

// Appends the PNG of the `width` × `height` pixels `rgba` (first row = top) to
// `out`; false (and `out` as it was) when there are no such pixels or zlib fails.
bool encodePng(int width, int height, const std::vector<unsigned char>& rgba,
               std::vector<unsigned char>& out);

}  // namespace engine
