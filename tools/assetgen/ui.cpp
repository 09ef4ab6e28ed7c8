// Screens' backgrounds, buttons, titles, the styling tools and decorations.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "jobs.h"
#include "picture_job.h"

namespace ag {
namespace {

// Draws one line of lettering in the middle of the canvas, in layers from the back: shadow, wide
// white edge, rose letters, sparkles. The size falls in steps of 2 until the text and half its
// size fit the width less 20. On a 420 wide canvas at size 86 the text may measure up to 357, as
// 43 is kept for the outline. The loop ends at 10, so a very long text can still run over.
void title(Canvas& c, const std::string& s, double size) {
    cairo_t* cr = c.cr();
    // Shrink to fit, leaving room for the outline.
    while (size > 10 && textWidth(cr, s, size) + size * 0.5 > c.w() - 20) size -= 2;
    double cx = c.w() / 2.0, cy = c.h() / 2.0;
    softShadow(c,
               [&](cairo_t* k) { text(k, s, cx, cy - 6, size, pal::plum, pal::plum, size * 0.32); },
               0, 0, 10, {0.35, 0.1, 0.3, 0.45});
    // White first and wider (0.3 of the size), then rose with 0.12 over it; the other way round
    // the white would cover the rose edge.
    text(cr, s, cx, cy, size, pal::white, pal::white, size * 0.3);
    text(cr, s, cx, cy, size, pal::rose, hex(0xFF9FCB), size * 0.12);
    // Four sparkles evenly from 30 to w - 30, at 30, 150, 270 and 390 on a 420 wide canvas, in
    // turn above and below the letters.
    for (int i = 0; i < 4; ++i)
        sparkleGlyph(cr, 30 + i * (c.w() - 60) / 3.0, cy + ((i % 2) ? -1 : 1) * size * 0.62, 12,
                     pal::sunny);
}

// Draws a sagging wire with 11 bulbs hanging from it. The wire is a cubic curve, and the bulbs are
// placed by working out the same curve by hand, so its control points stand in two places and must
// be changed together.
void lightsGarland(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    double W = c.w(), H = c.h();
    cairo_move_to(cr, 0, H - 20);
    cairo_curve_to(cr, W * 0.3, H * 0.2, W * 0.7, H * 0.2, W, H - 20);
    setColor(cr, pal::plum, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const RGBA cols[4] = {pal::pink, pal::sunny, pal::sky, pal::mint};
    for (int i = 0; i < 11; ++i) {
        // Taken from the middle of each eleventh, so t runs from 0.045 to 0.955 and no bulb is
        // centred on the canvas edge.
        double t = (i + 0.5) / 11, u = 1 - t;
        // The curve starts at x 0, so the u * u * u term is left out here but not in y. The sixth
        // bulb has t 0.5: on 600 x 190 it comes to x 300, y 71, the lowest point of the wire.
        double x = 3 * u * u * t * W * 0.3 + 3 * u * t * t * W * 0.7 + t * t * t * W;
        double y = u * u * u * (H - 20) + 3 * u * u * t * H * 0.2 + 3 * u * t * t * H * 0.2 +
                   t * t * t * (H - 20);
        RGBA col = cols[i % 4];
        // The glow goes down before its bulb, or it would wash over the glass.
        if (on)
            glow(
                c, [=](cairo_t* k) { ellipse(k, x, y - 16, 16, 18); }, 16, lighter(col, 0.3));
        ellipse(cr, x, y - 16, 9, 12);
        fillRadial(cr, x - 3, y - 12, 14, lighter(col, on ? 0.8 : 0.2),
                   on ? col : darker(col, 0.3));
        // The cap runs from y - 6 to y + 2, over both the top of the bulb and the wire, and so
        // hides the joint.
        roundRect(cr, x - 5, y - 6, 10, 8, 2);
        setColor(cr, pal::plum, 0.7);
        cairo_fill(cr);
    }
}

// A frame of bulbs around an oval; the middle stays clear for the mirror behind.
void mirrorLights(Canvas& c, bool on) {
    // Bulb positions do not depend on `on`, so the lit and unlit pictures can replace each other
    // without a bulb moving. The inset of 22 keeps the 11 wide bulbs and their rims inside the
    // canvas; on 280 x 400 it gives radii of 118 and 178.
    cairo_t* cr = c.cr();
    double cx = c.w() / 2.0, cy = c.h() / 2.0, rx = c.w() / 2.0 - 22, ry = c.h() / 2.0 - 22;
    for (int i = 0; i < 16; ++i) {
        // Starts at the top of the oval and steps by 22.5 degrees.
        double a = i * 2 * M_PI / 16 + M_PI / 2;
        double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        if (on)
            glow(
                c, [=](cairo_t* k) { ellipse(k, x, y, 18, 18); }, 18, hex(0xFFF1A8, 0.95));
        ellipse(cr, x, y, 11, 11);
        fillRadial(cr, x - 3, y + 3, 13, on ? pal::white : hex(0xF3E6D0),
                   on ? hex(0xFFE066) : hex(0xC9B79A));
        ellipse(cr, x, y, 11, 11);
        setColor(cr, hex(0xE0A830));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Draws a white symbol on a coloured badge. n must be 1 to 6, as it indexes cols directly, and a
// number above 5 takes the jewel branch. The cairo_save before the branches needs exactly one
// restore on each way out: the branches that return early do their own, the others share the one
// at the end.
void railIcon(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    double cx = c.w() / 2.0, cy = c.h() / 2.0;
    const RGBA cols[6] = {pal::lilac, pal::sky, pal::mint, pal::pink, pal::peach, pal::sunny};
    badge(c, cx, cy, 44, cols[n - 1]);
    cairo_save(cr);
    if (n == 1) {  // comb
        // Transforms apply to a point in reverse order: up by 40, scaled by 0.45, then moved. On a
        // 100 x 100 canvas the point (8, 44) becomes (8, 84), then (3.6, 37.8), and lands at
        // (13.6, 47.8).
        cairo_translate(cr, cx - 40, cy - 40);
        cairo_scale(cr, 0.45, 0.45);
        cairo_translate(cr, 0, 40);
        roundRect(cr, 8, 44, 100, 40, 20);
        roundRect(cr, 96, 52, 26, 84, 12);
        // Teeth 7 thick every 11.5, so 4.5 stays open between them. They run from 58 to 134,
        // within the back of the comb at 52 to 136.
        for (int i = 0; i < 7; ++i) roundRect(cr, 110, 58 + i * 11.5, 53, 7, 3.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    } else if (n == 2) {  // spray bottle
        roundRect(cr, cx - 14, cy - 28, 28, 40, 8);
        roundRect(cr, cx - 8, cy + 12, 16, 12, 3);
        roundRect(cr, cx - 2, cy + 22, 20, 6, 3);
        setColor(cr, pal::white);
        cairo_fill(cr);
        // Three drops moving away from the nozzle and fanning out: 7 below, level with and 7 above
        // cy + 24.
        for (int i = 0; i < 3; ++i) ellipse(cr, cx + 26 + i * 6, cy + 24 + (i - 1) * 7, 2.5, 2.5);
        cairo_fill(cr);
    } else if (n == 3) {  // clip
        // Restored before the helper is called, since the return skips the restore at the end.
        cairo_restore(cr);
        bow(c, cx, cy, 26, pal::white);
        return;
    } else if (n == 4) {  // hairpin
        cairo_translate(cr, cx, cy);
        // Moved to the centre first and then turned, so the pin tilts by 0.6 radians (about 34
        // degrees) about the middle of the badge.
        cairo_rotate(cr, 0.6);
        roundRect(cr, -30, -4, 60, 8, 4);
        roundRect(cr, -30, 6, 52, 7, 3.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        flowerPath(cr, 24, 2, 16, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        ellipse(cr, 24, 2, 4, 4);
        setColor(cr, pal::rose);
        cairo_fill(cr);
    } else if (n == 5) {  // catcher
        cairo_restore(cr);
        clawClip(c, cx, cy + 4, 24, pal::white, 2);
        return;
    } else {  // jewel
        cairo_restore(cr);
        gemShape(c, cx, cy, 24, pal::white, 0);
        return;
    }
    cairo_restore(cr);
}

}  // namespace

void addUiJobs(Jobs& j) {
    // Title screen: a pink bedroom with a vanity mirror behind the girl (mirror lights at (500,
    // 652)).
    pic(j, "main Scene/bg.png", 640, 960, [](Canvas& c) {
        room(c, hex(0xFFD6EC), hex(0xFFEAF4), hex(0xE9B7E0), 150, 1);
        mirror(c, 500.56, 652.22, 112, 176);
    });
    pic(j, "main Scene/text.png", 420, 170, [](Canvas& c) { title(c, "Tressoria", 86); });
    // Canvases leave room for the whole soft shadow: a shadow cut by the canvas edge
    // shows on screen as a faint box around the button.
    pic(j, "main Scene/play.png", 172, 124, [](Canvas& c) {
        // The pill spans 17 to 155 of 172 across and 18 to 102 of 124 upwards; the rest is room
        // for its shadow.
        pill(c, 17, 18, 138, 84, pal::mint);
        text(c.cr(), "Play", 86, 62, 36, pal::white, darker(pal::mint, 0.4), 6);
    });
    pic(j, "main Scene/More-Games.png", 100, 100, [](Canvas& c) {
        badge(c, 50, 50, 38, pal::sky);
        // Two by two squares of 14 with gaps of 4, from 34 to 66, so the group is centred on 50.
        for (int i = 0; i < 4; ++i) {
            roundRect(c.cr(), 34 + (i % 2) * 18, 34 + (i / 2) * 18, 14, 14, 4);
            setColor(c.cr(), pal::white);
            cairo_fill(c.cr());
        }
    });
    pic(j, "main Scene/Rate-Us.png", 100, 100, [](Canvas& c) {
        badge(c, 50, 50, 38, pal::sunny);
        starPath(c.cr(), 50, 49, 22, 10, 5);
        setColor(c.cr(), pal::white);
        cairo_fill(c.cr());
    });
    pic(j, "main Scene/lights.png", 600, 190, [](Canvas& c) { lightsGarland(c, true); });
    pic(j, "main Scene/mirrotLightOn.png", 280, 400, [](Canvas& c) { mirrorLights(c, true); });
    pic(j, "main Scene/mirrotLightOff.png", 280, 400, [](Canvas& c) { mirrorLights(c, false); });

    // Loading: five themed rooms and five bar fills.
    const RGBA themes[5][2] = {{hex(0xFFC6E3), hex(0xFFEAF4)},
                               {hex(0xC9E8FF), hex(0xEEF8FF)},
                               {hex(0xDCCBFF), hex(0xF3EDFF)},
                               {hex(0xC4F2E4), hex(0xEDFCF7)},
                               {hex(0xFFE3B3), hex(0xFFF6E3)}};
    const RGBA fills[5] = {pal::pink, pal::sky, pal::lilac, pal::mint, pal::sunny};
    for (int i = 1; i <= 5; ++i) {
        char p[64];
        std::snprintf(p, sizeof p, "loading scene/bg/%d.png", i);
        // Copied out of the table, so that the job owns its two colours.
        RGBA top = themes[i - 1][0], bot = themes[i - 1][1];
        int pattern = i - 1;
        pic(j, p, 640, 960, [=](Canvas& c) {
            room(c, top, bot, darker(top, 0.08), 120, pattern);
            glow(c, [](cairo_t* k) { ellipse(k, 305, 554, 230, 110); }, 40, {1, 1, 1, 0.7});
        });
        // The buffer can be used again because pic has already taken the background's path as a
        // string.
        std::snprintf(p, sizeof p, "loading scene/bar/%d.png", i);
        RGBA f = fills[i - 1];
        pic(j, p, 412, 36, [=](Canvas& c) {
            cairo_t* cr = c.cr();
            roundRect(cr, 0, 0, 412, 36, 18);
            fillV(cr, 0, 36, darker(f, 0.1), lighter(f, 0.3));
            // The stripes are clipped to the bar's rounded shape. The restore lifts the clip again
            // before the gloss is drawn.
            cairo_save(cr);
            roundRect(cr, 0, 0, 412, 36, 18);
            cairo_clip(cr);
            // Stripes 16 wide with 20 between them, leaning 20 to the right over the bar's height.
            // They start left of the bar and run past its right end, so the slant leaves no bare
            // corner.
            for (double x = -40; x < 440; x += 36) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + 16, 0);
                cairo_line_to(cr, x + 36, 36);
                cairo_line_to(cr, x + 20, 36);
                cairo_close_path(cr);
            }
            setColor(cr, pal::white, 0.25);
            cairo_fill(cr);
            cairo_restore(cr);
            gloss(cr, 206, 27, 190, 6, 0.6);
        });
    }
    pic(j, "loading scene/bar/bgBar.png", 440, 60, [](Canvas& c) {
        cairo_t* cr = c.cr();
        softShadow(c, [](cairo_t* k) { roundRect(k, 4, 6, 432, 50, 25); }, 0, -3, 8,
                   {0.3, 0.1, 0.3, 0.35});
        roundRect(cr, 4, 6, 432, 50, 25);
        setColor(cr, pal::white);
        cairo_fill(cr);
        // The hollow is 416 x 38, so a bar fill of 412 x 36 centred in it keeps 2 free at each end
        // and 1 above and below.
        roundRect(cr, 12, 12, 416, 38, 19);
        setColor(cr, hex(0xF3DDEB));
        cairo_fill(cr);
    });

    // Character choice: a little stage with curtains.
    pic(j, "Character Selection/bg.png", 640, 960, [](Canvas& c) {
        cairo_t* cr = c.cr();
        room(c, hex(0xD9C6FF), hex(0xF5EEFF), hex(0xF7B7D6), 160, 3);
        glow(c, [](cairo_t* k) { ellipse(k, 320, 170, 260, 50); }, 30, {1, 1, 1, 0.8});
        // One curtain a side, mirrored by the sign s: the top edge runs to 0 + 130 on the left and
        // to 640 - 130 = 510 on the right, and each narrows to 10 at y 160.
        for (int s = -1; s <= 1; s += 2) {
            double x0 = s < 0 ? 0 : 640;
            cairo_move_to(cr, x0, 960);
            cairo_line_to(cr, x0 + s * -130, 960);
            cairo_curve_to(cr, x0 + s * -90, 700, x0 + s * -40, 500, x0 + s * -10, 160);
            cairo_line_to(cr, x0, 160);
            cairo_close_path(cr);
            fillV(cr, 160, 960, hex(0xE85A98), hex(0xFF8DC0));
        }
        cairo_rectangle(cr, 0, 905, 640, 55);
        fillV(cr, 905, 960, hex(0xE85A98), hex(0xFF9CCB));
        // Scallops 40 wide at every 40, from 0 to 640 without a gap, hanging 14 below the rail's
        // lower edge at 905. They form one path and are filled together after the loop.
        for (int i = 0; i < 16; ++i) {
            ellipse(cr, 20 + i * 40, 905, 20, 14);
        }
        fillV(cr, 890, 920, hex(0xE85A98), hex(0xFF9CCB));
    });
    pic(j, "Character Selection/forward1.png", 96, 96, [](Canvas& c) {
        badge(c, 48, 48, 42, pal::pink);
        // The arrow sits 2 right of the badge's centre.
        arrowGlyph(c.cr(), 50, 48, 44, pal::white);
    });
    pic(j, "Character Selection/backward1.png", 96, 96, [](Canvas& c) {
        badge(c, 48, 48, 42, pal::pink);
        backArrowGlyph(c.cr(), 96, 50, 48, 44, pal::white);
    });
    pic(j, "hair selection/text.png", 480, 110,
        [](Canvas& c) { title(c, "Pick a hairstyle!", 46); });

    // Styling screen.
    pic(j, "hairstyle/bg.png", 640, 960, [](Canvas& c) {
        room(c, hex(0xFFD1E6), hex(0xFFF0F7), hex(0xDDB4F0), 110, 4);
        cairo_t* cr = c.cr();
        // Two soft shelves behind the rails.
        for (int s = 0; s < 2; ++s) {
            // Both shelves are 110 wide and keep 10 from their side: 10 to 120, and 520 to 630.
            double x = s ? 520 : 10;
            roundRect(cr, x, 420, 110, 420, 30);
            setColor(cr, pal::white, 0.35);
            cairo_fill(cr);
        }
    });
    pic(j, "hairstyle/button/button.png", 120, 120, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // One outline for both the shadow and the white shape, so the two cannot drift apart. The
        // circle fills the middle of the flower.
        auto scallop = [](cairo_t* k) {
            flowerPath(k, 60, 60, 58, 10);
            ellipse(k, 60, 60, 46, 46);
        };
        softShadow(c, scallop, 0, -3, 8, {0.3, 0.1, 0.3, 0.35});
        scallop(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
        // Ten dots, one for each of the ten petals, 36 degrees apart. The number is even, so the
        // two colours alternate all the way round.
        for (int i = 0; i < 10; ++i) {
            double a = i * M_PI / 5;
            ellipse(cr, 60 + std::cos(a) * 46, 60 + std::sin(a) * 46, 5, 5);
            setColor(cr, (i % 2) ? pal::pink : pal::sunny);
            cairo_fill(cr);
        }
    });
    for (int n = 1; n <= 6; ++n) {
        char p[64];
        std::snprintf(p, sizeof p, "hairstyle/button/%d.png", n);
        pic(j, p, 100, 100, [n](Canvas& c) { railIcon(c, n); });
    }
    // Zoom bar 33 x 254: its buttons sit on its top (y 254) and bottom (y -3) ends.
    pic(j, "hairstyle/zoom/bgBar.png", 33, 254, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // The radius is half the width of 29, which makes the ends half circles; the inner trough
        // does the same with 21.
        roundRect(cr, 2, 0, 29, 254, 14.5);
        setColor(cr, pal::white);
        cairo_fill(cr);
        roundRect(cr, 6, 4, 21, 246, 10.5);
        setColor(cr, hex(0xF6DDED));
        cairo_fill(cr);
    });
    pic(j, "hairstyle/zoom/up.png", 13, 248, [](Canvas& c) {
        roundRect(c.cr(), 0, 0, 13, 248, 6.5);
        fillV(c.cr(), 0, 248, pal::rose, pal::lilac);
    });
    pic(j, "hairstyle/zoom/up1.png", 60, 60, [](Canvas& c) {
        badge(c, 30, 30, 27, pal::mint);
        // Two 24 x 6 bars crossing at (30, 30), filled as one path to make a plus; the picture
        // after this keeps just the level bar as a minus.
        cairo_rectangle(c.cr(), 18, 27, 24, 6);
        cairo_rectangle(c.cr(), 27, 18, 6, 24);
        setColor(c.cr(), pal::white);
        cairo_fill(c.cr());
    });
    pic(j, "hairstyle/zoom/down1.png", 60, 60, [](Canvas& c) {
        badge(c, 30, 30, 27, pal::mint);
        cairo_rectangle(c.cr(), 18, 27, 24, 6);
        setColor(c.cr(), pal::white);
        cairo_fill(c.cr());
    });
    pic(j, "hairstyle/zoom/wheel.png", 36, 24, [](Canvas& c) {
        roundRect(c.cr(), 2, 2, 32, 20, 10);
        fillV(c.cr(), 2, 22, pal::rose, lighter(pal::rose, 0.4));
    });
    // One drawing serves both turning buttons: r1 as it stands, r2 mirrored.
    for (int d = 0; d < 2; ++d) {
        pic(j, d ? "hairstyle/zoom/r2.png" : "hairstyle/zoom/r1.png", 76, 76, [d](Canvas& c) {
            cairo_t* cr = c.cr();
            badge(c, 38, 38, 34, pal::sky);
            cairo_save(cr);
            if (d) {
                // Maps x to 76 - x, so 20 goes to 56. The badge is drawn before this and keeps its
                // shading the same way round in both pictures.
                cairo_translate(cr, 76, 0);
                cairo_scale(cr, -1, 1);
            }
            // Without a fresh path, cairo would join a leftover current point to the start of the
            // arc with a straight line.
            cairo_new_path(cr);
            // Runs from 162 degrees over the top to about -5 degrees.
            cairo_arc_negative(cr, 38, 38, 17, M_PI * 0.9, M_PI * 0.1 - 0.4);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            // The arrow head is placed at -0.3 radians, a little past the end of the stroke, at
            // about (54.2, 33.0). Its three corners surround that point, so it covers the blunt
            // line end.
            double ex = 38 + 17 * std::cos(-0.3), ey = 38 + 17 * std::sin(-0.3);
            cairo_move_to(cr, ex + 9, ey + 3);
            cairo_line_to(cr, ex - 6, ey + 9);
            cairo_line_to(cr, ex - 1, ey - 10);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_restore(cr);
        });
    }
    pic(j, "hairstyle/zoom/delet.png", 76, 76, [](Canvas& c) {
        cairo_t* cr = c.cr();
        badge(c, 38, 38, 34, pal::rose);
        cairo_move_to(cr, 26, 26);
        cairo_line_to(cr, 50, 50);
        cairo_move_to(cr, 50, 26);
        cairo_line_to(cr, 26, 50);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    pic(j, "hairstyle/comb.png", 180, 140, [](Canvas& c) { comb(c); });
    // Guide arrow, 44 x 145, pointing down: its dots and markers lie on its stroke.
    pic(j, "arrow.png", 44, 145, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // Drawn once for the glow and once for the arrow itself. y grows upwards here, so the tip
        // at y 4 is the lower end and the rounded tail at y 141 the upper one.
        auto shape = [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, 14, 141);
            cairo_curve_to(k, 14, 144, 30, 144, 30, 141);
            cairo_line_to(k, 27, 44);
            cairo_line_to(k, 41, 44);
            cairo_line_to(k, 22, 4);
            cairo_line_to(k, 3, 44);
            cairo_line_to(k, 16, 44);
            cairo_close_path(k);
        };
        glow(c, shape, 5, {1, 1, 1, 0.9});
        shape(cr);
        setColor(cr, pal::white, 0.75);
        // Preserve keeps the path, so the dashed edge follows the same outline as the fill.
        cairo_fill_preserve(cr);
        setColor(cr, pal::rose, 0.9);
        cairo_set_line_width(cr, 2.5);
        double dash[2] = {7, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        // The dash pattern belongs to the context and would otherwise last into later strokes on
        // this canvas.
        cairo_set_dash(cr, nullptr, 0, 0);
        ellipse(cr, 19, 130, 6, 6);
        setColor(cr, pal::rose, 0.8);
        cairo_fill(cr);
    });
    // Soft round brush: opaque middle fading out; the guide's dot and the make-up stamp.
    pic(j, "dot.png", 28, 28, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // The stops are shares of the radius of 14: opaque out to 6.3, alpha 0.55 at 10.5 and
        // clear at 14. Ending at 0 leaves no hard rim where the circle stops.
        cairo_pattern_t* p = cairo_pattern_create_radial(14, 14, 0, 14, 14, 14);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.93, 0.97, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.7, 0.86, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.8, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 14, 14, 14, 0, 2 * M_PI);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this gives up ours, which would leak
        // otherwise.
        cairo_pattern_destroy(p);
    });
    pic(j, "circle.png", 110, 110, [](Canvas& c) {
        cairo_t* cr = c.cr();
        glow(
            c,
            [](cairo_t* k) {
                ellipse(k, 55, 55, 44, 44);
                ellipse(k, 55, 55, 36, 36);
            },
            8, pal::sunny);
        // With the even-odd rule the inner circle cuts a hole in the outer one, leaving a ring
        // from radius 37 to 44. The rule is set back afterwards, so the sparkles are filled in the
        // usual way.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipse(cr, 55, 55, 44, 44);
        ellipse(cr, 55, 55, 37, 37);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int i = 0; i < 8; ++i) {
            // One sparkle every 45 degrees at radius 40, near the middle of the ring.
            double a = i * M_PI / 4;
            sparkleGlyph(cr, 55 + std::cos(a) * 40, 55 + std::sin(a) * 40, 7, pal::rose);
        }
    });
    pic(j, "hairstyle/hairpin.png", 120, 64, [](Canvas& c) { hairpin(c, 60, 32, 1.6, pal::pink); });
    pic(j, "hairstyle/hairpin1.png", 80, 40, [](Canvas& c) { hairpin(c, 40, 20, 1.0, pal::pink); });
    pic(j, "hairstyle/clip.png", 130, 90, [](Canvas& c) { bow(c, 65, 48, 50, pal::rose); });
    for (int n = 1; n <= 5; ++n) {
        char p[64];
        RGBA col = pal::gem(n);
        std::snprintf(p, sizeof p, "hairstyle/diamond/%d.png", n);
        // The picture and its grid copy share colour and cut and differ in size alone: 46 on a
        // canvas of 120, 42 on one of 110.
        pic(j, p, 120, 120, [=](Canvas& c) { gemShape(c, 60, 60, 46, col, n - 1); });
        std::snprintf(p, sizeof p, "hairstyle/diamond/grid/%d.png", n);
        pic(j, p, 110, 110, [=](Canvas& c) { gemShape(c, 55, 55, 42, col, n - 1); });
        // Gems take colours 1 to 5 and catchers 6 to 10, so no catcher repeats a gem's colour. The
        // table ends at 10; a sixth catcher would wrap round to colour 1.
        RGBA cc = pal::gem(n + 5);
        // The second and third kinds are swapped: n 1 to 5 gives 0, 2, 1, 3, 4.
        int kind = (n == 1) ? 0 : (n == 2) ? 2 : (n == 3) ? 1 : (n == 4) ? 3 : 4;
        std::snprintf(p, sizeof p, "hairstyle/catcher/%d.png", n);
        pic(j, p, 130, 120, [=](Canvas& c) { clawClip(c, 65, 62, 48, cc, kind); });
        std::snprintf(p, sizeof p, "hairstyle/catcher/grid/%d.png", n);
        pic(j, p, 120, 110, [=](Canvas& c) { clawClip(c, 60, 57, 44, cc, kind); });
    }
    // Choice grid 600 x 390 with five round slots where its items are placed.
    pic(j, "hairstyle/catcher/grid/grid.png", 600, 390, [](Canvas& c) {
        panel(c, 6, 10, 588, 372, pal::lilac, 44);
        // Centres of the slots, three in the upper row and two in the lower. Each is 124 across,
        // slightly wider than the 120 of a catcher's grid picture.
        const double slots[5][2] = {
            {130, 263.9}, {305, 261.4}, {470, 264.8}, {212, 128.7}, {401, 128.7}};
        for (auto& s : slots) {
            ellipse(c.cr(), s[0], s[1], 62, 62);
            setColor(c.cr(), pal::white, 0.55);
            cairo_fill(c.cr());
        }
    });
    pic(j, "next.png", 110, 110, [](Canvas& c) {
        badge(c, 55, 55, 48, pal::mint);
        arrowGlyph(c.cr(), 57, 55, 50, pal::white);
    });
    pic(j, "makeup scene/arrow.png", 90, 90, [](Canvas& c) {
        badge(c, 45, 45, 40, pal::lilac);
        arrowGlyph(c.cr(), 47, 45, 42, pal::white);
    });

    // Showcase.
    pic(j, "last scene/bg.png", 640, 960, [](Canvas& c) {
        room(c, hex(0xFFCFE5), hex(0xFFF1F8), hex(0xF2B8DA), 130, 2);
        mirror(c, 153.57, 684.33, 118, 178);
        glow(c, [](cairo_t* k) { ellipse(k, 391, 140, 200, 40); }, 30, {1, 1, 1, 0.85});
    });
    pic(j, "last scene/home.png", 104, 104, [](Canvas& c) {
        cairo_t* cr = c.cr();
        badge(c, 52, 52, 46, pal::sky);
        // One outline for roof and walls: the peak at y 76, the eaves at 52, the floor at 30.
        cairo_move_to(cr, 52, 76);
        cairo_line_to(cr, 78, 52);
        cairo_line_to(cr, 70, 52);
        cairo_line_to(cr, 70, 30);
        cairo_line_to(cr, 34, 30);
        cairo_line_to(cr, 34, 52);
        cairo_line_to(cr, 26, 52);
        cairo_close_path(cr);
        setColor(cr, pal::white);
        cairo_fill(cr);
        roundRect(cr, 46, 30, 12, 16, 3);
        // The door takes the badge's colour, so it looks cut out of the white house.
        setColor(cr, pal::sky);
        cairo_fill(cr);
    });
    pic(j, "last scene/replay.png", 104, 104, [](Canvas& c) {
        cairo_t* cr = c.cr();
        badge(c, 52, 52, 46, pal::sunny);
        cairo_new_path(cr);
        // Leaves a gap of 0.8 radians (about 46 degrees) on the right, where the arrow head goes.
        cairo_arc(cr, 52, 52, 20, 0.5, 2 * M_PI - 0.3);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        // The head sits at the start of the arc, about (69.5, 61.6), with its long corner pointing
        // down, so the arrow reads as turning clockwise.
        double ex = 52 + 20 * std::cos(0.5), ey = 52 + 20 * std::sin(0.5);
        cairo_move_to(cr, ex - 12, ey + 4);
        cairo_line_to(cr, ex + 10, ey + 8);
        cairo_line_to(cr, ex + 4, ey - 14);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
}

}  // namespace ag
