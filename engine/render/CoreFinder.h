#pragma once
// The opaque cores of a picture (what Texture::opaqueCores holds): bands of
// rows, each a rectangle inside one run of pixels a filter reads only full
// alpha at, stacked so they follow a round or slanted shape to within a few
// pixels of its rim. Found from each row's runs of full alpha, so the
// picture's own scan only notes where those runs lie.

#include <cstdint>
#include <vector>

#include "engine/render/CoverBox.h"

namespace engine {

class CoreFinder {
public:
    // Runs of full alpha kept a row, the widest: more are thin slivers.
    static constexpr int kRunsPerRow = 4;

    // For a picture of `width` × `height` pixels.
    CoreFinder(int width, int height);
    // The picture's rows in turn (`width` RGBA pixels each), and whether the
    // row has any pixel of full alpha at all.
    void addRow(int y, const unsigned char* rgba, bool anyFull);
    // Up to `most` rectangles apart, largest first, where a filter anywhere
    // inside reads only pixels of full alpha (at the picture's rim the edge
    // clamps); none too small to be worth a cover.
    std::vector<CoverBox> cores(int most) const;

    // A run of pixels [x0, x1) of one row.
    struct Run {
        int x0 = 0, x1 = 0;
        int width() const { return x1 - x0; }
    };
    // Bands over rows of runs (`rows[y]`, each row's runs apart and in order):
    // runs of rows one below the other that meet form a chain, and each chain
    // is cut into the bands of rows that leave out the fewest points of its
    // runs, `penalty` points counted for each band, none holding fewer than
    // `worth` points. Apart, in row order.
    static std::vector<CoverBox> bands(const std::vector<std::vector<Run>>& rows, long penalty,
                                       long worth);

private:
    int width_, height_;
    std::vector<std::vector<Run>> full_;  // each row's widest runs of full alpha, in order
};

}  // namespace engine
