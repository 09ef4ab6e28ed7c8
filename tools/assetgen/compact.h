// The pack's last stage for pictures: each drawn picture is stored as small as
// it can be without a visible change (as 256 colours where they keep it alike,
// losslessly otherwise), through a cache keyed by the drawn pixels, so a picture
// that did not change costs nothing to store again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "png_encode.h"

namespace ag {

struct CompactSettings {
    std::string pack;                     // the pack's root, which `drawn` mirrors
    std::string cache;                    // folder of stored results; empty: none
    std::string drawn;                    // folder for the pictures as drawn; empty: none
    Deflate deflate = Deflate::Thorough;  // zopfli; Quick is zlib's best
};

// Set once before any picture is written.
void setCompactSettings(const CompactSettings& settings);

// rgba: straight-alpha pixels, rows top first; `path` lies under the pack's root.
void writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

struct CompactStats {
    int palette = 0, exact = 0, truecolour = 0, cached = 0;
    double worstSsim = 1;  // of the quantised pictures stored this run
    std::string worstPath;
};
CompactStats compactStats();

}  // namespace ag
