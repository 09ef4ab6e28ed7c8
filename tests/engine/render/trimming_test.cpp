// Pictures keep and upload only the part that holds anything, draw the same as
// whole pictures under every blend, placement and turn (cut to strips or to an
// outline), and skip what cannot be seen.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using rendertest::RenderTest;
using rendertest::RGBA;

namespace {

// A w × h picture, clear but for rectangles of colour whose left columns are
// darker, so a picture shifted by a pixel shows.
Image shapedImage(int w, int h, const std::vector<Rect>& content) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    // Rectangles count rows from the top and leave out their right and bottom ends. Nothing is
    // clipped here, so each must lie inside the picture. Where two overlap, the later one wins.
    for (const Rect& r : content)
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
                unsigned char* p = &img.rgba[(size_t(y) * w + x) * 4];
                const bool edge = x == int(r.minX());
                p[0] = edge ? 40 : 230, p[1] = edge ? 90 : 120, p[2] = edge ? 200 : 30;
                // Only the left column is opaque; the rest has alpha 200, so blending matters
                // inside the shape as well as at its border.
                p[3] = edge ? 255 : 200;
            }
    return img;
}

// An empty rectangle gives a picture that is clear throughout.
Texture* framedPicture(int w, int h, Rect content) {
    return Texture::createFromImage(shapedImage(w, h, {content}), "framed");
}

// A narrow block over a wide one, then, past clear rows, a slanted run: a
// cover of several strips with a gap between them.
const std::vector<Rect> kShape = {Rect(90, 4, 20, 50), Rect(6, 54, 188, 40), Rect(20, 110, 10, 6),
                                  Rect(40, 116, 10, 6), Rect(60, 122, 10, 6)};

// Four bars round a clear middle, as a mirror's ring of lights: every row
// reaches both sides, yet the middle holds nothing.
const std::vector<Rect> kRing = {Rect(10, 10, 100, 12), Rect(10, 138, 100, 12),
                                 Rect(10, 22, 12, 116), Rect(98, 22, 12, 116)};
// Cells of the ring's middle no filter can read colour in, with room to spare.
const Rect kRingMiddle(24, 24, 72, 112);

// A disc of rows, centred at (cx, cy): a round jewel's clear corners.
std::vector<Rect> disc(float cx, float cy, float r) {
    std::vector<Rect> rows;
    for (int y = int(cy - r); y < int(cy + r); ++y) {
        const float dy = float(y) + 0.5f - cy;
        const float half = std::sqrt(std::max(0.0f, r * r - dy * dy));
        if (half >= 1)
            rows.push_back(Rect(std::round(cx - half), float(y), std::round(2 * half), 1));
    }
    return rows;
}

// Whether the cell (x, y)-(x + 1, y + 1) lies inside a convex outline.
bool holdsCell(const Texture::Outline& o, int x, int y) {
    float turn = 0;  // the outline's winding, from its first corner that turns
    for (int i = 0; i < o.count && turn == 0; ++i) {
        const Vec2 a = o.corner[i], b = o.corner[(i + 1) % o.count],
                   c = o.corner[(i + 2) % o.count];
        turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    }
    for (int i = 0; i < o.count; ++i) {
        const Vec2 a = o.corner[i], b = o.corner[(i + 1) % o.count];
        for (Vec2 p : {Vec2(float(x), float(y)), Vec2(float(x + 1), float(y)),
                       Vec2(float(x), float(y + 1)), Vec2(float(x + 1), float(y + 1))}) {
            const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            if (side * turn < -1e-3f) return false;
        }
    }
    return true;
}

// The content and the expected kept part are both in picture pixels, with y counted from the top
// row.
struct KeptCase {
    const char* what;
    int w, h;
    Rect content;
    int x, y, kw, kh;  // the kept part
};

