/*
 * Paints buttons, panels, backdrops and hair ornaments as stacks of cairo shapes, each layer
 * covering part of the one before, so the order of the fills is what makes rims, shadows and
 * highlights. The y axis points up: shadows are offset by negative y, gradients run from a darker
 * bottom to a lighter top, and gloss sits above the centre. Larger pieces are built from smaller
 * ones, such as a claw clip that carries a gem, which in turn ends with a sparkle. The drawing
 * functions share the canvas's one cairo context. Clips, dashes, mirroring and the clear operator
 * are undone before returning, but source colour and line width are left changed, so callers set
 * their own.
 */
#include "art.h"

#include <cmath>

namespace ag {

void badge(Canvas& c, double cx, double cy, double r, RGBA col) {
    cairo_t* cr = c.cr();
    softShadow(c, [=](cairo_t* k) { ellipse(k, cx, cy, r, r); }, 0, -r * 0.08, r * 0.18,
               {0.35, 0.1, 0.3, 0.35});
    ellipse(cr, cx, cy, r, r);
    setColor(cr, pal::white);
    cairo_fill(cr);
    // The coloured disc stops at 0.88 of the radius, and the uncovered part of the white disc is
    // the rim: for r = 50 the body reaches 44 and the rim is 6 wide. The gradient still spans the
    // full radius, so its extreme shades fall just outside the body.
    ellipse(cr, cx, cy, r * 0.88, r * 0.88);
    fillV(cr, cy - r, cy + r, darker(col, 0.12), lighter(col, 0.35));
    // The fill has used up the path, so the ellipse is laid again for the outline.
    ellipse(cr, cx, cy, r * 0.88, r * 0.88);
    setColor(cr, darker(col, 0.25), 0.5);
    cairo_set_line_width(cr, r * 0.04);
    cairo_stroke(cr);
    gloss(cr, cx - r * 0.2, cy + r * 0.45, r * 0.55, r * 0.3, 0.6);
}

void pill(Canvas& c, double x, double y, double w, double h, RGBA col) {
    cairo_t* cr = c.cr();
    softShadow(c, [=](cairo_t* k) { roundRect(k, x, y, w, h, h / 2); }, 0, -h * 0.08, h * 0.18,
               {0.35, 0.1, 0.3, 0.35});
    roundRect(cr, x, y, w, h, h / 2);
    setColor(cr, pal::white);
    cairo_fill(cr);
    // The inset is a tenth of the height on every side, and the inner radius is half the inner
    // height, which keeps the two outlines parallel round the ends. With h = 50 the rim is 5, the
    // body 40 high and its radius 20, that is 25 - 5.
    double m = h * 0.1;
    roundRect(cr, x + m, y + m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
    fillV(cr, y, y + h, darker(col, 0.1), lighter(col, 0.35));
    gloss(cr, x + w * 0.4, y + h * 0.72, w * 0.36, h * 0.18, 0.6);
}

// Insets are fixed at 8 for the body and 18 for the stitching, whatever the size, so w and h must
// exceed 36. The corner radii shrink with them: the default 36 gives 30 and 24, and a radius of 12
// or less leaves the stitching no rounding.
void panel(Canvas& c, double x, double y, double w, double h, RGBA col, double radius) {
    cairo_t* cr = c.cr();
    softShadow(c, [=](cairo_t* k) { roundRect(k, x, y, w, h, radius); }, 0, -8, 16,
               {0.35, 0.1, 0.3, 0.35});
    roundRect(cr, x, y, w, h, radius);
    setColor(cr, pal::white);
    cairo_fill(cr);
    roundRect(cr, x + 8, y + 8, w - 16, h - 16, radius - 6);
    fillV(cr, y, y + h, col, lighter(col, 0.55));
    // Dotted stitching just inside the rim.
    roundRect(cr, x + 18, y + 18, w - 36, h - 36, radius - 12);
    double dash[2] = {0.1, 14};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 5);
    setColor(cr, pal::white, 0.8);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset later outlines on the same
    // canvas would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void arrowGlyph(cairo_t* cr, double cx, double cy, double s, RGBA col) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.6, cy);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.22);
    cairo_line_to(cr, cx - s * 0.55, cy - s * 0.22);
    cairo_close_path(cr);
    cairo_set_line_width(cr, s * 0.16);
    setColor(cr, darker(col, 0.35), 0.35);
    // The stroke is centred on the outline and the fill then covers its inner half, so with an
    // opaque colour only the outer half stays as a faint edge. For s = 50 the line is 8 wide and 4
    // of it shows.
    cairo_stroke_preserve(cr);
    setColor(cr, col);
    cairo_fill(cr);
}

void backArrowGlyph(cairo_t* cr, double width, double cx, double cy, double s, RGBA col) {
    cairo_save(cr);
    // Together these two steps send x to width - x. With width 104 and cx 54, the arrow's centre
    // lands at x = 50. The order matters: scaling first would move the drawing off the canvas.
    cairo_translate(cr, width, 0);
    cairo_scale(cr, -1, 1);
    arrowGlyph(cr, cx, cy, s, col);
    cairo_restore(cr);
}

void sparkleGlyph(cairo_t* cr, double cx, double cy, double s, RGBA col) {
    starPath(cr, cx, cy, s, s * 0.22, 4);
    setColor(cr, col);
    cairo_fill(cr);
}

// Pattern 0 is stripes, 1 hearts, 2 dots, 3 stars and 4 flowers; other values leave the wall
// plain. The wall is painted over the whole canvas first, and the floor then covers everything
// below floorY.
void room(Canvas& c, RGBA top, RGBA bottom, RGBA floor, double floorY, int pattern) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_rectangle(cr, 0, 0, W, H);
    fillV(cr, floorY, H, bottom, top);
    // Wallpaper: soft stripes, hearts, dots, stars or flowers.
    cairo_save(cr);
    // The clip keeps motifs and stripes, which may overshoot, on the wall. It has to be lifted
    // before the skirting, whose lower part lies below floorY.
    cairo_rectangle(cr, 0, floorY, W, H - floorY);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.22);
    if (pattern == 0)
        for (double x = -20; x < W; x += 64) {
            cairo_rectangle(cr, x, floorY, 26, H);
            cairo_fill(cr);
        }
    for (int row = 0; row * 90 < H; ++row)
        for (int col = 0; col * 90 < W + 90; ++col) {
            // Motifs sit on a grid of 90, with odd rows moved half a step right so that they fall
            // between those of the row below. In row 1, column 0, x is 45 + 20 = 65 and y is
            // floorY + 130.
            double x = col * 90 + (row % 2) * 45 + 20, y = floorY + 40 + row * 90;
            if (pattern == 1)
                heartPath(cr, x, y, 11);
            else if (pattern == 2)
                ellipse(cr, x, y, 9, 9);
            else if (pattern == 3)
                starPath(cr, x, y, 13, 6, 5);
            else if (pattern == 4)
                flowerPath(cr, x, y, 16, 5);
            else
                continue;
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // Skirting and floor.
    cairo_rectangle(cr, 0, 0, W, floorY);
    fillV(cr, 0, floorY, darker(floor, 0.12), floor);
    // The skirting straddles the join of wall and floor: with floorY 110 it runs from y 104 to
    // 120.
    cairo_rectangle(cr, 0, floorY - 6, W, 16);
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
    // Floorboard joints all lean the same way, each moving 40 to the right on its way up to the
    // skirting's lower edge. Starting at -40 brings a line to the left corner of the floor as
    // well.
    for (double x = -40; x < W + 40; x += 80) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, floorY - 6);
    }
    setColor(cr, pal::white, 0.12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void mirror(Canvas& c, double cx, double cy, double rx, double ry) {
    cairo_t* cr = c.cr();
    softShadow(c, [=](cairo_t* k) { ellipse(k, cx, cy, rx + 18, ry + 18); }, 0, -10, 20,
               {0.3, 0.1, 0.3, 0.35});
    // Three nested ovals make the frame: gold to 18 beyond the glass, a pale ring to 6 beyond it,
    // then the glass. The gold therefore shows 12 wide and the pale ring 6, at any mirror size.
    ellipse(cr, cx, cy, rx + 18, ry + 18);
    fillV(cr, cy - ry, cy + ry, hex(0xE8A93A), hex(0xFFE58A));
    ellipse(cr, cx, cy, rx + 6, ry + 6);
    setColor(cr, hex(0xFFF3C4));
    cairo_fill(cr);
    ellipse(cr, cx, cy, rx, ry);
    fillV(cr, cy - ry, cy + ry, hex(0xBFE6FF), hex(0xEAF7FF));
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.5);
    // Two slanting streaks of light, each 0.45 rx wide and the second moved by 0.35 rx. They are
    // filled one by one, so the 0.1 rx they share gets half-white twice and looks brighter, about
    // 75 percent white.
    for (int i = 0; i < 2; ++i) {
        double o = i * rx * 0.35;
        cairo_move_to(cr, cx - rx + o, cy - ry * 0.1);
        cairo_line_to(cr, cx - rx * 0.55 + o, cy - ry * 0.1);
        cairo_line_to(cr, cx + rx * 0.2 + o, cy + ry);
        cairo_line_to(cr, cx - rx * 0.25 + o, cy + ry);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void gemShape(Canvas& c, double cx, double cy, double r, RGBA col, int cut) {
    cairo_t* cr = c.cr();
    // The outline is kept as a function because shadow, glow, body and facet clip each need the
    // same path afresh. Cut 0 is a shallow eight-pointed star, 1 a heart, 2 a five-pointed star, 3
    // a diamond, and the rest a six-petalled flower, of which only cut 4 gets a yellow centre.
    PathFn p;
    if (cut == 0)
        p = [=](cairo_t* k) { starPath(k, cx, cy, r, r * 0.86, 8, 90); };
    else if (cut == 1)
        p = [=](cairo_t* k) { heartPath(k, cx, cy - r * 0.1, r * 0.8); };
    else if (cut == 2)
        p = [=](cairo_t* k) { starPath(k, cx, cy, r, r * 0.5, 5); };
    else if (cut == 3)
        p = [=](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, cx, cy + r);
            cairo_line_to(k, cx + r * 0.75, cy);
            cairo_line_to(k, cx, cy - r);
            cairo_line_to(k, cx - r * 0.75, cy);
            cairo_close_path(k);
        };
    else
        p = [=](cairo_t* k) { flowerPath(k, cx, cy, r, 6); };
    softShadow(c, p, 0, -r * 0.1, r * 0.2, {0.3, 0.1, 0.3, 0.35});
    glow(c, p, r * 0.3, lighter(col, 0.5));
    p(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, r * 0.16);
    // The path is kept so that the body fills the same outline and hides the inner half of the
    // white line, leaving a rim of 0.08 r.
    cairo_stroke_preserve(cr);
    fillRadial(cr, cx - r * 0.25, cy + r * 0.3, r * 1.2, lighter(col, 0.65), darker(col, 0.1));
    // Facets.
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.28);
    // A light wedge to the upper left and a dark one to the lower right, matching the off-centre
    // light of the body. Their outer corners lie beyond the gem, which is why the clip is needed.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_line_to(cr, cx - r * 0.2, cy + r);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, darker(col, 0.3), 0.22);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx + r, cy - r * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    if (cut == 4) {
        ellipse(cr, cx, cy, r * 0.3, r * 0.3);
        setColor(cr, pal::sunny);
        cairo_fill(cr);
    }
    gloss(cr, cx - r * 0.3, cy + r * 0.35, r * 0.35, r * 0.22, 0.85);
    sparkleGlyph(cr, cx + r * 0.45, cy + r * 0.5, r * 0.28, pal::white);
}

