// The generated pack holds every file of the manifest, each one readable, each
// picture alike to the one that was drawn (the stored form may drop colours,
// never the look), and the pictures whose sizes the game's placements depend
// on fit those placements.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/BorrowedPalette.h"
#include "likeness.h"
#include "manifest.h"

namespace fs = std::filesystem;
using ag::Kind;

namespace {

// The build supplies both folders: kPack has the files as stored for the game, kDrawn the pictures
// as drawn, under the same relative paths.
const std::string kPack = ASSET_PACK_DIR;
const std::string kDrawn = ASSET_DRAWN_DIR;

// A decoded picture, or the reason there is none. `ok` turns true only after the last decoding
// step, so w, h and rgba may be filled in while it is still false.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;  // rows top first
    bool ok = false;
    std::string error;
    // Takes y counted from the bottom, as the placements below do, while rows are stored top
    // first: in a picture 145 high, yUp 0 reads row 144. Nothing checks the range, so callers must
    // stay inside the picture.
    unsigned alpha(int x, int yUp) const { return rgba[size_t(((h - 1 - yUp) * w + x) * 4 + 3)]; }
};

// A file that cannot be opened gives an empty vector, which callers treat as a failure.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

// A picture that borrows its pixels, as the engine reads it: its base (named
// inside the pack) in its palette. `borrowed` says whether it did.
bool resolveBorrowing(std::vector<unsigned char>& bytes, const std::string& root, bool* borrowed,
                      std::string& error) {
    // Must be asked before resolve, which gets the same bytes by reference to work on.
    if (borrowed) *borrowed = engine::BorrowedPalette::borrows(bytes.data(), bytes.size());
    return engine::BorrowedPalette::resolve(
        bytes,
        [&root](const std::string& base, std::vector<unsigned char>& out) {
            // The base is named relative to `root`, so stored pictures find theirs in the pack and
            // drawn ones among the drawings. An empty read counts as a missing base.
            out = readAll(root + "/" + base);
            return !out.empty();
        },
        &error);
}

// Decodes with libpng into 8-bit RGBA, the form the engine's decoder hands on,
// from an 8-bit picture of any colour type or a palette of any depth; a
// picture that borrows its pixels as the engine reads it.
Image readPng(const std::string& path, const std::string& root = kPack, bool* borrowed = nullptr) {
    Image im;
    std::vector<unsigned char> bytes = readAll(path);
    // `borrowed` is already set when this returns early, so the caller learns it even for a
    // picture that fails.
    if (!resolveBorrowing(bytes, root, borrowed, im.error)) return im;
    png_image img;
    // libpng's simplified reader requires a zeroed struct with the version filled in before the
    // first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        im.error = img.message;
        return im;
    }
    const unsigned char* head = bytes.data();
    const size_t n = bytes.size();
    // In a PNG, byte 24 is the bit depth and byte 25 the colour type, where 3 means a palette: 8
    // bytes of signature, 8 of chunk length and name, then 4 each for width and height come first.
    const bool palette = n >= 26 && head[25] == 3;
    // libpng would quietly convert 16-bit channels to 8, so the stored depth is checked here by
    // hand. A palette may have any depth, since its colours are 8-bit anyway.
    if (n < 26 || (head[24] != 8 && !palette)) {
        im.error = "not 8 bits a channel";
        // Reading has begun but will not finish, so the state has to be freed here; on the other
        // paths libpng frees it itself.
        png_image_free(&img);
        return im;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: 4 bytes
    // a pixel, so 640x960 needs 2457600.
    img.format = PNG_FORMAT_RGBA;
    im.w = int(img.width);
    im.h = int(img.height);
    im.rgba.resize(PNG_IMAGE_SIZE(img));
    // The zero stride means rows packed without gaps, top row first, which alpha() relies on.
    if (!png_image_finish_read(&img, nullptr, im.rgba.data(), 0, nullptr)) {
        im.error = img.message;
        return im;
    }
    im.ok = true;
    return im;
}

std::string full(const std::string& rel) {
    return kPack + "/" + rel;
}

