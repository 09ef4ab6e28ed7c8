// How alike a stored picture is to the one that was drawn: the structural
// similarity (SSIM) of the two over the part that shows, colour taken with its
// coverage (premultiplied), so clear pixels of any colour count as alike.
#pragma once
#include <cstdint>
#include <vector>

namespace ag {

struct Likeness {
    double ssim = 1;         // mean over the visible windows, the least alike channel
    double worstWindow = 1;  // the least alike window of that channel
    int windows = 0;         // visible windows compared
};

// Two straight-alpha RGBA pictures of the same size, rows top first.
Likeness compareRgba(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h);

// What the asset pack holds a stored picture to against the drawn one.
constexpr double kSameLook = 0.99;

}  // namespace ag
