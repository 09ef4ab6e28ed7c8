// Every picture of a girl seen from the front, on every screen that shows one.
#include <cstdio>

#include "art.h"
#include "girl.h"
#include "jobs.h"
#include "picture_job.h"

namespace ag {
namespace {

// Maps make-up screen points into a picture: local = at + s * (p - from).
struct Map {
    double atX, atY, s, fromX, fromY;
};
void apply(Canvas& c, Map m) {
    c.local();
    cairo_translate(c.cr(), m.atX, m.atY);
    cairo_scale(c.cr(), m.s, m.s);
    cairo_translate(c.cr(), -m.fromX, -m.fromY);
}
// A sprite centred at (x, y) on the make-up screen, unscaled.
Map at(double w, double h, double x, double y, double s = 1) {
    return {w / 2, h / 2, 1 / s, x, y};
}

void wholeGirl(Canvas& c, int n, bool fullLength) {
    cairo_t* cr = c.cr();
    pal::Girl g = pal::girl(n);
    girl::eyeWhites(cr);
    girl::irises(cr, g.eye, girl::kEyeCx, girl::kEyeY + 2);
    girl::body(cr, n, fullLength);
    girl::face(cr, n);
    girl::lips(cr, g.lip);
    girl::hair(cr, n);
}

}  // namespace

void addGirlJobs(Jobs& j) {
    using namespace girl;
    // Make-up screen: girl 1 and girl 2 (girl 3 borrows girl 2's pieces but her hair);
    // the showcase wears every girl's own face, eyes and closed eyes, each kind on one
    // canvas and anchor for all three, so one place fits every body.
    for (int n = 1; n <= 3; ++n) {
        char p[96];
        auto path = [&](const char* part) {
            std::snprintf(p, sizeof p, "makeup scene/character%d/%s.png", n, part);
            return std::string(p);
        };
        pal::Girl g = pal::girl(n);
        pic(j, path("face"), 450, 548, [n](Canvas& c) {
            apply(c, at(450, 548, 326, 529.85895));
            face(c.cr(), n);
        });
        pic(j, path("eyeBall"), 240, 100, [](Canvas& c) {
            apply(c, at(240, 100, 313, 508.7324));
            eyeWhites(c.cr());
        });
        pic(j, path("closeEyes"), 260, 100, [n](Canvas& c) {
            apply(c, at(260, 100, 316, 510.2));
            closedEyes(c.cr(), n);
        });
        if (n == 3) continue;
        pic(j, path("body"), 560, 420, [n](Canvas& c) {
            apply(c, at(560, 420, 317, 197.74649));
            body(c.cr(), n, false);
        });
        pic(j, path("lense"), 220, 70, [g](Canvas& c) {
            apply(c, at(220, 70, 316, 512.95776));
            irises(c.cr(), g.eye, 316, 512.95776);
        });
        pic(j, path("lips"), 120, 70, [g](Canvas& c) {
            apply(c, at(120, 70, kLipX, 337.9578));
            lips(c.cr(), g.lip);
        });
    }
    pic(j, "makeup scene/character1/hair.png", 500, 930, [](Canvas& c) {
        apply(c, at(500, 930, 303, 328.73236));
        hair(c.cr(), 1);
    });
    pic(j, "makeup scene/character2/hair.png", 540, 1080, [](Canvas& c) {
        apply(c, at(540, 1080, 301, 247.60559));
        hair(c.cr(), 2);
    });
    pic(j, "makeup scene/character3/hair.png", 530, 1150, [](Canvas& c) {
        apply(c, at(530, 1150, 244, 208.73233));
        hair(c.cr(), 3);
    });

    // Showcase bodies: her own face is laid on at (239, 782.535) at scale 0.3, so the
    // body is the same drawing at that scale, without the head, neck under the chin.
    for (int n = 1; n <= 3; ++n) {
        char p[64];
        std::snprintf(p, sizeof p, "last scene/character%d.png", n);
        pic(j, p, 480, 880, [n](Canvas& c) {
            apply(c, {239, 782.535, 0.3, 326, 529.85895});
            body(c.cr(), n, true);
        });
    }
    // Character choice: the whole girl, eyes where her closed-eye picture goes.
    const double eyes[3][2] = {{240, 795.21}, {247, 795.21}, {242, 794.36}};
    for (int n = 1; n <= 3; ++n) {
        char p[64];
        Map m{eyes[n - 1][0], eyes[n - 1][1], 0.3, kEyeCx, kEyeY};
        std::snprintf(p, sizeof p, "Character Selection/%d.png", n);
        pic(j, p, 490, 920, [n, m](Canvas& c) {
            apply(c, m);
            wholeGirl(c, n, true);
        });
        std::snprintf(p, sizeof p, "Character Selection/closeEyes%d.png", n);
        pic(j, p, 90, 34, [n](Canvas& c) {
            apply(c, {45, 17, 0.3, kEyeCx, kEyeY});
            closedEyes(c.cr(), n);
        });
    }
    // Title screen: girl 3, waist up, waving.
    const Map main{355.96, 386.76, 0.5, kEyeCx, kEyeY};
    // Tall enough that, centred at (318.96, 378.31), she reaches the bottom of the
    // screen in front of the table. Her left upper arm reaches the elbow the waving
    // forearm ("hand.png") turns about, at (173.96, 20) in this picture.
    pic(j, "main Scene/character/character.png", 700, 760, [main](Canvas& c) {
        apply(c, main);
        const double elbowX = (173.96 - main.atX) / main.s + main.fromX;
        const double elbowY = (20 - main.atY) / main.s + main.fromY;
        leftUpperArm(c.cr(), 3, elbowX, elbowY);
        bodyCut(c.cr(), 3, -300, false);
        face(c.cr(), 3);
        lips(c.cr(), pal::girl(3).lip);
    });
    pic(j, "main Scene/character/eyeBall.png", 130, 50, [](Canvas& c) {
        apply(c, {65, 25, 0.5, kEyeCx, kEyeY});
        eyeWhites(c.cr());
    });
    pic(j, "main Scene/character/lense.png", 120, 40, [](Canvas& c) {
        apply(c, {60, 20, 0.5, kEyeCx, kEyeY});
        irises(c.cr(), pal::girl(3).eye, kEyeCx, kEyeY + 2);
    });
    pic(j, "main Scene/character/closeEyes.png", 130, 50, [](Canvas& c) {
        apply(c, {65, 25, 0.5, kEyeCx, kEyeY});
        closedEyes(c.cr(), 3);
    });
    // The hair sits at (282.96, 390.15) in the girl: 146 make-up points left of her eyes.
    pic(j, "main Scene/character/hair.png", 350, 820, [](Canvas& c) {
        apply(c, {175, 410, 0.5, kEyeCx - 146, kEyeY + 6.78});
        hair(c.cr(), 3);
    });
    // Waving forearm; its pivot (anchor 0.4, 0.1) is the elbow.
    pic(j, "main Scene/character/hand.png", 110, 230, [](Canvas& c) {
        cairo_t* cr = c.cr();
        pal::Girl g = pal::girl(3);
        cairo_move_to(cr, 34, 18);
        cairo_curve_to(cr, 36, 90, 40, 140, 44, 170);
        cairo_line_to(cr, 70, 170);
        cairo_curve_to(cr, 66, 140, 62, 90, 60, 18);
        cairo_close_path(cr);
        fillV(cr, 18, 170, g.skinShade, g.skin);
        ellipse(cr, 47, 18, 22, 16);
        fillRadial(cr, 47, 24, 30, g.dressLight, g.dress);
        ellipse(cr, 57, 190, 30, 32);
        setColor(cr, g.skin);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {
            roundRect(cr, 33 + i * 13, 200, 11, 28 - (i == 0 || i == 3) * 6, 5.5);
            setColor(cr, g.skin);
            cairo_fill(cr);
        }
        roundRect(cr, 78, 170, 24, 11, 5.5);
        cairo_fill(cr);
        ellipse(cr, 57, 182, 14, 8);
        setColor(cr, hex(0xFF8FA8), 0.35);
        cairo_fill(cr);
    });
}

}  // namespace ag