// Reads at most n bytes. The result shrinks to what was really read, so a short file gives fewer
// bytes and a missing one none; callers must check the size before indexing.
std::vector<unsigned char> head(const std::string& path, size_t n) {
    std::vector<unsigned char> b(n);
    std::ifstream f(path, std::ios::binary);
    f.read(reinterpret_cast<char*>(b.data()), std::streamsize(n));
    b.resize(size_t(f.gcount()));
    return b;
}

// Returns an empty string when the header looks right, otherwise the problem. Only headers are
// checked, the sound is not decoded; the file extension decides between WAV and MP3.
std::string soundProblem(const std::string& path) {
    auto b = head(path, 64);
    bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    if (wav) {
        if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) ||
            std::memcmp(b.data() + 8, "WAVE", 4) || std::memcmp(b.data() + 12, "fmt ", 4))
            return "no RIFF/WAVE header";
        // Offset 20 holds the low byte of the format code, 1 for PCM, and offset 34 that of the
        // bits per sample.
        if (b[20] != 1 || b[34] != 16) return "not 16-bit PCM";
        return "";
    }
    size_t at = 0;
    // An ID3 tag may stand before the first frame. Its size is stored 7 bits to a byte and leaves
    // out the tag's own 10-byte header: size bytes 0, 0, 2, 1 mean 257, so the frame starts at
    // 267.
    if (b.size() >= 10 && !std::memcmp(b.data(), "ID3", 3))
        at = 10 + ((b[6] << 21) | (b[7] << 14) | (b[8] << 7) | b[9]);
    // Reads again from the start, because the tag can be longer than the 64 bytes read above.
    auto frame = head(path, at + 4);
    // A frame starts with eleven set bits: a whole 0xFF and the top three of the next byte.
    if (frame.size() < at + 4 || frame[at] != 0xFF || (frame[at + 1] & 0xE0) != 0xE0)
        return "no MP3 frame header";
    return "";
}

// Checks that the particle file parses, has the listed keys and names a texture that decodes. The
// values of the other keys are not looked at. Empty means no problem.
std::string plistProblem(const std::string& rel) {
    pugi::xml_document doc;
    if (!doc.load_file(full(rel).c_str())) return "does not parse";
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return "no plist dict";
    std::map<std::string, pugi::xml_node> values;
    // In a property list each key is followed by its value as the next sibling, so the loop steps
    // from key to key and pairs each with the node after it.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        values[k.text().get()] = k.next_sibling();
    for (const char* key :
         {"emitterType", "maxParticles", "duration", "particleLifespan", "angle", "speed",
          "gravityx", "gravityy", "startParticleSize", "finishParticleSize", "startColorRed",
          "startColorAlpha", "finishColorAlpha", "blendFuncSource", "blendFuncDestination",
          "textureFileName"})
        if (!values.count(key)) return std::string("missing key ") + key;
    // The texture is named relative to the plist's own folder. A plist at the top of the pack has
    // no folder, and then no slash is added. The loop above has made sure that textureFileName is
    // there.
    std::string folder = fs::path(rel).parent_path().string();
    std::string tex = (folder.empty() ? "" : folder + "/") + values["textureFileName"].text().get();
    if (!readPng(full(tex)).ok) return "texture " + tex + " does not decode";
    return "";
}

TEST(AssetPack, EveryManifestFileExistsAndDecodes) {
    for (const ag::Entry& e : ag::manifest()) {
        std::string path = full(e.path);
        if (!fs::is_regular_file(path)) {
            // Failures are added rather than asserted, so one run lists every bad file. A missing
            // one is skipped because file_size, used for texts, would throw on it.
            ADD_FAILURE() << "missing: " << e.path;
            continue;
        }
        std::string problem;
        switch (e.kind) {
            case Kind::Picture: {
                Image im = readPng(path);
                if (!im.ok) problem = im.error;
                break;
            }
            case Kind::Particle:
                problem = plistProblem(e.path);
                break;
            case Kind::Sound:
                problem = soundProblem(path);
                break;
            case Kind::Text:
                problem = fs::file_size(path) ? "" : "empty";
                break;
        }
        if (!problem.empty()) ADD_FAILURE() << "undecodable: " << e.path << ": " << problem;
    }
}

