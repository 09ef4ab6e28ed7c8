// Particle definitions in the common particle-designer plist layout, each with
// its own small texture next to it.
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "gfx.h"
#include "jobs.h"
#include "palette.h"

namespace ag {
namespace {

// Settings of one particle effect. The defaults describe an endless, additive white spray in all
// directions that fades out; each effect overrides only what differs. A variance is a spread to
// either side of its value.
struct Emitter {
    std::string texture;  // file name, relative to the plist's folder
    int type = 0;         // 0 gravity, 1 radial
    // A duration of -1 means the emitter runs until it is stopped; a positive value is the number
    // of seconds it keeps emitting.
    double maxParticles = 100, duration = -1, life = 1, lifeVar = 0.3;
    double angle = 90, angleVar = 180, speed = 150, speedVar = 50;
    double gx = 0, gy = 0, radial = 0, radialVar = 0, tangential = 0, tangentialVar = 0;
    double startSize = 32, startSizeVar = 8, endSize = 8, endSizeVar = 0;
    RGBA start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, end{1, 1, 1, 0}, endVar{0, 0, 0, 0};
    double rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    double srcVarX = 0, srcVarY = 0;
    // These matter only for type 1, where a particle moves by its distance and angle from the
    // centre; speed and gravity belong to type 0.
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0,
           rotatePerSecondVar = 0;
    int blendSrc = 770, blendDst = 1;  // GL_SRC_ALPHA, GL_ONE
};

// Writes the settings as a plist. Numbers are gathered in a map first, so the keys come out in
// alphabetical order and equal settings give an identical file.
void writePlist(const std::string& out, const Emitter& e) {
    std::map<std::string, double> r = {{"emitterType", e.type},
                                       {"maxParticles", e.maxParticles},
                                       {"duration", e.duration},
                                       {"particleLifespan", e.life},
                                       {"particleLifespanVariance", e.lifeVar},
                                       {"angle", e.angle},
                                       {"angleVariance", e.angleVar},
                                       {"speed", e.speed},
                                       {"speedVariance", e.speedVar},
                                       {"gravityx", e.gx},
                                       {"gravityy", e.gy},
                                       {"radialAcceleration", e.radial},
                                       {"radialAccelVariance", e.radialVar},
                                       {"tangentialAcceleration", e.tangential},
                                       {"tangentialAccelVariance", e.tangentialVar},
                                       {"startParticleSize", e.startSize},
                                       {"startParticleSizeVariance", e.startSizeVar},
                                       {"finishParticleSize", e.endSize},
                                       {"finishParticleSizeVariance", e.endSizeVar},
                                       {"startColorRed", e.start.r},
                                       {"startColorGreen", e.start.g},
                                       {"startColorBlue", e.start.b},
                                       {"startColorAlpha", e.start.a},
                                       {"startColorVarianceRed", e.startVar.r},
                                       {"startColorVarianceGreen", e.startVar.g},
                                       {"startColorVarianceBlue", e.startVar.b},
                                       {"startColorVarianceAlpha", e.startVar.a},
                                       {"finishColorRed", e.end.r},
                                       {"finishColorGreen", e.end.g},
                                       {"finishColorBlue", e.end.b},
                                       {"finishColorAlpha", e.end.a},
                                       {"finishColorVarianceRed", e.endVar.r},
                                       {"finishColorVarianceGreen", e.endVar.g},
                                       {"finishColorVarianceBlue", e.endVar.b},
                                       {"finishColorVarianceAlpha", e.endVar.a},
                                       {"rotationStart", e.rotStart},
                                       {"rotationStartVariance", e.rotStartVar},
                                       {"rotationEnd", e.rotEnd},
                                       {"rotationEndVariance", e.rotEndVar},
                                       {"sourcePositionx", 0},
                                       {"sourcePositiony", 0},
                                       {"sourcePositionVariancex", e.srcVarX},
                                       {"sourcePositionVariancey", e.srcVarY},
                                       {"maxRadius", e.maxRadius},
                                       {"maxRadiusVariance", e.maxRadiusVar},
                                       {"minRadius", e.minRadius},
                                       {"rotatePerSecond", e.rotatePerSecond},
                                       {"rotatePerSecondVariance", e.rotatePerSecondVar},
                                       {"blendFuncSource", e.blendSrc},
                                       {"blendFuncDestination", e.blendDst}};
    // Opening a file for writing does not create its folders, so they have to exist before fopen.
    mkdirsFor(out);
    FILE* f = std::fopen(out.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + out);
    std::fprintf(f,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                 "<plist version=\"1.0\">\n<dict>\n");
    for (auto& [k, v] : r) {
        // The map holds everything as double, so the keys that need an integer tag are picked out
        // by name. The rfind call with position 0 is a prefix test and catches both blendFunc
        // keys. A new whole-number key must be added here, or it is written as a real.
        bool integer = k == "emitterType" || k == "maxParticles" || k.rfind("blendFunc", 0) == 0;
        if (integer)
            std::fprintf(f, "\t<key>%s</key>\n\t<integer>%d</integer>\n", k.c_str(), (int)v);
        else
            std::fprintf(f, "\t<key>%s</key>\n\t<real>%.6g</real>\n", k.c_str(), v);
    }
    // The texture is text and cannot live in the map of numbers, so it follows separately. The
    // name is written as it stands and must not contain characters special to XML, such as & or <.
    std::fprintf(f, "\t<key>textureFileName</key>\n\t<string>%s</string>\n", e.texture.c_str());
    std::fprintf(f, "</dict>\n</plist>\n");
    std::fclose(f);
}

// Textures are drawn white or pale so the plist colours tint them.
void softDot(const std::string& out) {
    Canvas c(32, 32);
    fillRadial(c.cr(), 16, 16, 16, {1, 1, 1, 1}, {1, 1, 1, 0});
    cairo_arc(c.cr(), 16, 16, 16, 0, 2 * M_PI);
    c.save(out);
}
// A white four-pointed sparkle: a soft glow, a long star and a shorter, fainter one turned by 45
// degrees between its rays. The long rays reach 23 from the centre at 24, leaving one pixel free
// at the edge.
void sparkleTex(const std::string& out) {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    glow(c, [](cairo_t* k) { ellipse(k, 24, 24, 10, 10); }, 10, {1, 1, 1, 0.9});
    starPath(cr, 24, 24, 23, 4.5, 4);
    setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    starPath(cr, 24, 24, 12, 3, 4, 45);
    setColor(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
    c.save(out);
}
// Draws a 48 by 48 texture in the given colour: shape 0 is a five-pointed star, 1 a heart, 2 a
// flower, and anything else a four-pointed star. The outline is kept in p because it is used
// twice, first for the glow and then for the body on top.
void starTex(const std::string& out, RGBA col, int shape) {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    PathFn p;
    if (shape == 0)
        p = [](cairo_t* k) { starPath(k, 24, 23, 21, 9, 5); };
    else if (shape == 1)
        p = [](cairo_t* k) { heartPath(k, 24, 22, 17); };
    else if (shape == 2)
        p = [](cairo_t* k) { flowerPath(k, 24, 24, 21, 5); };
    else
        p = [](cairo_t* k) { starPath(k, 24, 24, 23, 5, 4); };
    glow(c, p, 6, lighter(col, 0.3));
    p(cr);
    fillRadial(cr, 20, 28, 24, lighter(col, 0.7), col);
    if (shape == 2) {
        ellipse(cr, 24, 24, 6, 6);
        setColor(cr, hex(0xFFE36E));
        cairo_fill(cr);
    }
    gloss(cr, 19, 30, 7, 5, 0.7);
    c.save(out);
}

}  // namespace

void addParticleJobs(Jobs& j) {
    // Registers a plist and its texture as a pair of jobs. The emitter comes in by value, so
    // setting the texture name changes only this copy, which the plist job then keeps for when it
    // runs.
    auto both = [&](const std::string& plist, const std::string& tex, Emitter e,
                    std::function<void(const std::string&)> drawTex) {
        // Takes the plist's folder including the final slash, or nothing for a file at the root.
        // The plist stores the bare texture name while the job needs the full path: "makeup
        // scene/cloth_stars.plist" yields "makeup scene/" and thus "makeup scene/cloth_stars.png".
        std::string folder =
            plist.find('/') == std::string::npos ? "" : plist.substr(0, plist.rfind('/') + 1);
        e.texture = tex;
        j.push_back({plist, [e](const std::string& out) { writePlist(out, e); }});
        j.push_back({folder + tex, drawTex});
    };
    {  // Flowers bursting out of the braid with each finished stroke.
        Emitter e;
        // A short, fast burst that clears the middle quickly: the next guide arrow
        // appears under it and must stay readable.
        e.maxParticles = 40;
        // Emission stops after 0.3 seconds and a particle lives at most 0.9 + 0.25, so the burst
        // is gone within about 1.45 seconds. Raising either value keeps the middle covered for
        // longer.
        e.duration = 0.3;
        e.life = 0.9;
        e.lifeVar = 0.25;
        e.speed = 340;
        e.speedVar = 80;
        e.gy = -220;
        e.startSize = 40;
        e.startSizeVar = 14;
        e.endSize = 10;
        e.start = hex(0xFF9BD2);
        e.startVar = {0.1, 0.25, 0.2, 0};
        e.end = {1, 0.95, 0.7, 0};
        e.rotEnd = 360;
        e.rotEndVar = 180;
        e.srcVarX = 40;
        e.srcVarY = 40;
        // 771 is GL_ONE_MINUS_SRC_ALPHA, ordinary blending in place of the additive default, so
        // overlapping flowers keep their colour instead of burning out to white.
        e.blendDst = 771;
        both("flowerShine.plist", "flowerShine.png", e, [](const std::string& o) {
            starTex(o, {1, 1, 1, 1}, 2);
        });
    }
    {  // Glitter puff over the make-up table.
        Emitter e;
        e.maxParticles = 200;
        e.duration = 1.7;
        e.life = 0.8;
        e.lifeVar = 0.3;
        e.angle = 90;
        e.angleVar = 40;
        e.speed = 160;
        e.speedVar = 60;
        // Gravity only slows the puff: an average particle sent straight up at 160 still climbs at
        // 160 - 0.8 * 120 = 64 when its life ends, so the glitter fades before it falls back.
        e.gy = -120;
        e.startSize = 26;
        e.startSizeVar = 10;
        e.endSize = 4;
        e.start = hex(0xFFF2B0);
        e.startVar = {0, 0.1, 0.3, 0};
        e.end = hex(0xFF8AD8, 0);
        e.rotEnd = 180;
        e.srcVarX = 30;
        e.srcVarY = 10;
        both("makeup scene/cloth_stars.plist", "cloth_stars.png", e, sparkleTex);
    }
    const RGBA burst[5] = {hex(0xFFD34E), hex(0xFF7EB9), hex(0xB889FF), hex(0x6FD3FF),
                           hex(0xFFFFFF)};
    for (int k = 1; k <= 5; ++k) {  // star bursts, one look each
        Emitter e;
        e.maxParticles = 160;
        e.duration = 0.7;
        e.life = 1.1;
        e.lifeVar = 0.35;
        e.angle = 90;
        e.angleVar = 180;
        e.speed = 330;
        e.speedVar = 120;
        e.gy = -90;
        e.startSize = 44;
        e.startSizeVar = 16;
        e.endSize = 10;
        // The stars' colour is in the texture, so the emitter starts at plain white, which leaves
        // it unchanged.
        e.start = {1, 1, 1, 1};
        e.startVar = {0, 0, 0, 0};
        e.end = {1, 1, 1, 0};
        // The fifth burst has a white texture and gets its colours here: each channel varies
        // between 0.4 and 1, so the stars come out in mixed pastel tints.
        if (k == 5) {
            e.start = {0.7, 0.7, 0.7, 1};
            e.startVar = {0.3, 0.3, 0.3, 0};
        }
        e.rotEnd = 270;
        e.rotEndVar = 90;
        e.blendDst = 771;
        // The fourth burst is radial: particles start on a ring about 300 from the centre and
        // close in to 10. Turning 120 degrees a second over an average life of 1.1 seconds, they
        // sweep about 132 degrees on the way and form a spiral.
        if (k == 4) {
            e.type = 1;
            e.maxRadius = 300;
            e.maxRadiusVar = 60;
            e.minRadius = 10;
            e.rotatePerSecond = 120;
        }
        char plist[80], tex[40];
        std::snprintf(plist, sizeof plist, "particals/NatureParticle/cloth_stars%d.plist", k);
        std::snprintf(tex, sizeof tex, "cloth_stars%d.png", k);
        RGBA col = k == 5 ? hex(0xFFFFFF) : burst[k - 1];
        // Bursts 1 and 5 share the five-pointed star, 2 is the heart, 3 the flower and 4 the thin
        // four-pointed star.
        int shape = (k == 2) ? 1 : (k == 3) ? 2 : (k == 4) ? 3 : 0;
        both(plist, tex, e, [col, shape](const std::string& o) { starTex(o, col, shape); });
    }
    {  // Rainbow sparkles drifting down from above the top edge (the game scales it by 0.3).
        // Duration stays at its default, so the sparkles fall until the emitter is stopped. Sizes,
        // speeds and distances are large because of the later scaling: a start size of 120 shows
        // as 36.
        Emitter e;
        e.maxParticles = 220;
        e.life = 3;
        e.lifeVar = 0.5;
        e.angle = 270;
        e.angleVar = 25;
        e.speed = 420;
        e.speedVar = 160;
        e.gy = -260;
        e.startSize = 120;
        e.startSizeVar = 50;
        e.endSize = 50;
        // Each channel spreads from 0.2 to 1 over the white sparkle, which gives the rainbow mix.
        e.start = {0.6, 0.6, 0.6, 1};
        e.startVar = {0.4, 0.4, 0.4, 0};
        e.end = {1, 1, 1, 0.2};
        e.rotEnd = 360;
        e.rotEndVar = 180;
        // Scaled by 0.3 this is 345 to either side, 690 in all, slightly wider than the 640-point
        // screen, so the edges are not left bare.
        e.srcVarX = 1150;
        e.srcVarY = 20;
        both("particals/NatureParticle/rainbow magicals.plist", "rainbow magicals.png", e,
             sparkleTex);
    }
    (void)softDot;
}

}  // namespace ag