void bow(Canvas& c, double cx, double cy, double s, RGBA col) {
    cairo_t* cr = c.cr();
    // Two closed loops, mirror images about cx, that both start and end at the knot. The same path
    // serves the shadow and the fill.
    auto wings = [=](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, cx, cy);
        cairo_curve_to(k, cx - s * 0.6, cy + s * 0.75, cx - s * 1.15, cy + s * 0.4, cx - s * 1.0,
                       cy - s * 0.05);
        cairo_curve_to(k, cx - s * 0.95, cy - s * 0.5, cx - s * 0.5, cy - s * 0.55, cx, cy);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        cairo_move_to(k, cx, cy);
        cairo_curve_to(k, cx + s * 0.6, cy + s * 0.75, cx + s * 1.15, cy + s * 0.4, cx + s * 1.0,
                       cy - s * 0.05);
        cairo_curve_to(k, cx + s * 0.95, cy - s * 0.5, cx + s * 0.5, cy - s * 0.55, cx, cy);
        cairo_close_path(k);
    };
    softShadow(c, wings, 0, -s * 0.08, s * 0.15, {0.3, 0.1, 0.3, 0.3});
    // Tails.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        // The tails go on before the wings, so their upper ends vanish under the wings and knot.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + sgn * s * 0.55, cy - s * 0.9);
        cairo_line_to(cr, cx + sgn * s * 0.25, cy - s * 0.8);
        cairo_close_path(cr);
        setColor(cr, darker(col, 0.12));
        cairo_fill(cr);
    }
    wings(cr);
    fillV(cr, cy - s * 0.5, cy + s * 0.7, darker(col, 0.1), lighter(col, 0.4));
    ellipse(cr, cx, cy, s * 0.26, s * 0.3);
    fillV(cr, cy - s * 0.3, cy + s * 0.3, darker(col, 0.15), lighter(col, 0.3));
    gloss(cr, cx - s * 0.55, cy + s * 0.25, s * 0.25, s * 0.12, 0.7);
    gloss(cr, cx + s * 0.45, cy + s * 0.25, s * 0.25, s * 0.12, 0.7);
}