// For content at (5, 3) of 6 × 4 the kept part starts at (4, 2) and is 8 × 6, one clear pixel more
// on each side. Against the right and bottom edges it grows only left and up: 13 to 20 is 7 wide.
// A clear picture still keeps one pixel, so its size is never zero.
TEST(KeptPart, IsTheContentGrownByOneClearPixelWhereThePictureHasRoom) {
    const KeptCase cases[] = {
        {"in the middle", 20, 10, Rect(5, 3, 6, 4), 4, 2, 8, 6},
        {"touching the left and top edges", 20, 10, Rect(0, 0, 6, 4), 0, 0, 7, 5},
        {"touching the right and bottom edges", 20, 10, Rect(14, 6, 6, 4), 13, 5, 7, 5},
        {"filling it", 8, 8, Rect(0, 0, 8, 8), 0, 0, 8, 8},
        {"one pixel", 9, 9, Rect(4, 4, 1, 1), 3, 3, 3, 3},
        {"nothing at all", 6, 5, Rect(0, 0, 0, 0), 0, 0, 1, 1},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        Texture* t = framedPicture(c.w, c.h, c.content);
        EXPECT_EQ(t->contentSize(), Size(float(c.w), float(c.h))) << "the picture keeps its size";
        EXPECT_EQ(t->keptX(), c.x);
        EXPECT_EQ(t->keptY(), c.y);
        EXPECT_EQ(t->keptWidth(), c.kw);
        EXPECT_EQ(t->keptHeight(), c.kh);
        // Pixels that are not clear are counted, not just those at alpha 255: the first case
        // expects 6 × 4 = 24, though only its left column is fully opaque.
        EXPECT_EQ(t->opaquePixels(), size_t(c.content.size.width * c.content.size.height));
        // An assertion that stops the test, since the next line reads through the pointer.
        ASSERT_NE(t->pixels(), nullptr);
        EXPECT_EQ(t->pixels()->rgba.size(), size_t(c.kw) * c.kh * 4);
        ReleasePool::drain();  // no frame runs here to free the pictures
    }
}

struct CoverCase {
    const char* what;
    int w, h;
    std::vector<Rect> content;
    int fewest, most;       // strips; 0 means the kept part is drawn whole
    Rect leftOut = Rect();  // cells no strip may hold
};

TEST(KeptPart, ItsCoverHoldsEveryPointAFilterCanReadOnceAndSkipsTheRest) {
    const CoverCase cases[] = {
        {"a rectangle", 40, 30, {Rect(12, 9, 14, 10)}, 0, 0},
        {"narrow over wide, a gap, a slant", 200, 140, kShape, 3, Texture::kMaxStrips},
        {"two blocks far apart", 60, 200, {Rect(5, 5, 10, 10), Rect(40, 170, 10, 10)}, 2, 2},
        {"a disc", 120, 120, disc(60, 60, 50), 0, Texture::kMaxStrips},
        {"touching every edge", 120, 120, {Rect(0, 0, 10, 120), Rect(0, 110, 120, 10)}, 2, 6},
        {"a ring", 120, 160, kRing, 4, Texture::kMaxStrips, kRingMiddle},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture::Kept k = Texture::cut(shapedImage(c.w, c.h, c.content), true);
        EXPECT_GE(int(k.cover.size()), c.fewest);
        EXPECT_LE(int(k.cover.size()), c.most);
        // How many strips hold each point cell of the kept part.
        std::vector<int> held(size_t(c.w) * c.h, 0);
        for (const Texture::Strip& st : k.cover) {
            EXPECT_GE(st.x, k.x);
            EXPECT_GE(st.y, k.y);
            EXPECT_LE(st.x + st.w, k.x + k.w);
            EXPECT_LE(st.y + st.h, k.y + k.h);
            for (int y = st.y; y < st.y + st.h; ++y)
                for (int x = st.x; x < st.x + st.w; ++x) ++held[size_t(y) * c.w + x];
        }
        int twice = 0, missed = 0, skipped = 0, cutOff = 0, heldOut = 0;
        const Image img = shapedImage(c.w, c.h, c.content);
        auto filled = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < c.w && y < c.h &&
                   img.rgba[(size_t(y) * c.w + x) * 4 + 3];
        };
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int n = k.cover.empty() ? 1 : held[size_t(y) * c.w + x];
                twice += n > 1;
                bool readable = false;  // a filter in this cell can reach a filled pixel
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) readable = readable || filled(x + dx, y + dy);
                missed += readable && n == 0;
                heldOut +=
                    n > 0 && !k.cover.empty() && c.leftOut.containsPoint(Vec2(x + 0.5f, y + 0.5f));
                skipped += !readable && n == 0;
                // The outlines that stand in for the kept part (turned quads)
                // and for each strip hold it too.
                if (readable && k.outline.count > 0) cutOff += !holdsCell(k.outline, x, y);
                for (const Texture::Strip& st : k.cover)
                    if (readable && st.outline.count > 0 && y >= st.y && y < st.y + st.h &&
                        x >= st.x && x < st.x + st.w)
                        cutOff += !holdsCell(st.outline, x, y);
            }
        EXPECT_EQ(twice, 0) << "cells drawn twice would blend twice";
        EXPECT_EQ(missed, 0) << "cells a filter reads colour in, left out";
        EXPECT_EQ(cutOff, 0) << "cells a filter reads colour in, outside an outline";
        EXPECT_EQ(heldOut, 0) << "clear cells between the sides of a row, drawn";
        if (c.fewest > 0) {
            EXPECT_GT(skipped, 0) << "the cover leaves clear cells out";
        }
    }
}

