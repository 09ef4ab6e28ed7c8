/*
 * Spells out the path of each file in the pack and gives it a kind, read from the ending of the
 * path. manifest() runs build() once, on first use; build() feeds single paths and numbered ranges
 * through a Builder, and both routes end in add(), where the kind is set. Entries keep the order
 * in which they are added, which is the order --list prints. Nothing here looks for duplicates or
 * for files on disk. main.cpp compares these paths with those of the jobs in both directions, so a
 * path added, renamed or dropped here needs the same change in the job that makes it.
 */
#include "manifest.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace ag {

// Compares endings letter for letter, so ".PNG" would not count as a picture. What matches no
// ending falls through to Text without an error, which is how CREDITS gets its kind.
Kind kindOf(const std::string& p) {
    auto ends = [&](const char* e) {
        std::string s(e);
        // The length is tested first: for a path shorter than the ending, the unsigned subtraction
        // would wrap round and compare would throw.
        return p.size() >= s.size() && p.compare(p.size() - s.size(), s.size(), s) == 0;
    };
    if (ends(".png")) return Kind::Picture;
    if (ends(".plist")) return Kind::Particle;
    if (ends(".mp3") || ends(".wav")) return Kind::Sound;
    return Kind::Text;
}

namespace {

// Collects the entries while build() runs; the finished vector is what remains of it.
struct Builder {
    std::vector<Entry> out;
    void add(const std::string& p) { out.push_back({p, kindOf(p)}); }
    // Adds one path for each number from `from` to `to`, both included, but for those in `skip`;
    // with from above to it adds nothing. fmt must hold exactly one %d. From 8 to 32 without 31
    // gives 25 - 1 = 24 paths.
    void set(const char* fmt, int from, int to, std::initializer_list<int> skip = {}) {
        for (int i = from; i <= to; ++i) {
            bool skipped = false;
            for (int s : skip) skipped |= (s == i);
            if (skipped) continue;
            // snprintf cuts a path that does not fit, so a folder prefix and name together must
            // stay below 256 characters.
            char buf[256];
            std::snprintf(buf, sizeof buf, fmt, i);
            add(buf);
        }
    }
};

// The order of the groups is free as far as the check in main.cpp goes, since that compares sets.
std::vector<Entry> build() {
    Builder b;
    // Title screen.
    for (const char* p :
         {"main Scene/bg.png", "main Scene/More-Games.png", "main Scene/Rate-Us.png",
          "main Scene/play.png", "main Scene/text.png", "main Scene/character/character.png",
          "main Scene/character/eyeBall.png", "main Scene/character/lense.png",
          "main Scene/character/closeEyes.png", "main Scene/character/hair.png",
          "main Scene/character/hand.png", "main Scene/lights.png", "main Scene/mirrotLightOn.png",
          "main Scene/mirrotLightOff.png"})
        b.add(p);
    // Taken from the constant in manifest.h, so the music can be renamed in one place.
    b.add(kMusicPath);
    // Loading screen.
    b.set("loading scene/bg/%d.png", 1, 5);
    b.set("loading scene/bar/%d.png", 1, 5);
    b.add("loading scene/bar/bgBar.png");
    // Character and hair-style choice.
    b.add("Character Selection/bg.png");
    b.set("Character Selection/%d.png", 1, 3);
    b.set("Character Selection/closeEyes%d.png", 1, 3);
    b.add("Character Selection/forward1.png");
    b.add("Character Selection/backward1.png");
    b.add("hair selection/text.png");
    // Styling screens: shared pieces.
    for (const char* p :
         {"hairstyle/bg.png", "hairstyle/button/button.png", "hairstyle/zoom/bgBar.png",
          "hairstyle/zoom/up.png", "hairstyle/zoom/up1.png", "hairstyle/zoom/down1.png",
          "hairstyle/zoom/wheel.png", "hairstyle/zoom/r1.png", "hairstyle/zoom/r2.png",
          "hairstyle/zoom/delet.png", "hairstyle/comb.png", "hairstyle/hairpin.png",
          "hairstyle/hairpin1.png", "hairstyle/clip.png", "hairstyle/catcher/grid/grid.png",
          "arrow.png", "dot.png", "circle.png", "next.png"})
        b.add(p);
    b.set("hairstyle/button/%d.png", 1, 6);
    b.set("hairstyle/diamond/%d.png", 1, 5);
    b.set("hairstyle/diamond/grid/%d.png", 1, 5);
    b.set("hairstyle/catcher/%d.png", 1, 5);
    b.set("hairstyle/catcher/grid/%d.png", 1, 5);
    // The hair pictures, the styling girl's back and the style cards, in the
    // twins' colours and in girl 1's (under "girl1/").
    for (std::string colour : {"", "girl1/"}) {
        // Puts the colour's folder before the format: "girl1/" with number 8 gives
        // "girl1/hairstyle/hairstyle1/8.png". The joined string is a temporary that lives until
        // b.set returns, which is long enough because set copies each path. The ranges below leave
        // gaps on purpose: styles 1 and 2 have no 7, 31, 65 or 71, and style 3 has no 2 or 3.
        auto set = [&](const char* fmt, int from, int to, std::initializer_list<int> skip = {}) {
            b.set((colour + fmt).c_str(), from, to, skip);
        };
        b.add(colour + "hairstyle/body.png");
        // Style 1: brushing 1-6, braid A 8-32, braids B and C 33-72, finished 204-208.
        set("hairstyle/hairstyle1/%d.png", 1, 6);
        set("hairstyle/hairstyle1/%d.png", 8, 32, {31});
        set("hairstyle/hairstyle1/%d.png", 33, 72, {65, 71});
        set("hairstyle/hairstyle1/%d.png", 204, 208);
        // Style 2: as style 1, plus the pinned piece 73 and braid D 74-119.
        set("hairstyle/hairstyle2/%d.png", 1, 6);
        set("hairstyle/hairstyle2/%d.png", 8, 32, {31});
        set("hairstyle/hairstyle2/%d.png", 33, 72, {65, 71});
        set("hairstyle/hairstyle2/%d.png", 73, 119, {118});
        // Style 3: start 1, side sections 4-40, large braid 41-128.
        b.add(colour + "hairstyle/hairstyle3/1.png");
        set("hairstyle/hairstyle3/%d.png", 4, 128);
        // The showcase's looks of the three styles and the choice's style cards.
        for (const char* look : {"look1.png", "look.png", "look3.png"}) b.add(colour + look);
        set("hair selection/%d.png", 1, 3);
    }
    // Make-up.
    for (const char* p :
         {"makeup scene/bg.png", "makeup scene/table.png", "makeup scene/arrow.png",
          "makeup scene/buttons/lense/lense.png", "makeup scene/buttons/cheekshades/brush.png",
          "makeup scene/buttons/cheekshades/tool.png",
          "makeup scene/buttons/cheekshades/shadow.png", "makeup scene/buttons/lips/lipstick.png",
          "makeup scene/buttons/lips/tool.png", "makeup scene/buttons/lips/shadow.png",
          "makeup scene/buttons/lips/cap.png", "makeup scene/buttons/ear rings/earRings.png"})
        b.add(p);
    // Two characters with six parts each, 12 paths.
    for (int g = 1; g <= 2; ++g)
        for (const char* part : {"body", "face", "eyeBall", "lense", "hair", "lips"}) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "makeup scene/character%d/%s.png", g, part);
            b.add(buf);
        }
    // The showcase wears every girl's own face, eyes and closed eyes.
    b.set("makeup scene/character%d/closeEyes.png", 1, 3);
    // Character 3 has just these three and the closed eyes above; no body, lense or lips are
    // listed for it.
    b.add("makeup scene/character3/face.png");
    b.add("makeup scene/character3/eyeBall.png");
    b.add("makeup scene/character3/hair.png");
    // palette.h holds 10 lens colours and 15 shades, and its lookups wrap round: shade(16) takes
    // index 15 % 15 = 0, the colour of shade 1 again. A longer range here needs longer tables
    // there.
    b.set("makeup scene/lense/%d.png", 1, 10);
    b.set("makeup scene/lense/grid/%d.png", 1, 10);
    b.set("makeup scene/cheekshades/%d.png", 1, 15);
    b.set("makeup scene/cheekshades/grid/%d.png", 1, 15);
    b.set("makeup scene/cheekshades/brushes/%d.png", 1, 15);
    b.set("makeup scene/lips/%d.png", 1, 15);
    b.set("makeup scene/lips/grid/%d.png", 1, 15);
    b.set("makeup scene/lips/lipsticks/%d.png", 1, 15);
    b.set("makeup scene/ear rings/%d.png", 1, 10);
    b.set("makeup scene/ear rings/grid/%d.png", 1, 10);
    // Showcase.
    for (const char* p : {"last scene/bg.png", "last scene/home.png", "last scene/replay.png"})
        b.add(p);
    b.set("last scene/character%d.png", 1, 3);
    // Particle definitions, each with its own texture next to it.
    b.add("flowerShine.plist");
    b.add("flowerShine.png");
    b.add("makeup scene/cloth_stars.plist");
    b.add("makeup scene/cloth_stars.png");
    // A definition and its texture share a name but differ in kind, as the ending decides: the
    // first is a Particle, the second a Picture.
    b.set("particals/NatureParticle/cloth_stars%d.plist", 1, 5);
    b.set("particals/NatureParticle/cloth_stars%d.png", 1, 5);
    b.add("particals/NatureParticle/rainbow magicals.plist");
    b.add("particals/NatureParticle/rainbow magicals.png");
    // Sounds.
    b.add("btnclick.wav");
    b.add("sparkle.wav");
    b.add("hairbrush.mp3");
    b.add("sounds vanitoria/sparkle.mp3");
    b.add("sounds vanitoria/general_button3.mp3");
    b.add("sounds vanitoria/button_tap_new.mp3");
    b.set("sounds vanitoria/%d.mp3", 1, 9);
    b.add("CREDITS");
    // The hosts' own panels: exit dialogue and parental gate.
    for (const char* p :
         {"host/dim.png", "host/panel.png", "host/door.png", "host/leave.png", "host/stay.png",
          "host/close.png", "host/gate-words.png", "host/gate-times.png", "host/gate-equals.png",
          "host/gate-key.png", "host/gate-key-ok.png", "host/gate-key-clear.png",
          "host/gate-field.png", "host/gate-field-wrong.png"})
        b.add(p);
    // The one range that starts at 0: ten digits, 0 to 9.
    b.set("host/gate-digit-%d.png", 0, 9);
    // Her album, and its buttons on the title and the showcase.
    for (const char* p :
         {"album/bg.png", "album/shade.png", "album/frame.png", "album/big-frame.png",
          "album/empty.png", "album/dot.png", "album/dot-lit.png", "album/back.png",
          "album/undo.png", "album/arrow.png", "album/bin.png", "album/confirm.png",
          "album/copy.png", "main Scene/album.png", "last scene/album.png", "host/copy-kept.png"})
        b.add(p);
    return b.out;
}

}  // namespace

// The local static is built on the first call, and the language lets one thread build it while
// others wait. The reference stays good until the program ends, so callers need no copy.
const std::vector<Entry>& manifest() {
    static const std::vector<Entry> m = build();
    return m;
}

}  // namespace ag
