/*
 * Draws the girls' portraits in separate layers: body, face, eyes, lips and hair, all in one y-up
 * coordinate space whose middle line is x = 320. The functions keep no state of their own; they
 * line up through shared position constants and take their colours from the palette by girl
 * number. The face has real holes where the eyes are, so the whites and irises belong underneath
 * it, while closed lids go on top. Body, then face, then hair is the order in which the overlaps
 * work. Each painted shape ends in a fill or stroke that clears the path, and the next one relies
 * on that.
 */
#include "girl.h"

#include <cmath>

#include "palette.h"

namespace ag::girl {

namespace {
// Runs from the crown at y = 702 down one side to the chin at 298 and back up the other. The
// control points mirror about x = 320, for example 486 and 154, so change them in pairs.
void headPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 320, 702);
    cairo_curve_to(cr, 430, 702, 488, 620, 486, 520);
    cairo_curve_to(cr, 484, 420, 430, 300, 320, 298);
    cairo_curve_to(cr, 210, 300, 156, 420, 154, 520);
    cairo_curve_to(cr, 152, 620, 210, 702, 320, 702);
    cairo_close_path(cr);
}
// Only appends the outline, so that face() can cut it out of the head. The same slightly uneven
// shape serves both eyes and is not mirrored.
void eyeOpening(cairo_t* cr, double cx, double cy) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 42, cy + 2);
    cairo_curve_to(cr, cx - 30, cy + 34, cx + 30, cy + 36, cx + 43, cy + 6);
    cairo_curve_to(cr, cx + 34, cy - 26, cx - 30, cy - 28, cx - 42, cy + 2);
    cairo_close_path(cr);
}
}  // namespace

namespace {
// Declared early because the public functions below come before its definition.
void drawBody(cairo_t* cr, int n, bool full, double cutY, bool leftArm);
}

void body(cairo_t* cr, int n, bool full) {
    // The cut height is not used for a full body, so -60 matters only when full is false: the
    // skirt then ends at -60 and the arms at -80.
    drawBody(cr, n, full, -60, true);
}

void bodyCut(cairo_t* cr, int n, double cutY, bool leftArm) {
    // With leftArm false the arm on the left of the picture is left out, which makes room for one
    // posed with leftUpperArm.
    drawBody(cr, n, false, cutY, leftArm);
}

// Draws a tapered strip from the shoulder to a chosen elbow. Its top end is meant to be hidden by
// the sleeve, so it has to go down before the body. The elbow must differ from the shoulder point,
// or the length is zero and the division fails.
void leftUpperArm(cairo_t* cr, int n, double elbowX, double elbowY) {
    pal::Girl g = pal::girl(n);
    const double sx = 125, sy = 200;  // under the left sleeve
    double dx = elbowX - sx, dy = elbowY - sy, len = std::hypot(dx, dy);
    // A vector across the arm. For an elbow straight below at (125, 100) it is (34, 0), giving a
    // width of 68 at the shoulder and 54.4 at the elbow.
    double nx = -dy / len * 34, ny = dx / len * 34;  // half the arm's width
    cairo_move_to(cr, sx + nx, sy + ny);
    cairo_line_to(cr, elbowX + nx * 0.8, elbowY + ny * 0.8);
    cairo_line_to(cr, elbowX - nx * 0.8, elbowY - ny * 0.8);
    cairo_line_to(cr, sx - nx, sy - ny);
    cairo_close_path(cr);
    fillV(cr, elbowY, sy, g.skinShade, g.skin);
    // Radius 28 just covers the elbow's half width of 27.2, rounding off the square end.
    ellipse(cr, elbowX, elbowY, 28, 28);
    setColor(cr, g.skinShade);
    cairo_fill(cr);
}