TEST(KeptPart, ARoundPictureIsOutlinedWithItsClearCornersCutOff) {
    const Texture::Kept k = Texture::cut(shapedImage(120, 120, disc(60, 60, 50)), true);
    ASSERT_GT(k.outline.count, 4);
    float twice = 0;
    for (int i = 0; i < k.outline.count; ++i) {
        const Vec2 a = k.outline.corner[i], b = k.outline.corner[(i + 1) % k.outline.count];
        twice += a.x * b.y - b.x * a.y;
    }
    EXPECT_LT(std::fabs(twice) / 2, 0.9f * float(k.w * k.h)) << "a tenth of the part cut at least";
    // A rectangle has no corners to cut; a disc that reaches the picture's rim
    // is drawn as its kept part, whose sides are the quad's own.
    EXPECT_EQ(Texture::cut(shapedImage(40, 30, {Rect(12, 9, 14, 10)}), true).outline.count, 0);
    EXPECT_EQ(Texture::cut(shapedImage(120, 120, disc(60, 60, 60)), true).outline.count, 0);
}

// Draws `make` over a striped background, whole pictures and trimmed ones, and
// compares.
class TrimmedDrawingTest : public RenderTest {
protected:
    void TearDown() override {
        // The switch is shared by all textures. Left off, it would make later tests see whole
        // pictures, such as the one below that counts the bytes of the kept part.
        Texture::setTrimming(true);
        RenderTest::TearDown();
    }

    enum Picture { Framed, Shaped, Round, Ring };
    Image draw(bool trimmed, const std::function<void(Node*, Texture*)>& place,
               Picture which = Framed) {
        Texture::setTrimming(trimmed);
        Node* root = Node::create();
        root->addChild(spriteAt(
            picture(
                kScreenW, kScreenH,
                [](int x, int y) {
                    return (x / 4 + y / 4) % 2 ? RGBA{20, 200, 120, 255} : RGBA{250, 250, 90, 255};
                }),
            0, 0));
        place(root, which == Shaped
                        ? Texture::createFromImage(shapedImage(200, 140, kShape), "shaped")
                    : which == Round
                        ? Texture::createFromImage(shapedImage(120, 120, disc(60, 60, 50)), "round")
                    : which == Ring ? Texture::createFromImage(shapedImage(120, 160, kRing), "ring")
                                    : framedPicture(40, 30, Rect(12, 9, 14, 10)));
        drawFrame(root);
        return shot();
    }
};

