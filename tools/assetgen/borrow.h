// A picture stored as a palette over another picture's indices (the engine's
// BorrowedPalette): the same drawing in another colouring, such as girl 1's hair
// over the twins', costs a palette instead of a picture.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "quantise.h"

namespace ag {

// A stored palette picture's indices and colours, as its file holds them;
// nothing for any other picture.
std::optional<Paletted> readPaletted(const std::vector<uint8_t>& png, int& w, int& h);

// For each of the base's colours, what `rgba` (straight alpha, the size of the
// base) shows where the base shows that colour: the mean of those pixels, their
// colours weighted by alpha, so an edge pixel half see-through counts half.
std::vector<Colour> paletteOver(const Paletted& base, const std::vector<uint8_t>& rgba);

}  // namespace ag