TEST(AssetPack, ManifestHasNoDuplicatesAndCoversTheNumberedSets) {
    std::set<std::string> seen;
    // insert reports false in `second` when the path was already there. The same set then answers
    // the lookups below.
    for (const ag::Entry& e : ag::manifest())
        EXPECT_TRUE(seen.insert(e.path).second) << "twice: " << e.path;
    struct Set {
        const char* fmt;
        int from, to;
    };
    // Both ends are included: 74 to 117 stands for 44 pictures.
    const Set sets[] = {{"makeup scene/lips/%d.png", 1, 15},
                        {"makeup scene/cheekshades/brushes/%d.png", 1, 15},
                        {"makeup scene/lense/%d.png", 1, 10},
                        {"makeup scene/ear rings/grid/%d.png", 1, 10},
                        {"sounds vanitoria/%d.mp3", 1, 9},
                        {"particals/NatureParticle/cloth_stars%d.plist", 1, 5},
                        {"loading scene/bg/%d.png", 1, 5},
                        {"hairstyle/hairstyle3/%d.png", 4, 128},
                        {"hairstyle/hairstyle2/%d.png", 74, 117},
                        {"hairstyle/hairstyle1/%d.png", 204, 208}};
    for (const Set& s : sets)
        for (int i = s.from; i <= s.to; ++i) {
            char p[128];
            std::snprintf(p, sizeof p, s.fmt, i);
            EXPECT_TRUE(seen.count(p)) << "not in the manifest: " << p;
        }
}

// Small enough for a phone's first visit to the page: some 5.5 MB, girl 1's
// own hair pictures (girl1/) and style 2's first ones (style 1's) borrowing
// their pixels and costing a palette each.
TEST(AssetPack, StaysUnderSixMegabytes) {
    // Missing files are left out of the sum, since the decode test already reports them. The limit
    // is 6000000 bytes, in decimal megabytes.
    std::uintmax_t total = 0;
    for (const ag::Entry& e : ag::manifest())
        if (fs::is_regular_file(full(e.path))) total += fs::file_size(full(e.path));
    EXPECT_LT(total, 6u * 1000 * 1000);
}

// Every stored picture against the one drawn: SSIM of the visible part, every
// channel, at least ag::kSameLook; a picture that borrows its pixels (girl 1's
// hair over the twins') against its own drawing. The least alike is printed
// for the record.
TEST(AssetPack, StoredPicturesLookAsDrawn) {
    // SSIM does not exceed 1, so starting at 2 lets the first compared picture become the worst so
    // far.
    double worst = 2;
    std::string worstPath;
    int compared = 0, borrowing = 0;
    for (const ag::Entry& e : ag::manifest()) {
        if (e.kind != Kind::Picture) continue;
        bool borrowed = false;
        // Each side resolves a borrowed base in its own folder, so the drawing is never compared
        // with pixels taken from the pack.
        Image stored = readPng(full(e.path), kPack, &borrowed),
              drawn = readPng(kDrawn + "/" + e.path, kDrawn);
        borrowing += borrowed;
        if (!stored.ok) continue;  // reported by the decode test
        ASSERT_TRUE(drawn.ok) << "no drawn picture for " << e.path << ": " << drawn.error;
        // compareRgba gets one width and height for both buffers, so the sizes must agree before
        // it is called.
        ASSERT_TRUE(stored.w == drawn.w && stored.h == drawn.h) << e.path;
        ag::Likeness like = ag::compareRgba(drawn.rgba, stored.rgba, drawn.w, drawn.h);
        EXPECT_GE(like.ssim, ag::kSameLook)
            << e.path << " (worst window " << like.worstWindow << ")";
        ++compared;
        if (like.ssim < worst) {
            worst = like.ssim;
            worstPath = e.path;
        }
    }
    // Without a minimum the test would pass on an empty manifest or when every stored picture was
    // skipped.
    EXPECT_GT(compared, 500);
    EXPECT_GT(borrowing, 300) << "girl 1's hair pictures stored whole again";
    std::printf("least alike picture: %s, SSIM %.4f; %d pictures borrow their pixels\n",
                worstPath.c_str(), worst, borrowing);
}