namespace {
void drawBody(cairo_t* cr, int n, bool full, double cutY, bool leftArm) {
    pal::Girl g = pal::girl(n);
    // Neck.
    cairo_rectangle(cr, 280, 230, 80, 120);
    // Darker at the top, unlike the limbs, which puts shade under the chin. The neck reaches y =
    // 350, above the chin at 298, so the face overlaps it without a gap.
    fillV(cr, 230, 350, g.skin, g.skinShade);
    // Arms behind the dress, hands resting by the skirt.
    for (int s = leftArm ? -1 : 1; s <= 1; s += 2) {
        // Cut arms run 20 past the dress's cut line, so they do not stop short of it. Full arms
        // stop at -430, where a hand is added.
        double end = full ? -430 : cutY - 20;
        cairo_move_to(cr, 320 + s * 210, 220);
        cairo_curve_to(cr, 320 + s * 275, 120, 320 + s * 275, -150, 320 + s * 262, end);
        cairo_line_to(cr, 320 + s * 172, end);
        cairo_curve_to(cr, 320 + s * 180, -100, 320 + s * 160, 100, 320 + s * 140, 170);
        cairo_close_path(cr);
        fillV(cr, end, 220, g.skinShade, g.skin);
        if (full) {
            // 217 is midway between the arm's two edges at 172 and 262, so the hand is centred on
            // the wrist.
            ellipse(cr, 320 + s * 217, end - 20, 56, 62);
            setColor(cr, g.skin);
            cairo_fill(cr);
        }
    }
    if (full) {  // legs and shoes
        for (int s = -1; s <= 1; s += 2) {
            // The legs rise to -680, above the skirt's hem, and the skirt painted later hides
            // their tops.
            cairo_rectangle(cr, 320 + s * 72 - 50, -1180, 100, 500);
            fillV(cr, -1180, -680, g.skinShade, g.skin);
            ellipse(cr, 320 + s * 80, -1200, 88, 48);
            fillV(cr, -1242, -1158, darker(g.dress, 0.25), lighter(g.dress, 0.2));
            gloss(cr, 320 + s * 78 - 20, -1188, 30, 10, 0.6);
        }
    }
    // Dress: puffed sleeves, bodice and a flared skirt.
    RGBA d = g.dress, dl = g.dressLight;
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 320 + s * 190, 200, 80, 70);
        fillRadial(cr, 320 + s * 180, 230, 100, dl, d);
    }
    cairo_move_to(cr, 180, 250);
    cairo_curve_to(cr, 250, 290, 390, 290, 460, 250);
    cairo_line_to(cr, 430, full ? -300 : cutY);
    cairo_line_to(cr, 210, full ? -300 : cutY);
    cairo_close_path(cr);
    // The gradient always spans the full bodice, even when it is cut shorter, so a cut figure has
    // the same shades as a full one at the same height.
    fillV(cr, -300, 290, d, dl);
    // Collar.
    cairo_move_to(cr, 260, 268);
    cairo_curve_to(cr, 290, 215, 350, 215, 380, 268);
    cairo_curve_to(cr, 350, 250, 290, 250, 260, 268);
    setColor(cr, pal::white);
    cairo_fill(cr);
    // Hearts on the bodice, a different motif per girl.
    for (int i = 0; i < 3; ++i) {
        // Gives a shallow V at (270, 150), (320, 120) and (370, 150). Any n other than 1 or 2 gets
        // flowers.
        double x = 270 + i * 50, y = 150 - (i % 2) * 30;
        if (n == 1)
            starPath(cr, x, y, 16, 7, 5);
        else if (n == 2)
            heartPath(cr, x, y, 14);
        else
            flowerPath(cr, x, y, 20, 5);
        setColor(cr, pal::white, 0.75);
        cairo_fill(cr);
    }
    if (full) {
        // The skirt starts at -260 while the bodice runs on to -300, so the two overlap and no
        // background shows between them.
        cairo_move_to(cr, 210, -260);
        cairo_curve_to(cr, 160, -500, 80, -650, 40, -720);
        cairo_curve_to(cr, 200, -780, 440, -780, 600, -720);
        cairo_curve_to(cr, 560, -650, 480, -500, 430, -260);
        cairo_close_path(cr);
        fillV(cr, -780, -260, darker(d, 0.08), dl);
        // Frill.
        for (int i = 0; i < 12; ++i) ellipse(cr, 60 + i * 47, -735, 30, 22);
        // The twelve ellipses are 47 apart with a half width of 30, so they overlap, and one fill
        // merges them into a continuous frill.
        setColor(cr, pal::white);
        cairo_fill(cr);
        // The waistband covers y from -300 to -250 and so hides the overlap of bodice and skirt.
        roundRect(cr, 205, -300, 230, 50, 20);
        setColor(cr, pal::white, 0.9);
        cairo_fill(cr);
    }
}
}  // namespace