void clawClip(Canvas& c, double cx, double cy, double s, RGBA col, int kind) {
    cairo_t* cr = c.cr();
    if (kind == 0) {  // scrunchie: a puffy ring
        softShadow(c, [=](cairo_t* k) { ellipse(k, cx, cy, s, s * 0.8); }, 0, -s * 0.1, s * 0.2,
                   {0.3, 0.1, 0.3, 0.3});
        // Twelve overlapping puffs, 30 degrees apart on an oval, each lit from a point nearer the
        // middle and slightly higher.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            ellipse(cr, cx + std::cos(a) * s * 0.7, cy + std::sin(a) * s * 0.56, s * 0.34, s * 0.3);
            fillRadial(cr, cx + std::cos(a) * s * 0.6, cy + std::sin(a) * s * 0.5 + s * 0.1,
                       s * 0.45, lighter(col, 0.5), darker(col, 0.08));
        }
        ellipse(cr, cx, cy, s * 0.35, s * 0.26);
        setColor(cr, {0, 0, 0, 0});
        // The clear operator makes the hole transparent, shadow included, and also erases whatever
        // was already on the canvas there. The oval just fits inside the puffs: at the top their
        // inner edge is at 0.56 s - 0.3 s = 0.26 s, its own half height. Normal painting must be
        // restored afterwards, or later shapes would erase instead of draw.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    if (kind == 1) {
        bow(c, cx, cy, s, col);
        return;
    }
    // Claw clip: rounded comb-like shell with a flower.
    auto shell = [=](cairo_t* k) { roundRect(k, cx - s, cy - s * 0.45, 2 * s, s * 0.9, s * 0.45); };
    softShadow(c, shell, 0, -s * 0.1, s * 0.2, {0.3, 0.1, 0.3, 0.3});
    // Seven teeth, 0.27 s apart. Each is 0.6 s long, but its top 0.2 s lies behind the shell drawn
    // next, so 0.4 s sticks out below.
    for (int i = -3; i <= 3; ++i) {
        roundRect(cr, cx + i * s * 0.27 - s * 0.08, cy - s * 0.85, s * 0.16, s * 0.6, s * 0.08);
        setColor(cr, darker(col, 0.15));
        cairo_fill(cr);
    }
    shell(cr);
    fillV(cr, cy - s * 0.45, cy + s * 0.45, darker(col, 0.1), lighter(col, 0.45));
    gloss(cr, cx - s * 0.2, cy + s * 0.2, s * 0.7, s * 0.15, 0.7);
    if (kind == 2)
        gemShape(c, cx, cy, s * 0.38, pal::white, 4);
    else if (kind == 3)
        gemShape(c, cx, cy, s * 0.38, pal::sunny, 2);
    else
        gemShape(c, cx, cy, s * 0.38, pal::pink, 1);
}

