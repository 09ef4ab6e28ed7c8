// The hosts' own panels: the exit dialogue (a door, leave and stay) and the
// parental gate (a sum for grown-ups on a keypad of digits), in the pack's
// candy look.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "art.h"
#include "jobs.h"
#include "picture_job.h"

namespace ag {
namespace {

// The panels' shapes: white, with a plum edge of the given strength.
void fillWhiteEdgedPlum(cairo_t* cr, double edgeAlpha, double edgeWidth) {
    // Works on the path the caller has just built. The fill must preserve that path for the
    // stroke, which then clears it. Half the edge's width falls outside the shape, so a width of 3
    // adds 1.5 all round.
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    setColor(cr, pal::plum, edgeAlpha);
    cairo_set_line_width(cr, edgeWidth);
    cairo_stroke(cr);
}

// A wooden door in its frame, `open` 0..1 swung inwards with light behind.
void door(cairo_t* cr, double x, double y, double w, double h, double open) {
    // The y axis points up, so the frame reaches 4 below the opening and 8 above it, with 8 on
    // each side.
    roundRect(cr, x - 8, y - 4, w + 16, h + 12, 14);
    setColor(cr, pal::plum);
    cairo_fill(cr);
    roundRect(cr, x, y, w, h, 10);
    fillV(cr, y, y + h, hex(0xFFE9A8), pal::white);
    // The hinge is on the left and the leaf narrows as it opens, to 45% of the width at 1. For w =
    // 112 and open = 0.45 it is about 84 wide, leaving about 28 of light showing. The free edge is
    // also shortened at both ends to suggest depth.
    double leaf = w * (1 - open * 0.55);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + leaf, y + h * 0.04 * open);
    cairo_line_to(cr, x + leaf, y + h - h * 0.04 * open);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    fillV(cr, y, y + h, hex(0xC9785A), pal::peach);
    // Two panels on the leaf and its knob.
    for (int i = 0; i < 2; ++i) {
        // The panels span 0.12 to 0.46 and 0.56 to 0.90 of the height. Their width follows the
        // leaf, so they narrow with it.
        roundRect(cr, x + leaf * 0.18, y + h * (0.12 + i * 0.44), leaf * 0.64, h * 0.34, 8);
        setColor(cr, darker(pal::peach, 0.25), 0.55);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    ellipse(cr, x + leaf * 0.84, y + h * 0.5, w * 0.06, w * 0.06);
    setColor(cr, pal::gold);
    cairo_fill(cr);
}

// Points right, from cx - s to the tip at cx + s. The shaft is 0.44 s thick and the head 1.2 s.
void arrowOut(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.6);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.2, cy - s * 0.22);
    cairo_line_to(cr, cx - s, cy - s * 0.22);
    cairo_close_path(cr);
    fillWhiteEdgedPlum(cr, 0.7, 3);
}

void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // The left side is at only 0.55 s so that the triangle's centre of gravity falls almost on cx;
    // a box centred there would look pushed to one side.
    cairo_move_to(cr, cx - s * 0.55, cy + s);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx - s * 0.55, cy - s);
    cairo_close_path(cr);
    fillWhiteEdgedPlum(cr, 0.55, 4);
}

// A key of the gate's keypad: a badge with white round-ended strokes on it, each
// a list of x, y pairs.
void keyGlyph(Canvas& c, RGBA col, double width, std::initializer_list<std::vector<double>> lines) {
    badge(c, 40, 41, 35, col);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    setColor(cr, pal::white);
    for (const std::vector<double>& l : lines) {
        cairo_move_to(cr, l[0], l[1]);
        for (size_t i = 2; i + 1 < l.size(); i += 2) cairo_line_to(cr, l[i], l[i + 1]);
    }
    cairo_stroke(cr);
}

}  // namespace

