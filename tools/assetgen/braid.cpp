/*
 * Draws hair with cairo: plaits that follow a curve, and the head, hair and body seen from behind.
 * Control points become a dense polyline with a measured length, and the plait drawing then asks
 * that path for a position and direction at each distance from the root. Hair colours come from a
 * per-thread girl number, which a scoped object sets and puts back, so it must be alive before the
 * drawing calls it should affect. In the back views y grows upwards, and later shapes cover
 * earlier ones, so the order of drawing matters.
 */
#include "braid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "palette.h"

namespace ag::braid {

namespace {
// Whose hair this thread draws: every picture job draws on one thread, start to end.
thread_local int hairOf = 2;
RGBA hairMid() {
    return pal::girl(hairOf).hair;
}
RGBA hairLight() {
    return pal::girl(hairOf).hairLight;
}
RGBA hairDark() {
    return pal::girl(hairOf).hairDark;
}
// Adding 3 before the second remainder keeps a negative i in range: -1 gives 2, not -1.
RGBA strandColor(int i) {
    const RGBA c[3] = {hairMid(), mix(hairMid(), hairLight(), 0.35),
                       mix(hairMid(), hairDark(), 0.25)};
    return c[((i % 3) + 3) % 3];
}
Pt add(Pt a, Pt b, double k = 1) {
    return {a.x + b.x * k, a.y + b.y * k};
}
// A linear congruential generator whose arithmetic wraps at 32 bits. The same seed gives the same
// numbers, so a picture comes out identical on every run.
struct Rng {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        // Drops the 8 low bits, the least random ones in such a generator, and scales the other 24
        // to at least 0 and below 1.
        return (s >> 8) / double(1 << 24);
    }
};
}  // namespace

// Keeps the number it replaces, so nested objects put the colours back in turn as they are
// destroyed. It must be destroyed on the thread that made it, since hairOf is per thread.
HairOf::HairOf(int girl) : before_(hairOf) {
    hairOf = girl;
}
HairOf::~HairOf() {
    hairOf = before_;
}
RGBA hairColour(int shade) {
    return shade < 0 ? hairDark() : shade > 0 ? hairLight() : hairMid();
}

// Walks the segments until the running length reaches s, then interpolates within that one, so
// each call costs time in proportion to the points. s is held between 0 and length, and dir
// receives a unit vector pointing from root to tip.
Pt Path::at(double s, Pt* dir) const {
    s = std::clamp(s, 0.0, length);
    double acc = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        double seg = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        // The last segment is taken even if rounding leaves the running sum just short of s.
        if (acc + seg >= s || i + 1 == pts.size()) {
            double t = seg > 0 ? (s - acc) / seg : 0;
            if (dir)
                *dir = seg > 0
                           ? Pt{(pts[i].x - pts[i - 1].x) / seg, (pts[i].y - pts[i - 1].y) / seg}
                           : Pt{0, -1};
            return {pts[i - 1].x + (pts[i].x - pts[i - 1].x) * t,
                    pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t};
        }
        acc += seg;
    }
    if (dir) *dir = {0, -1};
    return pts.empty() ? Pt{} : pts.back();
}

// Path::at limits its distance to length, so this has to run again whenever pts changes.
static void measure(Path& p) {
    p.length = 0;
    for (size_t i = 1; i < p.pts.size(); ++i)
        p.length += std::hypot(p.pts[i].x - p.pts[i - 1].x, p.pts[i].y - p.pts[i - 1].y);
}

// A Catmull-Rom curve: it passes through every control point, and the end points stand in for
// their missing neighbours. Each segment gives per points without its end, and the last control
// point is added once, so 4 points at 24 per segment give 3 * 24 + 1 = 73. c must not be empty.
Path smooth(const std::vector<Pt>& c, int per) {
    Path p;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        Pt p0 = c[i ? i - 1 : 0], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(i + 2, c.size() - 1)];
        for (int k = 0; k < per; ++k) {
            double t = double(k) / per, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double cc, double d) {
                return 0.5 * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 +
                              (-a + 3 * b - 3 * cc + d) * t3);
            };
            p.pts.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    p.pts.push_back(c.back());
    measure(p);
    return p;
}

