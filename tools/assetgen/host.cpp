// The hosts' own panels: the exit dialogue (a door, leave and stay) and the
// parental gate (a lock held for three seconds), in the pack's candy look.
#include <cmath>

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

void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // With y pointing up, 0 to pi is the upper half circle. Its ends lie at cy + 0.25 s, exactly
    // the top of the body (-0.7 s + 0.95 s), so moving one means moving the other.
    cairo_arc(cr, cx, cy + s * 0.25, s * 0.42, 0, M_PI);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    roundRect(cr, cx - s * 0.62, cy - s * 0.7, s * 1.24, s * 0.95, s * 0.16);
    setColor(cr, pal::white);
    cairo_fill(cr);
    ellipse(cr, cx, cy - s * 0.2, s * 0.12, s * 0.12);
    setColor(cr, pal::plum, 0.8);
    cairo_fill(cr);
    // The slot's top is the centre of the round hole, so the two merge into one keyhole. It reuses
    // the plum set just above.
    cairo_rectangle(cr, cx - s * 0.05, cy - s * 0.5, s * 0.1, s * 0.3);
    cairo_fill(cr);
}

}  // namespace

void addHostJobs(Jobs& j) {
    pic(j, "host/dim.png", 8, 8, [](Canvas& c) {
        // One flat colour throughout, so the picture can be stretched to any size without showing
        // it.
        cairo_rectangle(c.cr(), 0, 0, 8, 8);
        setColor(c.cr(), hex(0x2A1030), 0.55);
        cairo_fill(c.cr());
    });
    pic(j, "host/panel.png", 560, 640,
        [](Canvas& c) { panel(c, 20, 24, 520, 596, hex(0xFFE3F0), 48); });
    // Drawn as the dialogue shows it, at (320, 600): ajar, with light spilling out.
    pic(j, "host/door.png", 200, 250, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // The glow's shape, 40 to 160 across and 30 to 220 high, lies within the door frame's 36
        // to 164 and 22 to 224. The door painted over it leaves only the halo visible.
        glow(
            c, [](cairo_t* k) { roundRect(k, 40, 30, 120, 190, 12); }, 22, hex(0xFFF1A8, 0.9));
        door(cr, 44, 26, 112, 190, 0.45);
    });
    pic(j, "host/leave.png", 190, 190, [](Canvas& c) {
        badge(c, 95, 97, 84, pal::rose);
        door(c.cr(), 52, 52, 52, 88, 0.5);
        // Painted after the door: its tail starts at x = 84, over the doorway, and its tip ends at
        // 152, outside the frame.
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
        // A second move starts a separate line in the same path, so the single stroke below paints
        // both bars of the cross.
        cairo_move_to(cr, 62, 35);
        cairo_line_to(cr, 34, 63);
        cairo_stroke(cr);
    });
    pic(j, "host/gate-lock.png", 180, 180, [](Canvas& c) {
        badge(c, 90, 92, 78, pal::sky);
        padlock(c.cr(), 90, 92, 46);
    });
    pic(j, "host/gate-dot.png", 36, 36, [](Canvas& c) {
        ellipse(c.cr(), 18, 18, 11, 11);
        fillWhiteEdgedPlum(c.cr(), 0.35, 2.5);
    });
    // Shares its canvas size and centre with the unlit dot, so swapping one for the other does not
    // shift it.
    pic(j, "host/gate-dot-lit.png", 36, 36, [](Canvas& c) {
        glow(
            c, [](cairo_t* k) { ellipse(k, 18, 18, 12, 12); }, 8, hex(0xFFE066, 0.9));
        ellipse(c.cr(), 18, 18, 12, 12);
        fillRadial(c.cr(), 15, 21, 14, pal::white, pal::gold);
    });
    // For the grown-up the gate is meant for; a child needs none of it.
    pic(j, "host/gate-words.png", 500, 130, [](Canvas& c) {
        text(c.cr(), "Grown-ups:", 250, 92, 34, pal::plum, pal::white, 6);
        text(c.cr(), "hold the lock for 3 seconds", 250, 40, 30, pal::plum, pal::white, 6);
    });
}

}  // namespace ag