// The measure itself: alike pictures score 1, a change a child would see scores
// below the bar, and clear pixels count as alike whatever colour they hold.
TEST(AssetPack, LikenessSeesVisibleChangesOnly) {
    // The base picture is a gradient: red rises by 8 a column and green by 8 a row, from 0 to 248,
    // with blue fixed at 128. The four leftmost columns are fully clear.
    const int w = 32, h = 32;
    std::vector<unsigned char> base(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &base[(size_t(y) * w + x) * 4];
            p[0] = (unsigned char)(x * 8);
            p[1] = (unsigned char)(y * 8);
            p[2] = 128;
            p[3] = x < 4 ? 0 : 255;  // a clear strip on the left
        }
    // Applies `edit` to each pixel of a fresh copy and returns the SSIM against the untouched
    // base, so the cases do not build on one another.
    auto changed = [&](auto edit) {
        std::vector<unsigned char> c = base;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) edit(x, y, &c[(size_t(y) * w + x) * 4]);
        return ag::compareRgba(base, c, w, h).ssim;
    };
    struct Case {
        const char* what;
        double ssim;
        bool alike;
    };
    const Case cases[] = {
        {"the same", changed([](int, int, unsigned char*) {}), true},
        {"clear pixels recoloured", changed([](int x, int, unsigned char* p) {
             if (x < 4) p[0] = p[1] = p[2] = 255;
         }),
         true},
        {"a blob painted over", changed([](int x, int y, unsigned char* p) {
             // The strict bounds give columns and rows 11 to 19, a white square of 81 among 1024
             // pixels.
             if (x > 10 && x < 20 && y > 10 && y < 20) p[0] = p[1] = p[2] = 255;
         }),
         false},
        {"colours in steps of 32 (banding)", changed([](int, int, unsigned char* p) {
             // Keeps the top three bits, so a channel has 8 levels left: 200 becomes 192 and 248
             // becomes 224.
             for (int c = 0; c < 3; ++c) p[c] &= 0xE0;
         }),
         false},
        {"half see-through", changed([](int, int, unsigned char* p) { p[3] /= 2; }), false},
    };
    // Comparing the verdict with the expected one checks both directions: the measure may be
    // neither too strict for invisible changes nor too lenient for visible ones.
    for (const Case& c : cases)
        EXPECT_EQ(c.ssim >= ag::kSameLook, c.alike) << c.what << ": SSIM " << c.ssim;
}

// Placements the game relies on: the size ranges a picture must fall in.
TEST(AssetPack, PicturesAreSizedForHowTheGamePlacesThem) {
    struct Case {
        const char* path;
        int minW, maxW, minH, maxH;
        const char* why;
    };
    // The ranges include their ends. Equal ends demand an exact size, as for the 640x960
    // background and the two 450x548 faces, which have to match each other.
    const Case cases[] = {
        {"arrow.png", 40, 48, 140, 150, "holds its dots and markers"},
        {"dot.png", 24, 30, 24, 30, "a soft brush a child's stroke meets"},
        {"hairstyle/zoom/bgBar.png", 30, 36, 250, 258, "its buttons sit at y 254 and y -3"},
        {"hairstyle/catcher/grid/grid.png", 590, 610, 380, 400, "holds its five choices"},
        {"hairstyle/comb.png", 165, 240, 115, 200, "tip (160, 106.76) inside it"},
        {"hairstyle/button/1.png", 90, 130, 90, 130, "finger-sized rail button"},
        {"hairstyle/button/button.png", 90, 140, 90, 140, "rail background"},
        {"next.png", 80, 140, 80, 140, "finger-sized"},
        {"makeup scene/bg.png", 640, 640, 960, 960, "covers the screen"},
        {"makeup scene/character1/face.png", 450, 450, 548, 548,
         "showcase placement of eyes and lips"},
        {"makeup scene/character2/face.png", 450, 450, 548, 548, "same placement as girl 1"},
    };
    for (const Case& c : cases) {
        Image im = readPng(full(c.path));
        ASSERT_TRUE(im.ok) << c.path;
        EXPECT_TRUE(im.w >= c.minW && im.w <= c.maxW && im.h >= c.minH && im.h <= c.maxH)
            << c.path << " is " << im.w << "x" << im.h << " (" << c.why << ")";
    }
}

