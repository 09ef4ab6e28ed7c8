// Shared building blocks of the pack's look: buttons, panels, backgrounds and
// the hair and girl drawing used by several families.
#pragma once
#include <string>
#include <vector>

#include "gfx.h"
#include "palette.h"

namespace ag {

// A round candy button: soft shadow, gradient body, white rim and gloss.
void badge(Canvas& c, double cx, double cy, double r, RGBA col);
void pill(Canvas& c, double x, double y, double w, double h, RGBA col);
void panel(Canvas& c, double x, double y, double w, double h, RGBA col, double radius = 36);
// Arrow glyph pointing right, centred at (cx, cy).
void arrowGlyph(cairo_t* cr, double cx, double cy, double s, RGBA col);
// The same arrow pointing left: drawn mirrored across a canvas `width` wide, so
// (cx, cy) is where the right-pointing one would sit.
void backArrowGlyph(cairo_t* cr, double width, double cx, double cy, double s, RGBA col);
void sparkleGlyph(cairo_t* cr, double cx, double cy, double s, RGBA col);
// A wall with a soft pattern and a floor, covering w x h.
void room(Canvas& c, RGBA wallTop, RGBA wallBottom, RGBA floor, double floorY, int pattern);
// A framed oval mirror on the wall.
void mirror(Canvas& c, double cx, double cy, double rx, double ry);
// A gem with facets and gloss; a claw clip; a bow.
void gemShape(Canvas& c, double cx, double cy, double r, RGBA col, int cut);
void clawClip(Canvas& c, double cx, double cy, double s, RGBA col, int kind);
void bow(Canvas& c, double cx, double cy, double s, RGBA col);
void comb(Canvas& c);
// A bobby pin with a flower, centred at (cx, cy); s = 1 is 80 x 40.
void hairpin(Canvas& c, double cx, double cy, double s, RGBA flower);

}  // namespace ag