TEST_F(TrimmedDrawingTest, DrawsAsTheWholePictureUnderEveryBlendAndPlacement) {
    struct Case {
        const char* what;
        BlendFunc blend;
        float rotation, scale;
        bool flipX;
        Rect rect;  // texture rectangle; empty: the whole picture
    };
    // For a clear source pixel the reveal pair gives source × 1 + destination × 0, which
    // overwrites the screen, and the wiping pair gives 0 whatever the source. With such pairs the
    // clear border has to be drawn too, or the background would remain where the whole picture
    // hides it.
    const BlendFunc reveal{blend::ONE_MINUS_SRC_ALPHA, blend::SRC_ALPHA};
    const BlendFunc wipe{blend::ZERO, blend::ZERO};
    // The kept part of this picture runs from column 11 up to 27. The rectangle from 8 to 28
    // therefore sticks out on both sides, while the one from 0 to 8 misses it altogether.
    const Case cases[] = {
        {"normal, upright", BlendFunc::normal(), 0, 1, false, Rect()},
        {"additive, turned and scaled", BlendFunc::additive(), 30, 1.3f, false, Rect()},
        {"premultiplied pair, mirrored",
         {blend::ONE, blend::ONE_MINUS_SRC_ALPHA},
         0,
         1,
         true,
         Rect()},
        // These two replace what lies below even where the picture is clear.
        {"reveal pair, turned", reveal, -20, 0.8f, false, Rect()},
        {"a pair that wipes, mirrored", wipe, 0, 1, true, Rect()},
        {"a rectangle across the kept edge", BlendFunc::normal(), 0, 1, false, Rect(8, 4, 20, 12)},
        {"a rectangle wholly in the clear", reveal, 0, 1, false, Rect(0, 0, 8, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto place = [&c](Node* root, Texture* t) {
            Sprite* s = Sprite::createWithTexture(t);
            // A rectangle of no width means the case leaves the sprite's own rectangle alone.
            if (c.rect.size.width > 0) s->setTextureRect(c.rect);
            s->setPosition(30, 33);
            s->setRotation(c.rotation);
            s->setScale(c.scale);
            s->setFlipX(c.flipX);
            s->setBlendFunc(c.blend);
            root->addChild(s);
        };
        Image whole = draw(false, place), trimmed = draw(true, place);
        int off = 0;
        // Differing pixels are counted first and checked once, so a bad case gives one failure
        // with a total instead of thousands.
        for (int row = 0; row < kScreenH; ++row)
            for (int x = 0; x < kScreenW; ++x)
                off += !near(pixel(trimmed, x, row), pixel(whole, x, row), 2);
        EXPECT_EQ(off, 0) << "pixels that differ by more than 2 levels";
    }
}

TEST_F(TrimmedDrawingTest, APictureDrawnInStripsShowsAsTheWholeOne) {
    struct Case {
        const char* what;
        float rotation, scaleX, scaleY;
        Rect rect;
    };
    const Case cases[] = {
        {"upright, where narrow meets wide", 0, 1, 1, Rect()},
        {"stretched and mirrored", 0, -0.3f, 0.45f, Rect()},
        {"a quarter turn", 90, 0.3f, 0.3f, Rect()},
        {"turned, so drawn as the kept part's outline", 25, 0.3f, 0.3f, Rect()},
        {"turned as an accessory is, scaled", 37, 0.45f, 0.45f, Rect()},
        {"turned at full size, past the screen's edges", 37, 1, 1, Rect()},
        {"turned, mirrored, enlarged", -70, -1.2f, 1.1f, Rect()},
        {"turned back, squeezed and mirrored", -110, -0.35f, 0.5f, Rect()},
        {"a rectangle across strips", 0, 0.5f, 0.5f, Rect(50, 30, 120, 100)},
        {"a rectangle across the outline, turned", 60, 0.5f, 0.5f, Rect(10, 20, 90, 70)},
    };
    for (Picture which : {Shaped, Round, Ring})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (which == Round  ? ", round"
                                                : which == Ring ? ", ring"
                                                                : ", shaped"));
            auto place = [&c](Node* root, Texture* t) {
                Sprite* s = Sprite::createWithTexture(t);
                if (c.rect.size.width > 0) s->setTextureRect(c.rect);
                s->setPosition(kScreenW / 2.0f, kScreenH / 2.0f);
                s->setRotation(c.rotation);
                s->setScaleX(c.scaleX);
                s->setScaleY(c.scaleY);
                root->addChild(s);
            };
            Image whole = draw(false, place, which), strips = draw(true, place, which);
            int off = 0;
            for (int row = 0; row < kScreenH; ++row)
                for (int x = 0; x < kScreenW; ++x)
                    off += !near(pixel(strips, x, row), pixel(whole, x, row), 2);
            EXPECT_EQ(off, 0) << "pixels that differ by more than 2 levels";
        }
}