// Pairs points at the same share of each path's length, so paths with different point counts or
// lengths still blend root to root and tip to tip. At t 0 the result follows a, at t 1 it follows
// b.
Path lerp(const Path& a, const Path& b, double t) {
    Path p;
    const int n = 200;
    for (int i = 0; i <= n; ++i) {
        Pt x = a.at(a.length * i / n), y = b.at(b.length * i / n);
        p.pts.push_back({x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t});
    }
    measure(p);
    return p;
}

// One loose strand from s0 to the path's end, offset sideways and tapering.
static void strand(cairo_t* cr, const Path& p, double s0, double off, double w, RGBA col,
                   double end) {
    const int n = 24;
    std::vector<Pt> l, r;
    for (int i = 0; i <= n; ++i) {
        double s = s0 + (end - s0) * i / n, u = double(i) / n;
        Pt d, c = p.at(s, &d);
        Pt nrm{-d.y, d.x};
        // The sideways offset grows by 35% towards the tip, and the small wave starts at a phase
        // set by off, so neighbouring strands do not sway in step.
        double o = off * (1 + 0.35 * u) + std::sin(u * 5 + off) * w * 0.12;
        // Narrows slowly at first, then quickly: with w 20 the half width is 10 at the start,
        // about 7.9 midway and 1.5 at the tip.
        double hw = w * 0.5 * (1 - 0.85 * u * u);
        l.push_back(add(c, nrm, o - hw));
        r.push_back(add(c, nrm, o + hw));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, l[0].x, l[0].y);
    for (auto& q : l) cairo_line_to(cr, q.x, q.y);
    for (int i = n; i >= 0; --i) cairo_line_to(cr, r[i].x, r[i].y);
    cairo_close_path(cr);
    setColor(cr, col);
    cairo_fill_preserve(cr);
    setColor(cr, darker(col, 0.3), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The highlight runs nearer the r edge and stops at point 20 of 24, before the strand gets
    // thin.
    for (int i = 1; i < n - 3; ++i) {
        Pt q{(l[i].x * 0.35 + r[i].x * 0.65), (l[i].y * 0.35 + r[i].y * 0.65)};
        if (i == 1)
            cairo_move_to(cr, q.x, q.y);
        else
            cairo_line_to(cr, q.x, q.y);
    }
    setColor(cr, lighter(col, 0.4), 0.55);
    cairo_set_line_width(cr, std::max(1.0, w * 0.08));
    cairo_stroke(cr);
}

// A plait link: a leaf shape slanting across the braid.
static void link(cairo_t* cr, Pt c, Pt d, double side, double len, double w, RGBA col) {
    // Tilts the link about 35 degrees off the braid's direction, to one side or the other by the
    // sign of side.
    double ang = std::atan2(d.y, d.x) + side * 0.62;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, ang);
    cairo_new_path(cr);
    cairo_move_to(cr, -len / 2, 0);
    cairo_curve_to(cr, -len / 4, w / 2, len / 4, w / 2, len / 2, 0);
    cairo_curve_to(cr, len / 4, -w / 2, -len / 4, -w / 2, -len / 2, 0);
    cairo_close_path(cr);
    // Made after the rotation, so the shading runs across the link and turns with it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -w / 2, 0, w / 2);
    RGBA a = darker(col, 0.25), b = lighter(col, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.2, col.r, col.g, col.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.55, b.r, b.g, b.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(g);
    setColor(cr, darker(col, 0.5), 0.85);
    cairo_set_line_width(cr, std::max(1.2, w * 0.06));
    cairo_stroke(cr);
    cairo_move_to(cr, -len * 0.3, w * 0.08);
    cairo_curve_to(cr, -len * 0.1, w * 0.22, len * 0.1, w * 0.22, len * 0.3, w * 0.08);
    setColor(cr, pal::white, 0.35);
    cairo_set_line_width(cr, std::max(1.0, w * 0.08));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw(cairo_t* cr, const Path& p, const Style& st, double step, bool finished) {
    const double w = st.width, tuftLen = p.length * st.tuft;
    const double braidLen = p.length - tuftLen;
    // With length 500, tuft 0.14 and 10 crossings, the braidable part is 430 and step 5 braids 215
    // of it. Steps outside 0 to crossings are clamped.
    const double end = braidLen * std::clamp(step / st.crossings, 0.0, 1.0);
    const double spacing = w * 0.3;
    // Strand 1 is drawn last in both cases, so the middle one lies on top. The tuft starts at
    // braidLen whatever step is, so the links meet it only when step has reached crossings.
    if (!finished || !st.tie) {
        // The loose rest: three strands from the braid point to the hair's end.
        for (int i : {0, 2, 1})
            strand(cr, p, end, (i - 1) * w * 0.3, w * 0.5, strandColor(i), p.length);
    } else {
        // Tuft below the band.
        for (int i : {0, 2, 1})
            strand(cr, p, braidLen, (i - 1) * w * 0.18, w * 0.5, strandColor(i), p.length);
    }
    if (end > 0) {  // root where the braid leaves the head, under the first links
        Pt d, c = p.at(0, &d);
        ellipse(cr, c.x, c.y, w * 0.3, w * 0.24);
        setColor(cr, strandColor(0));
        cairo_fill(cr);
    }
    int links = int(end / spacing);
    // Runs from the tip back to the root, so each link overlaps the one below it. With end 220 and
    // spacing 18, links is 12 and that link's centre, 225, is pulled back to 220.
    for (int j = links; j >= 0; --j) {
        double s = std::min(end, (j + 0.5) * spacing);
        if (s > end) continue;
        Pt d, c = p.at(s, &d);
        Pt nrm{-d.y, d.x};
        // Sides alternate every link while colours repeat every three, so the whole pattern
        // repeats every six.
        double side = (j % 2) ? 1 : -1;
        link(cr, add(c, nrm, side * w * 0.2), d, side, w * 0.95, w * 0.62, strandColor(j));
    }
    // Drawn last, so the band hides where the links stop and the tuft begins.
    if (finished && st.tie) {
        Pt d, c = p.at(braidLen, &d);
        double a = std::atan2(d.y, d.x);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, a);
        roundRect(cr, -w * 0.14, -w * 0.36, w * 0.28, w * 0.72, w * 0.12);
        fillV(cr, -w * 0.36, w * 0.36, darker(pal::pink, 0.1), lighter(pal::pink, 0.4));
        cairo_restore(cr);
    }
}

// Cairo applies the latest transform to points first: flip, anchor shift, scale, rotation, then
// placement. The flip mirrors the picture within its own width before the anchor counts, so with w
// 100 and ax 0.25 a flipped picture's own x 75 lands on f.x. The matrix stays changed, so callers
// wanting the old one must save and restore it.
void intoSprite(cairo_t* cr, const Frame& f) {
    cairo_translate(cr, f.x, f.y);
    cairo_rotate(cr, -f.rot * M_PI / 180);
    cairo_scale(cr, f.scale, f.scale);
    cairo_translate(cr, -f.ax * f.w, -f.ay * f.h);
    if (f.flipX) {
        cairo_translate(cr, f.w, 0);
        cairo_scale(cr, -1, 1);
    }
}

void backBody(cairo_t* cr) {
    // Girl 1's own skin; the twins' light one otherwise.
    const RGBA skin = hairOf == 1 ? pal::girl(1).skin : hex(0xF5C7A9),
               shade = hairOf == 1 ? pal::girl(1).skinShade : hex(0xE2A98A);
    // Arms, shoulders and a sleeveless top with a bow at the back.
    for (int s = -1; s <= 1; s += 2) {
        // s is -1 and then 1, mirroring the arm about x 326.
        cairo_move_to(cr, 326 + s * 150, 430);
        cairo_curve_to(cr, 326 + s * 205, 380, 326 + s * 210, 200, 326 + s * 200, 0);
        cairo_line_to(cr, 326 + s * 140, 0);
        cairo_curve_to(cr, 326 + s * 150, 200, 326 + s * 140, 360, 326 + s * 110, 400);
        cairo_close_path(cr);
        fillV(cr, 0, 430, shade, skin);
    }
    cairo_rectangle(cr, 292, 420, 70, 110);
    fillV(cr, 420, 530, shade, skin);
    ellipse(cr, 328, 598, 98, 112);
    setColor(cr, skin);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 328 + s * 98, 585, 16, 26);
        setColor(cr, shade);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 180, 430);
    cairo_curve_to(cr, 240, 470, 412, 470, 472, 430);
    cairo_curve_to(cr, 500, 300, 480, 120, 470, 0);
    cairo_line_to(cr, 182, 0);
    cairo_curve_to(cr, 172, 120, 152, 300, 180, 430);
    cairo_close_path(cr);
    fillV(cr, 0, 470, hex(0xFF7EB6), hex(0xFFC2DC));
    for (int i = 0; i < 12; ++i) {
        // Three rows of four dots, the middle row shifted by 40: i 5 lands at x 325, y 240.
        ellipse(cr, 205 + (i % 4) * 80 + (i / 4 % 2) * 40, 360 - (i / 4) * 120, 10, 10);
        setColor(cr, pal::white, 0.7);
        cairo_fill(cr);
    }
}