void face(cairo_t* cr, int n) {
    pal::Girl g = pal::girl(n);
    // Ears.
    for (int s = -1; s <= 1; s += 2) {
        // Ears come first because the head painted next covers their inner edges.
        ellipse(cr, kLobeCx + s * 160, 478, 36, 52);
        fillRadial(cr, kLobeCx + s * 160, 478, 52, g.skin, g.skinShade);
        ellipse(cr, kLobeCx + s * 162, 478, 16, 28);
        setColor(cr, g.skinShade, 0.7);
        cairo_fill(cr);
    }
    headPath(cr);
    for (int s = -1; s <= 1; s += 2) eyeOpening(cr, kEyeCx + s * kEyeDx, kEyeY);
    // With this rule the eye outlines inside the head count as holes, whatever their direction,
    // and layers beneath show through them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillRadial(cr, 320, 560, 260, lighter(g.skin, 0.18), g.skinShade);
    // Put back at once: under the even-odd rule, later shapes made of overlapping ellipses would
    // get holes where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Lashes over the top of each eye, brows, nose and a natural rosy glow.
    for (int s = -1; s <= 1; s += 2) {
        double cx = kEyeCx + s * kEyeDx;
        cairo_new_path(cr);
        // Follows the upper edge of the eye opening about 2 units higher, so the thick line covers
        // the cut edge.
        cairo_move_to(cr, cx - 44, kEyeY + 2);
        cairo_curve_to(cr, cx - 30, kEyeY + 36, cx + 30, kEyeY + 38, cx + 45, kEyeY + 6);
        setColor(cr, hex(0x3A2030));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        double ox = s > 0 ? 1 : -1;
        // Two short lashes at the outer corner, mirrored through ox. They reuse the dark colour
        // set for the lash line.
        cairo_move_to(cr, cx + ox * 40, kEyeY + 10);
        cairo_line_to(cr, cx + ox * 54, kEyeY + 22);
        cairo_move_to(cr, cx + ox * 33, kEyeY + 22);
        cairo_line_to(cr, cx + ox * 44, kEyeY + 36);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 34, kEyeY + 62);
        cairo_curve_to(cr, cx - 12, kEyeY + 76, cx + 14, kEyeY + 76, cx + 36, kEyeY + 64);
        setColor(cr, darker(g.hair, 0.1), 0.9);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 312, 440);
    cairo_curve_to(cr, 318, 432, 326, 432, 330, 440);
    setColor(cr, g.skinShade);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (n == 1)  // freckles make girl 1's face her own
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 4; ++i) {
                // Four freckles per cheek. For s = 1 the offsets from the cheek point are (80,
                // 20), (98, 17), (80, 28) and (98, 25); the i * 3 term keeps the rows from looking
                // like a grid.
                ellipse(cr, kCheekCx + s * (80 + (i % 2) * 18), kCheekY + 20 + (i / 2) * 14 - i * 3,
                        3.5, 3.5);
                setColor(cr, darker(g.skinShade, 0.15), 0.8);
                cairo_fill(cr);
            }
    // Applied last so that it tints the skin and freckles already there.
    cheekBlush(cr, hex(0xFF8FA8), 0.22);
}