// The root is a plain node, so only the two sprites can add quads. Opacity and scale are set on
// the parent alone; the child has to be dropped because of what it inherits.
TEST_F(RenderTest, ClearQuadsAndScaledAwaySubtreesAreNotDrawn) {
    const BlendFunc reveal{blend::ONE_MINUS_SRC_ALPHA, blend::SRC_ALPHA};
    struct Case {
        const char* what;
        unsigned char opacity;
        float scale;
        BlendFunc blend;
        int quads;  // the parent's and its child's
    };
    // With the normal pair a clear quad leaves the screen as it was and may go. Under the reveal
    // pair the same quad replaces what is below, so leaving it out would change the frame.
    const Case cases[] = {
        {"as it is", 255, 1, BlendFunc::normal(), 2},
        {"clear: the parent's quad and, at its opacity, the child's go", 0, 1, BlendFunc::normal(),
         0},
        {"scaled to nothing: the whole subtree goes", 255, 0, BlendFunc::normal(), 0},
        {"clear under a pair that replaces what is below: still drawn", 0, 1, reveal, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = Node::create();
        Sprite* parent = spriteAt(solid(8, 8, RGBA{255, 0, 0, 255}), 4, 4);
        Sprite* child = spriteAt(solid(4, 4, RGBA{0, 0, 255, 255}), 1, 1);
        parent->setOpacity(c.opacity);
        parent->setScale(c.scale);
        parent->setBlendFunc(c.blend);
        child->setBlendFunc(c.blend);
        parent->addChild(child);
        root->addChild(parent);
        drawFrame(root);
        // The count belongs to the frame just drawn, so it must be read before another one starts.
        EXPECT_EQ(gl().lastFrameStats().quads, c.quads);
    }
}

}  // namespace

// A solid picture is drawn by replacing what lies below (blending off); its
// pixels must be those the usual pairs give, and what follows must blend
// again. The same picture with one pixel just short of solid, outside the
// drawn rectangle, still blends: the two frames must match.
TEST_F(RenderTest, ASolidPictureReplacesExactlyAsTheUsualPairsBlend) {
    // The marked pixel has alpha 254 at (0, 0), while the drawn rectangle starts at (2, 2). A
    // filter reaching one pixel further still does not touch it, so both pictures show the same
    // colours.
    auto gradient = [](bool marked) {
        return picture(40, 30, [marked](int x, int y) {
            if (marked && x == 0 && y == 0) return RGBA{9, 9, 9, 254};
            return RGBA{static_cast<unsigned char>(x * 6), static_cast<unsigned char>(y * 8),
                        static_cast<unsigned char>(255 - x * 5), 255};
        });
    };
    struct Case {
        const char* what;
        BlendFunc blend;
        float x, rotation, scale;
        Color4B tint;
    };
    // At alpha 1 both pairs come to source × 1 + destination × 0, which is plain replacement. That
    // is why the two frames can be asked to match exactly.
    const BlendFunc premultiplied{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
    // Fractional positions put the edges between pixels: 38 wide and centred on 30.4, the first
    // sprite starts at 11.4. Coverage and filtering must then agree as well as the colours inside.
    const Case cases[] = {
        {"normal, between pixels", BlendFunc::normal(), 30.4f, 0, 1, Color4B{255, 255, 255, 255}},
        {"premultiplied, turned and scaled", premultiplied, 31, 20, 1.3f,
         Color4B{255, 255, 255, 255}},
        {"normal, tinted and scaled down", BlendFunc::normal(), 32.5f, -7, 0.7f,
         Color4B{200, 120, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image shots[2];
        for (int marked = 0; marked < 2; ++marked) {
            Node* root = Node::create();
            root->addChild(spriteAt(picture(kScreenW, kScreenH,
                                            [](int x, int y) {
                                                return (x / 3 + y / 5) % 2
                                                           ? RGBA{20, 200, 120, 90}
                                                           : RGBA{250, 250, 90, 255};
                                            }),
                                    0, 0));
            Texture* t = gradient(marked == 1);
            // Makes sure the two runs really differ. If both pictures counted as solid, or neither
            // did, equal frames would prove nothing.
            EXPECT_EQ(t->isSolid(), marked == 0);
            Sprite* s = Sprite::createWithTexture(t);
            s->setTextureRect(Rect(2, 2, 38, 28));
            s->setPosition(c.x, 30.2f);
            s->setRotation(c.rotation);
            s->setScale(c.scale);
            s->setColor(c.tint);
            s->setBlendFunc(c.blend);
            root->addChild(s);
            // Blended again after the replacing one.
            root->addChild(spriteAt(solid(12, 12, RGBA{255, 40, 40, 120}), 26, 24));
            drawFrame(root);
            shots[marked] = shot();
        }
        int off = 0;
        // Compares every byte, alpha included, with no tolerance.
        for (size_t i = 0; i < shots[0].rgba.size(); ++i)
            off += shots[0].rgba[i] != shots[1].rgba[i];
        EXPECT_EQ(off, 0) << "channels that differ";
    }
}