// The comb: grip on the left, teeth pointing right; the teeth ends line up at
// x = 162 so the tip point (160, 106.76) sits on them.
void comb(Canvas& c) {
    cairo_t* cr = c.cr();
    RGBA col = pal::lilac;
    // Grip, spine and teeth form one path so that the comb casts a single shadow, with no darker
    // patches where the parts overlap. The coordinates are fixed, so the comb cannot be moved or
    // scaled by arguments.
    auto body = [](cairo_t* k) {
        roundRect(k, 8, 44, 100, 40, 20);
        roundRect(k, 96, 52, 26, 84, 12);
        for (int i = 0; i < 7; ++i) roundRect(k, 110, 58 + i * 11.5, 53, 7, 3.5);
    };
    softShadow(c, body, 2, -4, 8, {0.3, 0.1, 0.3, 0.35});
    // Teeth are 7 high and 11.5 apart; the fifth, i = 4, covers y 104 to 111 and so holds the
    // tip's height. They begin at x 110, under the spine that reaches 122, and the grip in turn
    // covers the spine's left edge.
    for (int i = 0; i < 7; ++i) {
        roundRect(cr, 110, 58 + i * 11.5, 53, 7, 3.5);
        fillV(cr, 58 + i * 11.5, 65 + i * 11.5, darker(col, 0.1), lighter(col, 0.4));
    }
    roundRect(cr, 96, 52, 26, 84, 12);
    fillV(cr, 52, 136, darker(col, 0.15), lighter(col, 0.3));
    roundRect(cr, 8, 44, 100, 40, 20);
    fillV(cr, 44, 84, darker(pal::pink, 0.1), lighter(pal::pink, 0.35));
    gloss(cr, 50, 72, 38, 7, 0.7);
    // The three hearts gather in one path and are filled together.
    for (int i = 0; i < 3; ++i) heartPath(cr, 32 + i * 22, 62, 6);
    setColor(cr, pal::white, 0.85);
    cairo_fill(cr);
}

