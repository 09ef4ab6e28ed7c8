// The make-up room: table, tools, the 15 shades, 10 lenses and 10 earring pairs.
// Colour pictures are drawn in make-up screen points through the placement the
// game gives them, so they cover exactly the girl's cheeks and lips.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "girl.h"
#include "jobs.h"
#include "picture_job.h"

namespace ag {
namespace {

// Fills one number into a path pattern. The pattern must hold exactly one %d, and the result is
// cut at 127 characters, which is far longer than any path built here.
std::string num(const char* fmt, int n) {
    char p[128];
    std::snprintf(p, sizeof p, fmt, n);
    return p;
}

// Draws a brush standing on its handle in an 80 by 260 picture, y up, bristles at the top. The
// parts overlap (handle 6 to 156, ferrule 150 to 190, bristles 186 to 254) so that no gap shows at
// the joints, and later parts cover the ends of earlier ones.
void brushShape(Canvas& c, RGBA tip, bool loaded) {
    cairo_t* cr = c.cr();
    // Rough outline of the whole brush, used for the shadow alone. It is laid down in one go
    // before any part is painted, so no part throws a shadow on its neighbour; the ellipse merely
    // stands in for the curved bristles.
    auto whole = [](cairo_t* k) {
        roundRect(k, 28, 6, 24, 150, 12);
        roundRect(k, 22, 150, 36, 40, 6);
        ellipse(k, 40, 214, 30, 40);
    };
    softShadow(c, whole, 3, -3, 6, {0.3, 0.1, 0.3, 0.3});
    roundRect(cr, 28, 6, 24, 150, 12);
    fillV(cr, 6, 156, darker(pal::lilac, 0.15), lighter(pal::lilac, 0.3));
    gloss(cr, 36, 100, 5, 50, 0.6);
    roundRect(cr, 22, 150, 36, 40, 6);
    fillV(cr, 150, 190, hex(0xC9A24A), hex(0xFFE9A8));
    cairo_move_to(cr, 18, 186);
    cairo_curve_to(cr, 6, 220, 20, 252, 40, 254);
    cairo_curve_to(cr, 60, 252, 74, 220, 62, 186);
    cairo_close_path(cr);
    fillV(cr, 186, 254, hex(0xF3D9C4), hex(0xFFF3E8));
    // A loaded brush gets a coat of colour over the upper bristles. Its lower edge bows upwards:
    // the curve starts and ends at 214 with control points at 222, so its middle lies at 220.
    if (loaded) {
        cairo_move_to(cr, 14, 214);
        cairo_curve_to(cr, 14, 240, 26, 254, 40, 254);
        cairo_curve_to(cr, 54, 254, 66, 240, 66, 214);
        cairo_curve_to(cr, 50, 222, 30, 222, 14, 214);
        cairo_close_path(cr);
        fillV(cr, 214, 254, tip, lighter(tip, 0.35));
    }
}

// Draws a lipstick in a 64 by 200 picture. The case and gold band are common to both forms; above
// the band comes either a closed cap tinted with the shade or the bare slanted bullet. Both reach
// up to 194, so the one shadow outline serves either form.
void lipstickShape(Canvas& c, RGBA col, bool capped) {
    cairo_t* cr = c.cr();
    auto whole = [](cairo_t* k) {
        roundRect(k, 10, 6, 44, 110, 8);
        roundRect(k, 16, 110, 32, 84, 6);
    };
    softShadow(c, whole, 3, -3, 6, {0.3, 0.1, 0.3, 0.3});
    roundRect(cr, 10, 6, 44, 110, 8);
    fillV(cr, 6, 116, darker(pal::plum, 0.1), lighter(pal::plum, 0.35));
    gloss(cr, 22, 70, 6, 36, 0.6);
    // The band spans 104 to 122 and hides the case's top edge at 116. The cap (from 118) and the
    // bullet (from 120) are painted after it and start inside it, so neither appears to float.
    roundRect(cr, 12, 104, 40, 18, 4);
    fillV(cr, 104, 122, hex(0xC9A24A), hex(0xFFE9A8));
    if (capped) {
        roundRect(cr, 12, 118, 40, 76, 8);
        fillV(cr, 118, 194, darker(col, 0.1), lighter(col, 0.3));
        gloss(cr, 24, 160, 6, 26, 0.6);
        return;
    }
    cairo_move_to(cr, 18, 120);
    cairo_line_to(cr, 18, 168);
    // The slanted tip: the left side stops at 168 while the right side climbs to 194.
    cairo_line_to(cr, 46, 194);
    cairo_line_to(cr, 46, 120);
    cairo_close_path(cr);
    fillV(cr, 120, 194, darker(col, 0.1), lighter(col, 0.3));
    gloss(cr, 26, 150, 4, 18, 0.6);
}

// Strip items are centred a few points above the table's lower edge while the
// strip shows only the table's front band, so each choice is a tall picture
// with its badge in the upper part, where the band shows it whole.
constexpr int kGridW = 90, kGridH = 180;
// With a radius of 40 the badge fills 90 to 170, which is the upper half of the picture less a
// margin of 10 at the top.
constexpr double kBadgeY = 130;  // y up: 40 points above the centre

// Draws one choice for the strip: kind 0 is blush, 1 is lipstick, and any other value gives a
// lens. The helpers work around the badge centre, so moving kBadgeY moves the whole drawing.
void swatch(Canvas& c, RGBA col, int kind) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2.0, cy = kBadgeY;
    badge(c, cx, cy, 40, pal::white);
    // This disc is only a path so far. Each branch must fill it before starting its own shapes:
    // blush fills it with the shade itself, while the other two fill it with a pale ground and
    // draw on top.
    ellipse(cr, cx, cy, 29, 29);
    if (kind == 0)
        fillRadial(cr, cx - 8, cy + 8, 40, lighter(col, 0.45), col);  // blush pan
    else if (kind == 1) {                                             // lipstick bullet
        setColor(cr, lighter(col, 0.8));
        cairo_fill(cr);
        cairo_move_to(cr, cx - 12, cy - 24);
        cairo_line_to(cr, cx - 12, cy + 10);
        // The bullet's highest corner is 12 across and 26 up from the centre, about 28.6 away, so
        // it just stays inside the disc of radius 29.
        cairo_line_to(cr, cx + 12, cy + 26);
        cairo_line_to(cr, cx + 12, cy - 24);
        cairo_close_path(cr);
        fillV(cr, cy - 24, cy + 26, darker(col, 0.1), lighter(col, 0.3));
    } else {  // lens in its case
        setColor(cr, hex(0xEAF6FF));
        cairo_fill(cr);
        ellipse(cr, cx, cy, 20, 20);
        fillRadial(cr, cx, cy - 6, 24, lighter(col, 0.45), darker(col, 0.2));
        ellipse(cr, cx, cy, 8, 8);
        setColor(cr, hex(0x2A1830));
        cairo_fill(cr);
        ellipse(cr, cx + 6, cy + 7, 5, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    gloss(cr, cx - 8, cy + 14, 16, 7, 0.6);
}

// One earring hanging from a lobe at (x, y) in make-up points; ten designs.
void earring(cairo_t* cr, double x, double y, int n) {
    RGBA col = pal::gem(n);
    cairo_new_path(cr);
    ellipse(cr, x, y, 7, 7);
    setColor(cr, pal::gold);
    cairo_fill(cr);
    // Five pendant forms, each used twice: n 1 to 5 hang on a short drop of 30, n 6 to 10 repeat
    // the forms on a drop of 44 with their own gem colours. For example, n = 7 gives kind 1, a
    // star, on the long drop.
    int kind = (n - 1) % 5;
    double drop = 30 + (n > 5 ? 14 : 0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - drop);
    setColor(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The pendant's centre lies 18 below the end of the wire. The oval reaches 20 up from there
    // and the hoop 24, so both overlap the wire and look attached.
    double cy = y - drop - 18;
    if (kind == 0)
        heartPath(cr, x, cy, 18);
    else if (kind == 1)
        starPath(cr, x, cy, 22, 10, 5);
    else if (kind == 2)
        ellipse(cr, x, cy, 14, 20);
    else if (kind == 3)
        flowerPath(cr, x, cy, 24, 5);
    else {
        cairo_new_path(cr);
        // The hoop is stroked in gold at once, which clears its path; only the bead added next
        // receives the gem colour. The hoop's lowest point is cy + 4 - 20 = cy - 16, exactly where
        // the bead is centred.
        cairo_arc(cr, x, cy + 4, 20, 0, 2 * M_PI);
        setColor(cr, pal::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        ellipse(cr, x, cy - 16, 8, 8);
    }
    // The last argument keeps the path alive after the fill, because the white outline stroked
    // below follows the same shape.
    fillRadial(cr, x - 5, cy + 6, 26, lighter(col, 0.6), darker(col, 0.1), true);
    setColor(cr, pal::white, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    gloss(cr, x - 5, cy + 6, 7, 5, 0.8);
}

}  // namespace

// Registers the room's pictures as drawing jobs. The paths and number ranges have to agree with
// the make-up entries of the manifest. Drawings made inside the loops capture their colour, number
// or position by value, so they do not depend on loop variables that are gone later.
void addMakeupJobs(Jobs& j) {
    using namespace girl;
    // Vanity room; it must cover the whole screen (the make-up layers show black elsewhere).
    pic(j, "makeup scene/bg.png", 640, 960, [](Canvas& c) {
        room(c, hex(0xFFD3E8), hex(0xFFF0F7), hex(0xF2C0DC), 200, 2);
        cairo_t* cr = c.cr();
        for (int s = 0; s < 2; ++s) {
            double x = s ? 560 : 80;
            roundRect(cr, x - 50, 560, 100, 300, 50);
            setColor(cr, pal::white, 0.35);
            cairo_fill(cr);
            mirror(c, x, 760, 40, 60);
        }
    });
    // The table: tools rest on its top, the choice strip runs along its front.
    pic(j, "makeup scene/table.png", 640, 230, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 0, 0, 640, 222, 30); }, 0, 6, 12,
                   {0.3, 0.1, 0.3, 0.3});
        roundRect(cr, 0, 0, 640, 222, 30);
        fillV(cr, 0, 222, hex(0xFFE2F0), hex(0xFFFFFF));
        roundRect(cr, 0, 0, 640, 120, 24);
        fillV(cr, 0, 120, hex(0xF59AC7), hex(0xFFC4E0));
        // Scalloped trim over the seam between table top and front band. The ellipses are 32 wide
        // at steps of 32.5; the first starts at x = 0 and the last, centred on 633.5, runs off the
        // right edge, so the trim spans the full width.
        for (int i = 0; i < 20; ++i) {
            ellipse(cr, 16 + i * 32.5, 120, 16, 10);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
    });
    pic(j, "makeup scene/buttons/lense/lense.png", 210, 110, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 10, 10, 190, 80, 40); }, 0, -4, 8,
                   {0.3, 0.1, 0.3, 0.35});
        roundRect(cr, 10, 10, 190, 80, 40);
        fillV(cr, 10, 90, darker(pal::sky, 0.1), lighter(pal::sky, 0.4));
        for (int s = 0; s < 2; ++s) {
            ellipse(cr, 60 + s * 90, 50, 30, 30);
            setColor(cr, pal::white);
            cairo_fill(cr);
            ellipse(cr, 60 + s * 90, 50, 20, 20);
            fillRadial(cr, 60 + s * 90, 44, 24, lighter(pal::lens(1 + s * 4), 0.5),
                       pal::lens(1 + s * 4));
        }
        gloss(cr, 100, 78, 70, 8, 0.6);
    });
    pic(j, "makeup scene/buttons/cheekshades/brush.png", 80, 260,
        [](Canvas& c) { brushShape(c, pal::white, false); });
    pic(j, "makeup scene/buttons/cheekshades/shadow.png", 120, 36, [](Canvas& c) {
        fillRadial(c.cr(), 60, 18, 60, {0.35, 0.1, 0.3, 0.4}, {0.35, 0.1, 0.3, 0});
        ellipse(c.cr(), 60, 18, 58, 16);
    });
    pic(j, "makeup scene/buttons/lips/shadow.png", 100, 32, [](Canvas& c) {
        fillRadial(c.cr(), 50, 16, 50, {0.35, 0.1, 0.3, 0.4}, {0.35, 0.1, 0.3, 0});
        ellipse(c.cr(), 50, 16, 48, 14);
    });
    // Blush compact with six little pans.
    pic(j, "makeup scene/buttons/cheekshades/tool.png", 220, 130, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 10, 10, 200, 110, 30); }, 0, -4, 8,
                   {0.3, 0.1, 0.3, 0.35});
        roundRect(cr, 10, 10, 200, 110, 30);
        fillV(cr, 10, 120, darker(pal::pink, 0.1), lighter(pal::pink, 0.4));
        for (int i = 0; i < 6; ++i) {
            // Three pans to a row, two rows, showing every second shade from 1 to 11. For i = 4
            // the pan sits at (110, 86) and shows shade 9.
            double x = 50 + (i % 3) * 60, y = 44 + (i / 3) * 42;
            ellipse(cr, x, y, 22, 16);
            fillRadial(cr, x - 5, y + 4, 24, lighter(pal::shade(i * 2 + 1), 0.4),
                       pal::shade(i * 2 + 1));
        }
    });
    pic(j, "makeup scene/buttons/lips/tool.png", 200, 140, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { heartPath(k, 100, 66, 56); }, 0, -4, 8,
                   {0.3, 0.1, 0.3, 0.35});
        heartPath(cr, 100, 66, 56);
        fillV(cr, 10, 130, darker(pal::lilac, 0.1), lighter(pal::lilac, 0.4));
        for (int i = 0; i < 5; ++i) {
            // The dots zigzag between heights 72 and 86 and sample shades 2, 5, 8, 11 and 14.
            double x = 62 + i * 19, y = 72 + ((i % 2) ? 14 : 0);
            ellipse(cr, x, y, 9, 9);
            setColor(cr, pal::shade(i * 3 + 2));
            cairo_fill(cr);
        }
        gloss(cr, 80, 98, 26, 10, 0.7);
    });
    pic(j, "makeup scene/buttons/lips/lipstick.png", 64, 200,
        [](Canvas& c) { lipstickShape(c, pal::pink, true); });
    pic(j, "makeup scene/buttons/lips/cap.png", 90, 50, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 6, 8, 78, 36, 10); }, 0, -3, 6,
                   {0.3, 0.1, 0.3, 0.35});
        roundRect(cr, 6, 8, 78, 36, 10);
        fillV(cr, 8, 44, darker(pal::plum, 0.1), lighter(pal::plum, 0.35));
        gloss(cr, 40, 36, 30, 5, 0.6);
    });
    pic(j, "makeup scene/buttons/ear rings/earRings.png", 220, 150, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 10, 10, 200, 100, 24); }, 0, -4, 8,
                   {0.3, 0.1, 0.3, 0.35});
        roundRect(cr, 10, 10, 200, 100, 24);
        fillV(cr, 10, 110, darker(pal::mint, 0.1), lighter(pal::mint, 0.4));
        roundRect(cr, 22, 22, 176, 76, 16);
        setColor(cr, hex(0xFFF4FA));
        cairo_fill(cr);
        c.local();
        cairo_translate(cr, 0, 0);
        // Designs 1, 3 and 5 all have the short drop. The lowest piece, the bead of design 5, ends
        // at 96 - 30 - 18 - 16 - 8 = 24, just above the tray's lower edge at 22; the long drop
        // would hang out of the tray.
        for (int i = 0; i < 3; ++i) earring(cr, 60 + i * 50, 96, 1 + i * 2);
        // Open lid.
        roundRect(cr, 14, 112, 192, 34, 16);
        fillV(cr, 112, 146, darker(pal::mint, 0.05), lighter(pal::mint, 0.45));
    });

    for (int n = 1; n <= 15; ++n) {
        RGBA col = pal::shade(n);
        // Blush for both cheeks, drawn where the game lays it: (315, 400.56335) at scale 0.7.
        pic(j, num("makeup scene/cheekshades/%d.png", n), 480, 220, [col](Canvas& c) {
            // After this call drawing is in screen points, not picture points. The first two
            // values repeat the picture's size and must change with it; at scale 0.7 the picture
            // covers 336 by 154 points of the screen.
            c.screen({480, 220, 315, 400.56335, 0, 0.7});
            cheekBlush(c.cr(), col, 0.6);
        });
        pic(j, num("makeup scene/cheekshades/grid/%d.png", n), kGridW, kGridH,
            [col](Canvas& c) { swatch(c, col, 0); });
        pic(j, num("makeup scene/cheekshades/brushes/%d.png", n), 80, 260,
            [col](Canvas& c) { brushShape(c, col, true); });
        // Lip colour at the place the game puts shade n (scale 0.8).
        double ly = n <= 2 ? 352.32385 : n <= 5 ? 350.70416 : 343.94348;
        // Shades 3 to 5 also sit one point further left. So n = 4 is drawn for (318, 350.70416)
        // and n = 9 for (319, 343.94348); a change to either rule shifts the colour off the lips.
        double lx = (n >= 3 && n <= 5) ? 318 : 319;
        pic(j, num("makeup scene/lips/%d.png", n), 160, 100, [col, lx, ly](Canvas& c) {
            c.screen({160, 100, lx, ly, 0, 0.8});
            lips(c.cr(), col);
        });
        pic(j, num("makeup scene/lips/grid/%d.png", n), kGridW, kGridH,
            [col](Canvas& c) { swatch(c, col, 1); });
        pic(j, num("makeup scene/lips/lipsticks/%d.png", n), 64, 200,
            [col](Canvas& c) { lipstickShape(c, col, false); });
    }
    for (int n = 1; n <= 10; ++n) {
        RGBA col = pal::lens(n);
        pic(j, num("makeup scene/lense/%d.png", n), 220, 70, [col](Canvas& c) {
            c.screen({220, 70, 316, 512.95776});
            // The irises are drawn around the same point the picture is centred on, so these
            // coordinates must stay equal to those in the placement above.
            irises(c.cr(), col, 316, 512.95776);
        });
        pic(j, num("makeup scene/lense/grid/%d.png", n), kGridW, kGridH,
            [col](Canvas& c) { swatch(c, col, 2); });
        // A pair hanging from both lobes; shown at (319, 385.35193), scale 0.75.
        pic(j, num("makeup scene/ear rings/%d.png", n), 520, 180, [n](Canvas& c) {
            c.screen({520, 180, 319, 385.35193, 0, 0.75});
            for (int s = -1; s <= 1; s += 2) earring(c.cr(), kLobeCx + s * kLobeDx, kLobeY, n);
        });
        pic(j, num("makeup scene/ear rings/grid/%d.png", n), kGridW, kGridH, [n](Canvas& c) {
            badge(c, 45, kBadgeY, 40, pal::white);
            cairo_t* cr = c.cr();
            cairo_save(cr);
            // Read from the last call back: the pair is laid out around (45, 45), shrunk to 0.6
            // and moved to the badge centre. The left lobe (22, 88) lands at (31.2, 155.8), well
            // inside the badge. Without the save and restore around it the scale would stay on the
            // canvas.
            cairo_translate(cr, 45, kBadgeY);
            cairo_scale(cr, 0.6, 0.6);
            cairo_translate(cr, -45, -45);
            earring(cr, 22, 88, n);
            earring(cr, 68, 88, n);
            cairo_restore(cr);
        });
    }
}

}  // namespace ag