// Only the colour's red, green and blue are used; its strength comes from alpha alone. At 0.22 the
// glow falls to 0.154 at 60 percent of the radius and then to nothing, a third stop that
// fillRadial does not offer.
void cheekBlush(cairo_t* cr, RGBA col, double alpha) {
    for (int s = -1; s <= 1; s += 2) {
        double cx = kCheekCx + s * kCheekDx;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, kCheekY, 0, cx, kCheekY, 46);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.6, col.r, col.g, col.b, alpha * 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, p);
        ellipse(cr, cx, kCheekY, 46, 38);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void eyeWhites(cairo_t* cr) {
    for (int s = -1; s <= 1; s += 2) {
        // Larger than the eye opening on every side, so no gap shows at the rim once the face lies
        // over it. The top is tinted slightly, like shade from the lid.
        ellipse(cr, kEyeCx + s * kEyeDx, kEyeY + 2, 48, 38);
        fillV(cr, kEyeY - 36, kEyeY + 40, hex(0xFFFFFF), hex(0xE8E4F4));
    }
}

// The point (cx, cy) is midway between the eyes, so moving it shifts both irises together and
// changes the gaze.
void irises(cairo_t* cr, RGBA col, double cx, double cy) {
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * kEyeDx;
        ellipse(cr, x, cy, 25, 27);
        // The light centre is 8 below the middle, so the lower part of the iris glows and the top
        // stays darker.
        fillRadial(cr, x, cy - 8, 30, lighter(col, 0.45), darker(col, 0.25));
        // The fill used up the path, so the same ellipse is built again for the rim.
        ellipse(cr, x, cy, 25, 27);
        setColor(cr, darker(col, 0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        ellipse(cr, x, cy, 11, 12);
        setColor(cr, hex(0x2A1830));
        cairo_fill(cr);
        // The highlight is on the same side in both eyes, as from a single light, and so is not
        // multiplied by s.
        ellipse(cr, x + 8, cy + 9, 7, 7);
        setColor(cr, pal::white);
        cairo_fill(cr);
        ellipse(cr, x - 8, cy - 9, 3.5, 3.5);
        setColor(cr, pal::white, 0.8);
        cairo_fill(cr);
    }
}

void closedEyes(cairo_t* cr, int n) {
    pal::Girl g = pal::girl(n);
    for (int s = -1; s <= 1; s += 2) {
        double cx = kEyeCx + s * kEyeDx;
        // The lid is wider and taller than the opening and hides whatever eye is drawn below it.
        // It therefore has to come after the face.
        ellipse(cr, cx, kEyeY + 2, 50, 40);
        fillRadial(cr, cx, kEyeY + 10, 50, lighter(g.skin, 0.1), g.skinShade);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 42, kEyeY + 2);
        // Both control points lie below the ends, so the lash line sags to about 13 below kEyeY,
        // where the three lashes begin.
        cairo_curve_to(cr, cx - 24, kEyeY - 18, cx + 24, kEyeY - 18, cx + 43, kEyeY + 4);
        setColor(cr, hex(0x3A2030));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx + i * 20, kEyeY - 12);
            cairo_line_to(cr, cx + i * 24, kEyeY - 26);
        }
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// Appends the outline without painting it, so a caller can fill it or use it in another way. The
// two upper curves meet in a dip at y + 15, which forms the bow.
void lipsShape(cairo_t* cr) {
    const double x = kLipX, y = kLipY;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 42, y + 4);
    cairo_curve_to(cr, x - 26, y + 24, x - 12, y + 24, x, y + 15);
    cairo_curve_to(cr, x + 12, y + 24, x + 26, y + 24, x + 42, y + 4);
    cairo_curve_to(cr, x + 26, y - 22, x - 26, y - 22, x - 42, y + 4);
    cairo_close_path(cr);
}