void hairpin(Canvas& c, double cx, double cy, double s, RGBA flower) {
    cairo_t* cr = c.cr();
    // Two bars of 5 s with a gap of 2 s between them. Their right ends differ in length, but both
    // finish beneath the flower.
    auto legs = [=](cairo_t* k) {
        roundRect(k, cx - 30 * s, cy - 2 * s, 58 * s, 5 * s, 2.5 * s);
        roundRect(k, cx - 30 * s, cy - 9 * s, 54 * s, 5 * s, 2.5 * s);
    };
    softShadow(c, legs, 0, -2 * s, 3 * s, {0.3, 0.1, 0.3, 0.4});
    legs(cr);
    fillV(cr, cy - 9 * s, cy + 3 * s, hex(0xB08BD8), hex(0xE8DAFF));
    // The flower's shadow is separate and comes after the legs, so that it falls on them.
    softShadow(c, [=](cairo_t* k) { flowerPath(k, cx + 22 * s, cy, 15 * s, 5); }, 0, -2 * s, 3 * s,
               {0.3, 0.1, 0.3, 0.4});
    flowerPath(cr, cx + 22 * s, cy, 15 * s, 5);
    fillRadial(cr, cx + 20 * s, cy + 3 * s, 15 * s, lighter(flower, 0.6), flower);
    ellipse(cr, cx + 22 * s, cy, 4.5 * s, 4.5 * s);
    setColor(cr, pal::sunny);
    cairo_fill(cr);
}

}  // namespace ag