TEST(AssetPack, GuideMarkersAndDotsLieOnTheArrow) {
    Image im = readPng(full("arrow.png"));
    ASSERT_TRUE(im.ok);
    // Points in the arrow's own space with y upwards. They are cut to whole pixels, so 117.46478
    // reads row 117, and the smallest size allowed above, 40x140, still contains them all. Any
    // alpha above 0 counts as lying on the arrow.
    const double pts[][2] = {{21, 117.46478}, {23, 92.11261},  {21, 70.9859},
                             {20, 43.943604}, {19, 120.28168}, {24, 23.098572}};
    for (auto& p : pts)
        EXPECT_GT(im.alpha(int(p[0]), int(p[1])), 0u)
            << "arrow is clear at " << p[0] << "," << p[1];
}

TEST(AssetPack, DotIsOpaqueInTheMiddleAndFadesOut) {
    Image im = readPng(full("dot.png"));
    ASSERT_TRUE(im.ok);
    EXPECT_EQ(im.alpha(im.w / 2, im.h / 2), 255u);
    // The corner is farther from the middle than the edge is: in a 24-pixel dot about 17 against
    // 12. So it has to be fainter, below 10 where the edge may reach 40.
    EXPECT_LT(im.alpha(0, 0), 10u);
    EXPECT_LT(im.alpha(im.w / 2, 0), 40u);
}

TEST(AssetPack, CombTipSitsOnItsTeeth) {
    Image im = readPng(full("hairstyle/comb.png"));
    ASSERT_TRUE(im.ok);
    // The tip's y of 106.76 is cut to row 106. The minimum comb size in the placement table,
    // 165x115, keeps this pixel inside the picture.
    EXPECT_GT(im.alpha(160, 106), 128u);
    // Beyond the tip along the teeth there is nothing left of the comb.
    EXPECT_LT(im.alpha(im.w - 4, 106), 10u);
}

TEST(AssetPack, ScreenBackgroundsAreOpaque) {
    for (const char* p :
         {"makeup scene/bg.png", "main Scene/bg.png", "hairstyle/bg.png", "last scene/bg.png",
          "Character Selection/bg.png", "loading scene/bg/1.png", "loading scene/bg/5.png"}) {
        Image im = readPng(full(p));
        ASSERT_TRUE(im.ok) << p;
        bool opaque = true;
        // Starts at the first alpha byte and steps a pixel at a time, stopping at the first one
        // that is not 255, so a bad picture gives one failure instead of thousands.
        for (size_t i = 3; i < im.rgba.size() && opaque; i += 4) opaque = im.rgba[i] == 255;
        EXPECT_TRUE(opaque) << p << " has see-through pixels";
    }
}

// Pictures swapped on one sprite share one canvas, so the hair never jumps.
TEST(AssetPack, SequencesShareOneCanvasPerSprite) {
    struct Seq {
        const char* fmt;
        int from, to;
    };
    // One folder can serve several runs, each with its own canvas: hairstyle3 changes size freely
    // between 40 and 41, but not within 4 to 40 or 41 to 128. Numbers outside the runs, such as 7
    // in hairstyle1, are not compared.
    const Seq seqs[] = {
        {"hairstyle/hairstyle1/%d.png", 1, 6},      {"hairstyle/hairstyle1/%d.png", 8, 30},
        {"hairstyle/hairstyle1/%d.png", 33, 64},    {"hairstyle/hairstyle1/%d.png", 204, 208},
        {"hairstyle/hairstyle2/%d.png", 74, 117},   {"hairstyle/hairstyle3/%d.png", 4, 40},
        {"hairstyle/hairstyle3/%d.png", 41, 128},   {"makeup scene/lips/%d.png", 1, 15},
        {"makeup scene/cheekshades/%d.png", 1, 15}, {"makeup scene/lense/%d.png", 1, 10},
        {"makeup scene/ear rings/%d.png", 1, 10}};
    for (const Seq& s : seqs) {
        int w = -1, h = -1;
        for (int i = s.from; i <= s.to; ++i) {
            char p[128];
            std::snprintf(p, sizeof p, s.fmt, i);
            Image im = readPng(full(p));
            if (!im.ok) continue;  // reported by the decode test
            // The first picture of the run that decodes sets the size for the rest; -1 marks that
            // none has yet. If the first is unreadable, the next one takes its place.
            if (w < 0) {
                w = im.w;
                h = im.h;
            }
            EXPECT_TRUE(im.w == w && im.h == h)
                << p << " is " << im.w << "x" << im.h << ", expected " << w << "x" << h;
        }
    }
}

}  // namespace