void addHostJobs(Jobs& j) {
    pic(j, "host/dim.png", 8, 8, [](Canvas& c) {
        cairo_rectangle(c.cr(), 0, 0, 8, 8);
        setColor(c.cr(), hex(0x2A1030), 0.55);
        cairo_fill(c.cr());
    });
    pic(j, "host/panel.png", 560, 640,
        [](Canvas& c) { panel(c, 20, 24, 520, 596, hex(0xFFE3F0), 48); });
    // Drawn as the dialogue shows it, at (320, 600): ajar, with light spilling out.
    pic(j, "host/door.png", 200, 250, [](Canvas& c) {
        cairo_t* cr = c.cr();
        glow(
            c, [](cairo_t* k) { roundRect(k, 40, 30, 120, 190, 12); }, 22, hex(0xFFF1A8, 0.9));
        door(cr, 44, 26, 112, 190, 0.45);
    });
    pic(j, "host/leave.png", 190, 190, [](Canvas& c) {
        badge(c, 95, 97, 84, pal::rose);
        door(c.cr(), 52, 52, 52, 88, 0.5);
        arrowOut(c.cr(), 118, 96, 34);
    });
    pic(j, "host/stay.png", 210, 210, [](Canvas& c) {
        badge(c, 105, 107, 94, pal::mint);
        playTriangle(c.cr(), 112, 107, 44);
        sparkleGlyph(c.cr(), 160, 160, 12, pal::sunny);
    });
    pic(j, "host/close.png", 96, 96, [](Canvas& c) {
        badge(c, 48, 49, 40, pal::lilac);
        cairo_t* cr = c.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 10);
        setColor(cr, pal::white);
        cairo_move_to(cr, 34, 35);
        cairo_line_to(cr, 62, 63);
        cairo_move_to(cr, 62, 35);
        cairo_line_to(cr, 34, 63);
        cairo_stroke(cr);
    });
    // The gate's digits: the task's and the answer's, and the keys' own.
    for (int d = 0; d <= 9; ++d) {
        const std::string digit(1, char('0' + d));
        pic(j, "host/gate-digit-" + digit + ".png", 48, 68,
            [digit](Canvas& c) { text(c.cr(), digit, 24, 34, 58, pal::plum, pal::white, 6); });
    }
    pic(j, "host/gate-times.png", 48, 68,
        [](Canvas& c) { text(c.cr(), "\u00D7", 24, 34, 58, pal::rose, pal::white, 6); });
    pic(j, "host/gate-equals.png", 48, 68,
        [](Canvas& c) { text(c.cr(), "=", 24, 34, 58, pal::rose, pal::white, 6); });
    pic(j, "host/gate-key.png", 80, 80, [](Canvas& c) { badge(c, 40, 41, 35, pal::sky); });
    // The canvas counts y upwards: the tick goes down to its foot, then up.
    pic(j, "host/gate-key-ok.png", 80, 80, [](Canvas& c) {
        keyGlyph(c, pal::mint, 9, {{24, 42, 36, 29, 57, 55}});
    });
    // Rubs out the last digit: an arrow pointing back.
    pic(j, "host/gate-key-clear.png", 80, 80, [](Canvas& c) {
        keyGlyph(c, pal::lilac, 8, {{58, 41, 24, 41}, {36, 28, 23, 41, 36, 54}});
    });
    pic(j, "host/gate-field.png", 130, 84, [](Canvas& c) {
        roundRect(c.cr(), 5, 5, 120, 74, 18);
        fillWhiteEdgedPlum(c.cr(), 0.6, 4);
    });
    pic(j, "host/gate-field-wrong.png", 130, 84, [](Canvas& c) {
        roundRect(c.cr(), 5, 5, 120, 74, 18);
        setColor(c.cr(), hex(0xFFC2D0));
        cairo_fill_preserve(c.cr());
        setColor(c.cr(), pal::rose);
        cairo_set_line_width(c.cr(), 5);
        cairo_stroke(c.cr());
    });
    // For the grown-up the gate is meant for; the task itself is in digits.
    pic(j, "host/gate-words.png", 400, 64,
        [](Canvas& c) { text(c.cr(), "For grown-ups:", 200, 32, 36, pal::plum, pal::white, 6); });
}

}  // namespace ag
