// The hair sequences of the three styles, their finished looks and the style cards.
// Every braid sprite has one fixed canvas; its pictures differ only by how many
// crossings are done, so swapping pictures never makes the braid jump.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "braid.h"
#include "jobs.h"

namespace ag {
namespace {

using braid::Path;
using braid::Style;

// Sprite placements on the styling screens.
const Frame kBase{400, 800, 326, 401.40845};
const Frame kFinal{400, 800, 326, 401.40842};
const Frame kA{220, 520, 296, 184.22531};
const Frame kB1{300, 260, 314, 623.66187};
const Frame kC1{300, 260, 350, 622.817, 0, 1, true};
const Frame kB2{300, 260, 320, 577.1829, 20};
const Frame kC2{300, 260, 332, 570.42255, -20, 1, true};
const Frame kPinned{140, 140, 294, 425.07};
const Frame kD{300, 300, 395, 573.80};
const Frame kA3{260, 560, 322, 413.23938};
// Drawn in array order by style3, so later sections cover earlier ones where they overlap. Entry 1
// also supplies the canvas for pictures 4 to 40 of the third style in addHairJobs, so reordering
// the array changes those files too.
const Frame kSec[6] = {  // style 3 sections: B1, C1, B2, C2, B3, C3
    {420, 200, 334, 682.81683, 0, 0.6, true}, {420, 200, 332, 684.50714, 0, 0.6},
    {420, 200, 326, 605.0702, 0, 0.85, true}, {420, 200, 325, 607.6057, 0, 0.82},
    {420, 200, 317, 494.3664, 0, 1, true},    {420, 200, 327, 503.66214, 0, 1}};
struct Pin {
    double x, y, rot, scale;
};
const Pin kPins1[4] = {{333, 576.33795, 40, 1},
                       {353, 564.5069, 130, 1},
                       {347, 526.4789, 40, 1},
                       {348, 507.8873, 130, 1}};
// Used in pairs of 40 and 130 degrees, a quarter turn apart, so the two pins of a pair cross.
const Pin kPins3[6] = {{342, 712.3943, 40, 0.6}, {318, 719.15, 130, 0.6},
                       {362, 643.94, 40, 0.6},   {296, 646.47, 130, 0.6},
                       {360, 545.91, 40, 0.8},   {285, 555.2113, 130, 0.8}};

// Takes points in screen space and turns them into the sprite's own coordinates before smoothing.
// The vector is passed by value, so overwriting its points touches only this copy.
Path localPath(const Frame& f, std::vector<Pt> screen) {
    for (auto& p : screen) p = f.toLocal(p);
    return braid::smooth(screen);
}
// Built on first use and constant afterwards. Jobs run on several worker threads, and C++ runs a
// local static's initialiser just once even if two of them arrive together.
const Path& pathA() {
    static Path p = localPath(kA, {{326, 262}, {327, 190}, {325, 110}, {326, 28}});
    return p;
}
// Starts at the same point as pathA, (326, 262), so the root of the braid is shared. The far end
// finishes at y = 330, above the root, where pathA hangs down to y = 28.
const Path& pathACurl() {
    static Path p = localPath(
        kA, {{326, 262}, {328, 200}, {345, 148}, {390, 128}, {422, 172}, {414, 250}, {398, 330}});
    return p;
}
// Worked out through kB1 but kept in local coordinates, so the same path also serves kC1, kB2 and
// kC2, whose canvases are 300 by 260 as well.
const Path& pathB() {
    static Path p = localPath(kB1, {{430, 652}, {408, 622}, {378, 594}, {352, 572}, {336, 548}});
    return p;
}
const Path& pathD() {
    static Path p = localPath(
        kD, {{292, 528}, {348, 512}, {398, 522}, {428, 552}, {438, 598}, {426, 642}, {402, 672}});
    return p;
}
// Already in local coordinates of the 420 by 200 section canvas, so it skips localPath and fits
// all six entries of kSec.
const Path& pathSection() {
    static Path p = braid::smooth({{60, 50}, {110, 72}, {160, 100}, {210, 140}});
    return p;
}
const Path& pathA3() {
    static Path p = localPath(kA3, {{322, 520}, {322, 400}, {323, 280}, {322, 150}});
    return p;
}
// The second numbers, 23, 39, 45, 37 and 88, are the crossings of a finished braid. addHairJobs
// repeats them as the step of each sequence's last picture, together with the file numbers that
// lead up to it, so change them together.
const Style kStyleA{56, 23}, kStyleB{32, 39}, kStyleD{40, 45}, kStyleSec{44, 37}, kStyleA3{96, 88};

// Draws a picture of sprite `f` from inside screen space.
template <class F>
void inSprite(cairo_t* cr, const Frame& f, F&& draw) {
    cairo_save(cr);
    braid::intoSprite(cr, f);
    draw();
    cairo_restore(cr);
}
void pins(Canvas& c, const Pin* p, int n) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < n; ++i)
        inSprite(cr, {80, 40, p[i].x, p[i].y, p[i].rot, p[i].scale},
                 [&] { hairpin(c, 40, 20, 1.0, pal::pink); });
}
void pinnedPiece(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 294, cy = 425.07;
    softShadow(c, [=](cairo_t* k) { ellipse(k, cx, cy, 46, 44); }, 0, -4, 8, {0.3, 0.1, 0.2, 0.4});
    ellipse(cr, cx, cy, 46, 44);
    fillRadial(cr, cx - 10, cy + 14, 60, braid::hairColour(1), braid::hairColour(-1));
    // A coiled braid: rings of little links.
    for (int ring = 0; ring < 3; ++ring) {
        double r = 36 - ring * 12;
        for (int i = 0; i < 10 - ring * 3; ++i) {
            double a = i * 2 * M_PI / (10 - ring * 3) + ring;
            ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.95, 9, 6);
            RGBA between = mix(braid::hairColour(0), braid::hairColour(1), 0.4);
            setColor(cr, (i % 2) ? braid::hairColour(1) : between, 0.9);
            cairo_fill(cr);
        }
    }
    bow(c, cx + 30, cy + 34, 22, pal::pink);
}

