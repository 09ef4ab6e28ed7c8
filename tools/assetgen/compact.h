// The pack's last stage for pictures: each drawn picture is stored as small as
// it can be without a visible change (as 256 colours where they keep it alike,
// losslessly otherwise), through a cache keyed by the drawn pixels, so a picture
// that did not change costs nothing to store again.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "png_encode.h"

namespace ag {

struct CompactSettings {
    std::string pack;                     // the pack's root, which `drawn` mirrors
    std::string cache;                    // folder of stored results; empty: none
    std::string drawn;                    // folder for the pictures as drawn; empty: none
    Deflate deflate = Deflate::Thorough;  // zopfli; Quick is zlib's best
    // Picture -> the picture whose stored indices it borrows where that keeps
    // its look (paths under the pack's root); each base is written by an
    // earlier job, whose end pictureJobEnded() reports.
    std::map<std::string, std::string> bases;
};

// Set once before any picture is written.
void setCompactSettings(const CompactSettings& settings);

// rgba: straight-alpha pixels, rows top first; `path` lies under the pack's root.
// A picture with a base waits for the base to be stored, then is stored as a
// palette over the base's indices (BorrowedPalette) when that is alike to its
// drawing as a quantised picture must be, whole otherwise.
void writePicture(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);
// The job that writes `path` (relative to the pack's root) has ended, whether
// or not it wrote the picture: pictures waiting for it as their base go on.
void pictureJobEnded(const std::string& path);

struct CompactStats {
    int palette = 0, exact = 0, truecolour = 0, cached = 0;
    int borrowing = 0, notBorrowing = 0;  // pictures with a base: over it, stored whole
    double worstSsim = 1;                 // of the quantised and borrowing pictures stored this run
    std::string worstPath;
};
CompactStats compactStats();

}  // namespace ag