void lips(cairo_t* cr, RGBA col) {
    lipsShape(cr);
    fillV(cr, kLipY - 18, kLipY + 22, darker(col, 0.08), lighter(col, 0.2));
    // The line between the lips stops 6 units inside each corner, so its round ends do not stick
    // out of the shape.
    cairo_move_to(cr, kLipX - 36, kLipY + 5);
    cairo_curve_to(cr, kLipX - 12, kLipY - 2, kLipX + 12, kLipY - 2, kLipX + 36, kLipY + 5);
    setColor(cr, darker(col, 0.35), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    gloss(cr, kLipX + 8, kLipY - 8, 14, 5, 0.55);
}

// Front hair with the face left clear; each girl has her own style.
void hair(cairo_t* cr, int style) {
    // One number picks both the colours and the cut. Styles 1 and 2 return early, and any other
    // value falls through to the ponytail.
    pal::Girl g = pal::girl(style);
    RGBA hl = g.hairLight, hd = darker(g.hair, 0.25);
    // Closes over the shared dark and light tones; each caller gives its own y range so that every
    // piece runs through the whole gradient.
    auto fill = [&](double y0, double y1) { fillV(cr, y0, y1, hd, hl); };
    // Crown: a cap over the top of the head down to the brows.
    auto cap = [&]() {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 140, 520);
        cairo_curve_to(cr, 130, 700, 230, 780, 320, 780);
        cairo_curve_to(cr, 410, 780, 510, 700, 500, 520);
        // The lower edge climbs from the temples at y = 520 to about 640, which leaves the face
        // clear. The fringes drawn later cover this edge.
        cairo_curve_to(cr, 470, 600, 420, 610, 400, 640);
        cairo_curve_to(cr, 360, 600, 300, 610, 260, 648);
        cairo_curve_to(cr, 230, 610, 180, 600, 140, 520);
        cairo_close_path(cr);
    };
    if (style == 1) {
        // Big soft curls around the head down to the jaw.
        for (int s = -1; s <= 1; s += 2)
            for (int i = 0; i < 6; ++i) {
                double x = 320 + s * (168 + (i % 2) * 22), y = 640 - i * 60;
                ellipse(cr, x, y, 48, 44);
                // Each curl is filled on its own with a gradient of its own height, which keeps
                // the curls apart to the eye.
                fill(y - 44, y + 44);
            }
        // The crown's curls stop short of the make-up picture's top edge (793.7),
        // which would cut them off flat.
        for (int i = 0; i < 7; ++i) {
            double a = M_PI * (0.12 + i * 0.126);
            // The highest curl, i = 3, has its centre at about y = 740 and its top at 790, just
            // under the limit given above. Raising either 180 or 50 would go past it.
            ellipse(cr, 320 + std::cos(a) * 190, 560 + std::sin(a) * 180, 56, 50);
            fill(560, 790);
        }
        cap();
        fill(520, 780);
        for (int i = 0; i < 5; ++i) {  // curly fringe
            ellipse(cr, 200 + i * 60, 648 - (i % 2) * 10, 38, 30);
            fill(600, 680);
        }
        for (int i = 0; i < 8; ++i) {
            double a = M_PI * (0.1 + i * 0.11);
            // Arcs from 0.3 to 2.6 radians trace the upper side of a curl as a shine. Each is
            // stroked at once, otherwise cairo would join it to the next by a line.
            cairo_arc(cr, 320 + std::cos(a) * 170, 590 + std::sin(a) * 160, 18, 0.3, 2.6);
            setColor(cr, hl, 0.6);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        flowerPath(cr, 430, 690, 44, 5);
        fillRadial(cr, 425, 700, 44, lighter(pal::sunny, 0.5), pal::sunny);
        ellipse(cr, 430, 690, 12, 12);
        setColor(cr, pal::rose);
        cairo_fill(cr);
        return;
    }
    if (style == 2) {
        // Long straight hair falling over the shoulders.
        for (int s = -1; s <= 1; s += 2) {
            // These lengths reach down to about -190, over the dress, so the hair has to be
            // painted after the body.
            cairo_move_to(cr, 320 + s * 150, 640);
            cairo_curve_to(cr, 320 + s * 200, 500, 320 + s * 200, 200, 320 + s * 240, -150);
            cairo_curve_to(cr, 320 + s * 200, -190, 320 + s * 160, -160, 320 + s * 130, -120);
            cairo_curve_to(cr, 320 + s * 150, 150, 320 + s * 140, 400, 320 + s * 130, 560);
            cairo_close_path(cr);
            fill(-190, 640);
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, 320 + s * (150 + k * 22), 520);
                cairo_curve_to(cr, 320 + s * (170 + k * 20), 300, 320 + s * (170 + k * 20), 100,
                               320 + s * (190 + k * 14), -100);
            }
            setColor(cr, hl, 0.5);
            cairo_set_line_width(cr, 4);
            // All three strands go in one stroke, so their half-transparent colour does not build
            // up where they meet.
            cairo_stroke(cr);
        }
        // Painted after the side lengths so that the crown covers their upper ends.
        cap();
        fill(520, 780);
        // Side-parted fringe.
        cairo_move_to(cr, 150, 560);
        cairo_curve_to(cr, 190, 700, 300, 740, 420, 720);
        cairo_curve_to(cr, 360, 690, 300, 660, 230, 590);
        cairo_close_path(cr);
        fill(560, 740);
        // Headband.
        cairo_new_path(cr);
        // Covers about 50 to 130 degrees. With radius 196 and width 22 the band peaks between y =
        // 745 and 767, just inside the crown's top at 780.
        cairo_arc(cr, 320, 560, 196, 0.28 * M_PI, 0.72 * M_PI);
        setColor(cr, pal::pink);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        return;
    }
    // Style 3: the twin's side ponytail, swept over her right shoulder (screen left).
    cairo_move_to(cr, 190, 700);
    cairo_curve_to(cr, 60, 640, 40, 400, 90, 200);
    cairo_curve_to(cr, 120, 60, 60, -120, 20, -260);
    cairo_curve_to(cr, 140, -180, 210, 40, 190, 230);
    cairo_curve_to(cr, 176, 380, 170, 520, 200, 620);
    cairo_close_path(cr);
    fill(-260, 700);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 150 - k * 12, 620);
        cairo_curve_to(cr, 70 - k * 6, 420, 120 + k * 8, 200, 70 + k * 10, -150);
    }
    setColor(cr, hl, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cap();
    fill(520, 780);
    for (int s = -1; s <= 1; s += 2) {  // short side locks
        cairo_move_to(cr, 320 + s * 160, 600);
        cairo_curve_to(cr, 320 + s * 175, 520, 320 + s * 170, 460, 320 + s * 150, 400);
        cairo_curve_to(cr, 320 + s * 150, 470, 320 + s * 140, 540, 320 + s * 120, 600);
        cairo_close_path(cr);
        fill(400, 600);
    }
    // Straight fringe.
    cairo_move_to(cr, 160, 600);
    cairo_curve_to(cr, 200, 760, 440, 760, 480, 600);
    // Runs back from right to left in six scallops of 53, from x = 480 to 162; closing the path
    // bridges the last 2 units to 160. Changing the count or the step means changing the other.
    for (int i = 0; i < 6; ++i) {
        double x = 480 - i * 53;
        cairo_curve_to(cr, x - 10, 640, x - 43, 640, x - 53, 600);
    }
    cairo_close_path(cr);
    fill(600, 740);
    // Scrunchie at the ponytail.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        ellipse(cr, 150 + std::cos(a) * 26, 640 + std::sin(a) * 20, 20, 18);
        // Every lobe uses the same gradient centre, so the eight of them shade as one ring. It is
        // drawn last, to sit on top of the hair it gathers.
        fillRadial(cr, 150, 650, 40, lighter(pal::lilac, 0.5), pal::lilac);
    }
}

}  // namespace ag::girl