// Expects screen coordinates to be set. A curl of 0 gives the hanging braid and 1 the curled one.
// Painting runs from back to front: loose hair, long braid, the four small braids, pins, then the
// bow.
void style1(Canvas& c, double curl, bool bowed) {
    cairo_t* cr = c.cr();
    braid::backHair(cr, 6);
    Path a = braid::lerp(pathA(), pathACurl(), curl);
    inSprite(cr, kA, [&] { braid::draw(cr, a, kStyleA, kStyleA.crossings, true); });
    for (const Frame* f : {&kB1, &kC1, &kB2, &kC2})
        inSprite(cr, *f, [&] { braid::draw(cr, pathB(), kStyleB, kStyleB.crossings, true); });
    pins(c, kPins1, 4);
    if (bowed) {
        // The bow's place is taken at 86% of the blended path's length, so it follows the curl.
        // That point is in kA's local coordinates, which is why the bow is drawn inside kA.
        Pt d, end = a.at(a.length * 0.86, &d);
        inSprite(cr, kA, [&] { bow(c, end.x, end.y, 30, pal::rose); });
    }
}
void style2(Canvas& c) {
    cairo_t* cr = c.cr();
    braid::backHair(cr, 6);
    inSprite(cr, kA, [&] { braid::draw(cr, pathA(), kStyleA, kStyleA.crossings, true); });
    for (const Frame* f : {&kB1, &kC1})
        inSprite(cr, *f, [&] { braid::draw(cr, pathB(), kStyleB, kStyleB.crossings, true); });
    // Only the first two pins, since this style has just the B1 and C1 braids that they belong to.
    pins(c, kPins1, 2);
    pinnedPiece(c);
    // Comes after the pinned piece, so this braid lies over it where the two meet.
    inSprite(cr, kD, [&] { braid::draw(cr, pathD(), kStyleD, kStyleD.crossings, true); });
}
void style3(Canvas& c) {
    cairo_t* cr = c.cr();
    braid::backHair(cr, 3);
    inSprite(cr, kA3, [&] { braid::draw(cr, pathA3(), kStyleA3, kStyleA3.crossings, true); });
    // The sections follow the big braid, so they cover it where they overlap.
    for (const Frame& f : kSec)
        inSprite(cr, f,
                 [&] { braid::draw(cr, pathSection(), kStyleSec, kStyleSec.crossings, true); });
    pins(c, kPins3, 6);
}

// `fmt` must hold one %d for n. The frame and the drawing function are copied into the job because
// it runs long after this call has returned. The drawing function must choose screen or local
// coordinates itself.
void job(Jobs& j, const char* fmt, int n, const Frame& f, std::function<void(Canvas&)> d) {
    char p[96];
    std::snprintf(p, sizeof p, fmt, n);
    j.push_back({p, [f, d](const std::string& out) {
                     Canvas c(int(f.w), int(f.h));
                     d(c);
                     c.save(out);
                 }});
}
// A braid picture drawn in the sprite's own coordinates.
void braidJob(Jobs& j, const char* fmt, int n, const Frame& f, const Path& (*path)(), Style st,
              double step, bool finished) {
    // The path is passed as a function and called only when the job runs, so listing the jobs
    // builds no paths.
    job(j, fmt, n, f, [path, st, step, finished](Canvas& c) {
        c.local();
        braid::draw(c.cr(), path(), st, step, finished);
    });
}

}  // namespace

