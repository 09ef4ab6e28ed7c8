// Her album: the page, the photo frames, the empty frame, and its buttons (back,
// undo, arrows, bin, the tick that confirms it, keep a copy), and the album
// buttons of the title and the showcase, and the window's note of a kept copy,
// in the candy-button look of the rest.
#include <cmath>

#include "art.h"
#include "jobs.h"
#include "picture_job.h"

namespace ag {
namespace {

// A little photo with a heart in it: the album's own sign.
void photoGlyph(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.12);
    roundRect(cr, -s * 0.5, -s * 0.6, s, s * 1.2, s * 0.1);
    setColor(cr, pal::white);
    cairo_fill(cr);
    roundRect(cr, -s * 0.38, -s * 0.29, s * 0.76, s * 0.76, s * 0.06);
    setColor(cr, hex(0xFFD6EC));
    cairo_fill(cr);
    heartPath(cr, 0, s * 0.1, s * 0.42);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Canvases here run y up; the glyphs below are drawn as on paper, y down.
void binGlyph(cairo_t* cr, double x0, double y0, double s) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, 1, -1);
    const double cx = 0, cy = 0;
    setColor(cr, pal::white);
    roundRect(cr, cx - s * 0.5, cy - s * 0.42, s, s * 0.14, s * 0.05);  // lid
    cairo_fill(cr);
    roundRect(cr, cx - s * 0.16, cy - s * 0.54, s * 0.32, s * 0.14, s * 0.05);  // handle
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.07);
    setColor(cr, pal::rose, 0.55);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.17, cy - s * 0.08);
        cairo_line_to(cr, cx + i * s * 0.14, cy + s * 0.38);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void tick(cairo_t* cr, double x0, double y0, double s, RGBA col) {
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_scale(cr, 1, -1);
    const double cx = 0, cy = 0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.22);
    setColor(cr, col);
    cairo_move_to(cr, cx - s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A white card with a soft shadow: a photo's frame.
void card(Canvas& c, double x, double y, double w, double h, double r, RGBA rim) {
    softShadow(c, [=](cairo_t* k) { roundRect(k, x, y, w, h, r); }, 0, 3, 8,
               {0.48, 0.23, 0.41, 0.35});
    cairo_t* cr = c.cr();
    roundRect(cr, x, y, w, h, r);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

void addAlbumJobs(Jobs& j) {
    // The page sits between the top buttons and the floor (design y 110 to 840).
    pic(j, "album/bg.png", 640, 960, [](Canvas& c) {
        room(c, hex(0xE9D8FF), hex(0xFFEAF4), hex(0xE9B7E0), 110, 1);
        panel(c, 14, 112, 612, 746, hex(0xFFF6FB), 40);
        cairo_t* cr = c.cr();
        for (int i = 0; i < 5; ++i) {
            heartPath(cr, 200 + i * 60, 900 - (i % 2) * 10, 26);
            setColor(cr, i % 2 ? pal::pink : pal::lilac, 0.8);
            cairo_fill(cr);
        }
        sparkleGlyph(cr, 170, 920, 12, pal::sunny);
        sparkleGlyph(cr, 470, 920, 12, pal::sunny);
    });
    pic(j, "album/shade.png", 8, 8, [](Canvas& c) {
        cairo_rectangle(c.cr(), 0, 0, 8, 8);
        setColor(c.cr(), hex(0x2A1030), 0.6);
        cairo_fill(c.cr());
    });
    // The thumbnail (128 × 192 on screen) lies 4 points above the card's centre.
    pic(j, "album/frame.png", 156, 222,
        [](Canvas& c) { card(c, 6, 4, 144, 212, 10, hex(0xF6D2E6)); });
    // Around the open picture (448 × 672).
    pic(j, "album/big-frame.png", 500, 726, [](Canvas& c) {
        card(c, 10, 10, 480, 704, 20, pal::gold);
        sparkleGlyph(c.cr(), 30, 30, 14, pal::sunny);
        sparkleGlyph(c.cr(), 470, 696, 14, pal::sunny);
    });
    // Nothing kept yet: a frame waiting for her first girl.
    pic(j, "album/empty.png", 400, 480, [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, 200, 240);
        cairo_rotate(cr, -0.06);
        cairo_translate(cr, -200, -240);
        card(c, 50, 40, 300, 400, 22, hex(0xF6D2E6));
        roundRect(cr, 80, 70, 240, 290, 14);
        setColor(cr, hex(0xFFE3F0));
        cairo_fill_preserve(cr);
        static const double dash[] = {14, 10};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 4);
        setColor(cr, pal::pink, 0.8);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        glow(
            c, [](cairo_t* k) { heartPath(k, 200, 200, 110); }, 18, hex(0xFFFFFF, 0.9));
        heartPath(cr, 200, 200, 110);
        fillRadial(cr, 180, 180, 90, lighter(pal::pink, 0.4), pal::rose);
        sparkleGlyph(cr, 120, 110, 16, pal::sunny);
        sparkleGlyph(cr, 285, 300, 12, pal::sunny);
        sparkleGlyph(cr, 200, 400, 14, pal::lilac);
        cairo_restore(cr);
    });
    // Which page of the grid shows: one dot a page, the one in view lit.
    pic(j, "album/dot.png", 30, 30, [](Canvas& c) {
        ellipse(c.cr(), 15, 15, 9, 9);
        setColor(c.cr(), pal::white, 0.9);
        cairo_fill_preserve(c.cr());
        setColor(c.cr(), pal::plum, 0.35);
        cairo_set_line_width(c.cr(), 2.5);
        cairo_stroke(c.cr());
    });
    pic(j, "album/dot-lit.png", 30, 30, [](Canvas& c) {
        glow(
            c, [](cairo_t* k) { ellipse(k, 15, 15, 10, 10); }, 6, hex(0xFFFFFF, 0.9));
        ellipse(c.cr(), 15, 15, 10, 10);
        fillRadial(c.cr(), 12, 18, 12, lighter(pal::pink, 0.5), pal::rose);
    });
    pic(j, "album/back.png", 104, 104, [](Canvas& c) {
        badge(c, 52, 52, 46, pal::sky);
        backArrowGlyph(c.cr(), 104, 54, 52, 46, pal::white);
    });
    pic(j, "album/undo.png", 104, 104, [](Canvas& c) {
        cairo_t* cr = c.cr();
        badge(c, 52, 52, 46, pal::mint);
        cairo_new_path(cr);
        cairo_arc_negative(cr, 52, 54, 20, M_PI - 0.5, M_PI + 0.3 - 2 * M_PI + 0.6);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        double ex = 52 + 20 * std::cos(M_PI - 0.5), ey = 54 + 20 * std::sin(M_PI - 0.5);
        cairo_move_to(cr, ex + 12, ey + 4);
        cairo_line_to(cr, ex - 10, ey + 8);
        cairo_line_to(cr, ex - 4, ey - 14);
        cairo_close_path(cr);
        cairo_fill(cr);
    });
    pic(j, "album/arrow.png", 90, 90, [](Canvas& c) {
        badge(c, 45, 45, 40, pal::lilac);
        arrowGlyph(c.cr(), 47, 45, 42, pal::white);
    });
    pic(j, "album/bin.png", 110, 110, [](Canvas& c) {
        badge(c, 55, 55, 48, pal::peach);
        binGlyph(c.cr(), 55, 53, 48);
    });
    // On the shaking picture: the bin with a tick, larger and brighter.
    pic(j, "album/confirm.png", 170, 170, [](Canvas& c) {
        glow(
            c, [](cairo_t* k) { ellipse(k, 85, 85, 74, 74); }, 14, hex(0xFFFFFF, 0.9));
        badge(c, 85, 85, 68, pal::rose);
        binGlyph(c.cr(), 78, 84, 64);
        badge(c, 128, 46, 26, pal::mint);
        tick(c.cr(), 128, 46, 26, pal::white);
    });
    // Keep a copy: the photo and an arrow into the tray.
    pic(j, "album/copy.png", 110, 110, [](Canvas& c) {
        badge(c, 55, 55, 48, pal::sky);
        cairo_t* cr = c.cr();
        photoGlyph(cr, 48, 62, 34);
        cairo_save(cr);
        cairo_translate(cr, 74, 34);
        cairo_rotate(cr, -M_PI / 2);  // pointing down
        arrowGlyph(cr, 0, 0, 24, pal::sunny);
        cairo_restore(cr);
    });
    // The window's note that a copy was kept (its path written below it).
    pic(j, "host/copy-kept.png", 200, 200, [](Canvas& c) {
        badge(c, 100, 100, 86, pal::sky);
        photoGlyph(c.cr(), 92, 108, 70);
        badge(c, 150, 52, 32, pal::mint);
        tick(c.cr(), 150, 52, 32, pal::white);
    });
    pic(j, "main Scene/album.png", 100, 100, [](Canvas& c) {
        badge(c, 50, 50, 38, pal::pink);
        photoGlyph(c.cr(), 50, 50, 34);
    });
    pic(j, "last scene/album.png", 104, 104, [](Canvas& c) {
        badge(c, 52, 52, 46, pal::pink);
        photoGlyph(c.cr(), 52, 52, 40);
    });
}

}  // namespace ag
