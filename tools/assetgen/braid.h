// Hair seen from behind and plaits drawn along a path. Each braid picture of a
// sequence is the previous one with one more crossing, on a canvas fixed per sprite.
#pragma once
#include <vector>

#include "gfx.h"

namespace ag::braid {

struct Path {
    std::vector<Pt> pts;  // dense polyline, top (root) first
    double length = 0;
    Pt at(double s, Pt* dir = nullptr) const;
};
Path smooth(const std::vector<Pt>& control, int perSegment = 24);
Path lerp(const Path& a, const Path& b, double t);  // both resampled to the same count

struct Style {
    double width;        // across the braid
    int crossings;       // steps to the finished braid
    double tuft = 0.14;  // share of the path left as the loose tip once tied
    bool tie = true;
};
// Draws the braid after `step` crossings (0 = three loose strands); `finished`
// adds the band and the tuft.
void draw(cairo_t* cr, const Path& p, const Style& st, double step, bool finished);

// The back of the styling girl's hair: 1 messy, 2 brushed, 3 parted, 4-5 sides
// combed in, 6 gathered into a tail at y 265 (where the long braid starts).
void backHair(cairo_t* cr, int stage);
void backBody(cairo_t* cr);
// While one lives, this thread draws hair, and the back of the styling girl's
// body, in girl `girl`'s colours (the twins', girl 2's, otherwise).
class HairOf {
public:
    explicit HairOf(int girl);
    ~HairOf();
    HairOf(const HairOf&) = delete;
    HairOf& operator=(const HairOf&) = delete;

private:
    int before_;
};
// The hair colour drawn now: dark (shade < 0), middle (0) or light (shade > 0).
RGBA hairColour(int shade);
// Applies a sprite's own-picture-to-screen placement to the current matrix.
void intoSprite(cairo_t* cr, const Frame& f);

}  // namespace ag::braid