void addHairJobs(Jobs& j) {
    // Every picture from here to the style cards' end shows the girl's hair or
    // her back's skin: the pack draws them in the twins' colours under their own
    // names and in girl 1's under "girl1/" (the game's HairColour picks the set
    // by the chosen girl).
    const size_t firstHairPicture = j.size();
    j.push_back({"hairstyle/body.png", [](const std::string& out) {
                     Canvas c(420, 620);
                     c.screen({420, 620, 318, 308.45068});
                     braid::backBody(c.cr());
                     c.save(out);
                 }});
    // Styles 1 and 2 begin alike: style 2's first pictures are style 1's, drawn
    // again under its names, stored over style 1's indices.
    const size_t firstOfStyle1 = j.size();
    for (const char* set : {"hairstyle/hairstyle1/%d.png", "hairstyle/hairstyle2/%d.png"}) {
        for (int n = 1; n <= 6; ++n)
            job(j, set, n, kBase, [n](Canvas& c) {
                c.screen(kBase);
                braid::backHair(c.cr(), n);
            });
        for (int n = 8; n <= 32; ++n) {
            if (n == 31) continue;
            braidJob(j, set, n, kA, pathA, kStyleA, n == 32 ? 23 : n - 8, n == 32);
        }
        for (int n = 33; n <= 72; ++n) {
            if (n == 65 || n == 71) continue;
            braidJob(j, set, n, kB1, pathB, kStyleB, n == 72 ? 39 : n - 32, n == 72);
        }
    }
    const size_t style1Pictures = (j.size() - firstOfStyle1) / 2;
    for (size_t i = 0; i < style1Pictures; ++i)
        j[firstOfStyle1 + style1Pictures + i].base = j[firstOfStyle1 + i].path;
    job(j, "hairstyle/hairstyle2/%d.png", 73, kPinned, [](Canvas& c) {
        c.screen(kPinned);
        pinnedPiece(c);
    });
    for (int n = 74; n <= 119; ++n) {
        if (n == 118) continue;
        braidJob(j, "hairstyle/hairstyle2/%d.png", n, kD, pathD, kStyleD, n == 119 ? 45 : n - 73,
                 n == 119);
    }
    job(j, "hairstyle/hairstyle3/%d.png", 1, kBase, [](Canvas& c) {
        c.screen(kBase);
        braid::backHair(c.cr(), 1);
    });
    for (int n = 4; n <= 40; ++n)
        braidJob(j, "hairstyle/hairstyle3/%d.png", n, kSec[1], pathSection, kStyleSec,
                 n == 40 ? 37 : n - 3, n == 40);
    for (int n = 41; n <= 128; ++n)
        braidJob(j, "hairstyle/hairstyle3/%d.png", n, kA3, pathA3, kStyleA3, n == 128 ? 88 : n - 40,
                 n == 128);
    // Finished style 1, then guide 14's four strokes curl the long braid up and pin a bow.
    for (int n = 204; n <= 208; ++n)
        job(j, "hairstyle/hairstyle1/%d.png", n, kFinal, [n](Canvas& c) {
            c.screen(kFinal);
            style1(c, (n - 204) / 4.0, n == 208);
        });
    // Showcase looks: drawn so that at their showcase scale (0.6, 0.47) they match the
    // hair snapshot laid over the mirror at 0.4, centred where that snapshot puts the
    // hair, and so lie inside the mirror frame.
    j.push_back({"look1.png", [](const std::string& out) {
                     Canvas c(320, 820);
                     c.screen({320, 820, 301.079, 193.813, 0, 0.6 / 0.4});
                     style1(c, 1, true);
                     c.save(out);
                 }});
    const double k = 0.47 / 0.4;
    j.push_back({"look.png", [k](const std::string& out) {
                     Canvas c(380, 800);
                     c.screen({380, 800, 348.6, 466.3, 0, k});
                     style2(c);
                     c.save(out);
                 }});
    j.push_back({"look3.png", [k](const std::string& out) {
                     Canvas c(380, 800);
                     c.screen({380, 800, 323.6, 470.6, 0, k});
                     style3(c);
                     c.save(out);
                 }});
    // Style cards for the choice screen, the girl's back as on the styling screens.
    for (int n = 1; n <= 3; ++n) {
        char p[64];
        std::snprintf(p, sizeof p, "hair selection/%d.png", n);
        j.push_back({p, [n](const std::string& out) {
                         Canvas c(280, 330);
                         const RGBA cols[3] = {pal::pink, pal::lilac, pal::sky};
                         panel(c, 6, 8, 268, 314, cols[n - 1], 40);
                         cairo_t* cr = c.cr();
                         cairo_save(cr);
                         roundRect(cr, 22, 24, 236, 282, 28);
                         cairo_clip(cr);
                         c.screen({280, 330, 326, 400, 0, 2.75});
                         braid::backBody(cr);
                         if (n == 1)
                             style1(c, 1, true);
                         else if (n == 2)
                             style2(c);
                         else
                             style3(c);
                         cairo_restore(cr);
                         c.local();
                         badge(c, 236, 290, 28, pal::sunny);
                         text(cr, std::to_string(n), 236, 290, 30, pal::white,
                              darker(pal::sunny, 0.4), 4);
                         c.save(out);
                     }});
    }
    // Girl 1's colouring of each is stored over the twins' indices where that
    // keeps her look.
    const size_t endOfHairPictures = j.size();
    for (size_t i = firstHairPicture; i < endOfHairPictures; ++i) {
        Job twins = j[i];
        j.push_back({"girl1/" + twins.path,
                     [make = twins.make](const std::string& out) {
                         braid::HairOf girl1(1);
                         make(out);
                     },
                     twins.path});
        j[i].make = [make = twins.make](const std::string& out) {
            braid::HairOf twins(2);
            make(out);
        };
    }
}

}  // namespace ag