void backHair(cairo_t* cr, int stage) {
    // Only stage 1 draws numbers from this, in one shared sequence: adding or moving a call to
    // next() changes every random shape after it.
    Rng rng{uint32_t(stage * 977 + 13)};
    const double cx = 328, headY = 600;
    auto grad = [&](double y0, double y1) { fillV(cr, y0, y1, hairDark(), hairLight()); };
    // Long back hair.
    if (stage <= 5) {
        // The sides are combed in by moving the left edge alone for stages 4 and 5: the hair is
        // 320 wide at stage 3, 266 at stage 4 and 218 at stage 5.
        double lb = stage == 1 ? 150 : stage <= 3 ? 168 : stage == 4 ? 222 : 270;
        double rb = stage == 1 ? 505 : 488;
        double ls = stage == 1   ? 178
                    : stage <= 3 ? 190
                    : stage == 4 ? 215
                                 : 240;  // shoulder width, left
        double bottom = 40;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 100, headY);
        cairo_curve_to(cr, cx - 130, 500, ls, 460, ls - 10, 380);
        cairo_curve_to(cr, lb - 10, 250, lb, 120, lb + 10, bottom + 20);
        // Wavy (or neat) ends along the bottom.
        int tips = 7;
        // Splits the bottom into seven equal lobes, each ending where the next begins, so the
        // outline has no gaps. At stage 2 they span x 178 to 478, about 43 each.
        for (int i = 0; i < tips; ++i) {
            double x0 = lb + 10 + (rb - 10 - lb - 10) * i / tips,
                   x1 = lb + 10 + (rb - 10 - lb - 10) * (i + 1) / tips;
            double dip = stage == 1 ? 18 + rng.next() * 30 : 14;
            cairo_curve_to(cr, x0 + 5, bottom - dip, x1 - 5, bottom - dip, x1,
                           bottom + 10 * (i % 2));
        }
        // The right shoulder mirrors the left one of stages 2 and 3 about cx: 180 becomes 476. It
        // stays there while the left side moves in.
        cairo_curve_to(cr, rb, 120, rb + 10, 250, 2 * cx - 190 + 10, 380);
        cairo_curve_to(cr, 2 * cx - 190, 460, cx + 130, 500, cx + 100, headY);
        cairo_close_path(cr);
        grad(bottom, headY);
        // Strand lines follow the hair down.
        for (int i = 0; i < 14; ++i) {
            double u = (i + 0.5) / 14;
            // Spreads the lines evenly from the head to the current hair width, 20 inside each
            // edge, so they narrow along with the outline.
            double xt = cx - 90 + 180 * u, xb = lb + 20 + (rb - lb - 40) * u;
            double wob = stage == 1 ? (rng.next() - 0.5) * 40 : 0;
            cairo_move_to(cr, xt, 520);
            cairo_curve_to(cr, xt + (xb - xt) * 0.3 + wob, 380, xb - wob, 200, xb, 70);
            setColor(cr, (i % 2) ? hairLight() : hairDark(), 0.45);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        if (stage >= 3) {  // partings between the three sections
            for (int s = -1; s <= 1; s += 2) {
                double xb = s < 0 ? lb + (rb - lb) * 0.34 : lb + (rb - lb) * 0.66;
                cairo_move_to(cr, cx + s * 40, 520);
                cairo_curve_to(cr, cx + s * 45, 400, xb, 250, xb, 60);
                setColor(cr, darker(hairDark(), 0.2), 0.6);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        }
        if (stage == 1) {  // fly-aways
            for (int i = 0; i < 16; ++i) {
                double a = rng.next() * M_PI * 2;
                double y = 120 + rng.next() * 450, side = (i % 2) ? 1 : -1;
                // Starts each wisp close to the hair's edge at that height, left for even i and
                // right for odd.
                double x = side < 0 ? lb + 10 + (y - 40) * 0.05 : rb - 10 - (y - 40) * 0.03;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + side * 20, y + 15 * std::sin(a), x + side * 30, y - 10,
                               x + side * (25 + rng.next() * 20), y + 20 * std::cos(a));
                setColor(cr, hairMid());
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
        }
    } else {
        // Gathered into a tail tied at y 265.
        cairo_new_path(cr);
        // Narrows from 200 wide at the head to 52 at y 268, where the band drawn below covers the
        // cut edge.
        cairo_move_to(cr, cx - 100, headY);
        cairo_curve_to(cr, cx - 120, 480, 300, 330, 300, 268);
        cairo_line_to(cr, 352, 268);
        cairo_curve_to(cr, 352, 330, cx + 120, 480, cx + 100, headY);
        cairo_close_path(cr);
        grad(268, headY);
        for (int i = 0; i < 8; ++i) {
            double u = (i + 0.5) / 8;
            cairo_move_to(cr, cx - 80 + 160 * u, 520);
            cairo_curve_to(cr, cx - 60 + 120 * u, 420, 306 + 40 * u, 330, 306 + 40 * u, 272);
            setColor(cr, (i % 2) ? hairLight() : hairDark(), 0.5);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        roundRect(cr, 296, 256, 60, 18, 9);
        fillV(cr, 256, 274, darker(pal::pink, 0.1), lighter(pal::pink, 0.4));
    }
    // Crown of the head, with strands from the top down.
    ellipse(cr, cx, headY, 112, 120);
    fillRadial(cr, cx - 20, headY + 60, 170, hairLight(), hairMid());
    for (int i = 0; i < 12; ++i) {
        double u = (i + 0.5) / 12;
        double x0 = cx - 40 + 80 * u, x1 = cx - 105 + 210 * u;
        double wob = stage == 1 ? (rng.next() - 0.5) * 30 : 0;
        cairo_move_to(cr, x0, headY + 112);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.6 + wob, headY + 60, x1 - wob, headY - 40,
                       x1 * 0.8 + cx * 0.2, headY - 110);
        setColor(cr, (i % 2) ? lighter(hairLight(), 0.2) : hairDark(), 0.4);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    if (stage == 1)
        for (int i = 0; i < 9; ++i) {  // messy tufts on top
            // Angles from about 27 to 153 degrees keep the tufts on the upper part of the crown,
            // since y grows upwards.
            double a = M_PI * (0.15 + 0.7 * rng.next());
            double x = cx + std::cos(a) * 108, y = headY + std::sin(a) * 116;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + std::cos(a) * 20 + 10, y + std::sin(a) * 24,
                           x + std::cos(a) * 28 - 10, y + std::sin(a) * 30, x + std::cos(a) * 34,
                           y + std::sin(a) * 22);
            setColor(cr, hairMid());
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    // Comes after the crown, which would otherwise paint over it.
    if (stage >= 3) {  // centre parting
        cairo_move_to(cr, cx, headY + 118);
        cairo_line_to(cr, cx, headY + 20);
        setColor(cr, darker(hairDark(), 0.2), 0.5);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

}  // namespace ag::braid
