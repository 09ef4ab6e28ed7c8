// A picture as at most 256 colours: exactly when it has no more, or the closest
// 256 that libimagequant finds, dithered, for the caller to judge.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "png_encode.h"

namespace ag {

struct Paletted {
    std::vector<uint8_t> indices;  // one per pixel, rows top first
    std::vector<Colour> palette;
    std::vector<uint8_t> rgba() const;  // the pixels it stands for
};

// Nothing when the picture has more than 256 colours.
std::optional<Paletted> exactPalette(const std::vector<uint8_t>& rgba, int w, int h);

// Nothing when the quantiser fails.
std::optional<Paletted> quantised(const std::vector<uint8_t>& rgba, int w, int h);

}  // namespace ag
