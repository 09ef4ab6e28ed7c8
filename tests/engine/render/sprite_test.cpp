// Sprites on the screen: blend functions, opacity, flips, placement, stretching.

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

// Opaque, with three different channels, so a wrong factor or a swapped channel changes the
// result.
const RGBA kBelow{40, 80, 200, 255};

// Only the pair and the source alpha vary from case to case; the source colour is fixed in the
// test.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    int srcAlpha;
};

// Factor for one channel, straight source colour s, source alpha a, destination d (0..1).
float factor(uint32_t f, float s, float a, float d) {
    // The destination alpha factors are constants because the screen is opaque: an alpha of 1
    // makes DST_ALPHA 1 and its complement 0. The colour factors depend on the channel, so the
    // test calls this once for each channel.
    switch (f) {
        case blend::ZERO:
            return 0;
        case blend::ONE:
            return 1;
        case blend::SRC_COLOR:
            return s;
        case blend::ONE_MINUS_SRC_COLOR:
            return 1 - s;
        case blend::SRC_ALPHA:
            return a;
        case blend::ONE_MINUS_SRC_ALPHA:
            return 1 - a;
        case blend::DST_ALPHA:
            return 1;
        case blend::ONE_MINUS_DST_ALPHA:
            return 0;
        case blend::DST_COLOR:
            return d;
        case blend::ONE_MINUS_DST_COLOR:
            return 1 - d;
    }
    // A factor not listed above counts as zero, so a case that uses another one needs an entry
    // here first.
    return 0;
}

class SpriteBlend : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlend, ColourIsTheGLFormulaOnAnOpaqueScreen) {
    const BlendCase& c = GetParam();
    const RGBA src{200, 100, 50, c.srcAlpha};
    Node* root = Node::create();
    root->addChild(spriteAt(solid(kScreenW, kScreenH, kBelow), 0, 0), 0);
    // Covers 8..24 both ways: (16, 16) is its centre, and (4, 4) lies outside.
    Sprite* s = spriteAt(solid(16, 16, src), 8, 8);
    s->setBlendFunc(c.blend);
    root->addChild(s, 1);
    drawFrame(root);
    Image img = shot();

    float a = src.a / 255.0f;
    auto channel = [&](int sv, int dv) {
        float sf = sv / 255.0f, df = dv / 255.0f;
        // Source × its factor + destination × its factor. For "normal" at alpha 128, red is 200 ×
        // 128/255 + 40 × 127/255, about 120. For "premultiplied" the source factor is ONE and the
        // colour goes in whole, not scaled by alpha first: 200 + 40 × 127/255, about 220.
        float out = sf * factor(c.blend.src, sf, a, df) + df * factor(c.blend.dst, sf, a, df);
        // Clamped before rounding, as an 8-bit target can hold nothing outside 0..1.
        return int(std::lround(std::min(1.0f, std::max(0.0f, out)) * 255));
    };
    RGBA want{channel(src.r, kBelow.r), channel(src.g, kBelow.g), channel(src.b, kBelow.b), 255};
    EXPECT_TRUE(near(pixelAtPoint(img, 16, 16), want)) << c.name;
    // Outside the sprite the screen is what lies below.
    EXPECT_TRUE(near(pixelAtPoint(img, 4, 4), kBelow)) << c.name;
}

// "normal" runs at 128 and at 255: at 255 its destination factor is zero, and nothing of the
// colour below may remain.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SpriteBlend,
    ::testing::Values(BlendCase{"normal", BlendFunc::normal(), 128},
                      BlendCase{"normal opaque", BlendFunc::normal(), 255},
                      BlendCase{"additive", BlendFunc::additive(), 128},
                      BlendCase{"replace", {blend::ONE, blend::ZERO}, 255},
                      BlendCase{"premultiplied", {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}, 128},
                      BlendCase{"multiply", {blend::DST_COLOR, blend::ZERO}, 255},
                      BlendCase{"keep", {blend::ZERO, blend::ONE}, 255},
                      BlendCase{"reveal pair", {blend::ONE_MINUS_SRC_ALPHA, blend::SRC_ALPHA}, 64}),
    [](const ::testing::TestParamInfo<BlendCase>& info) {
        // GoogleTest does not accept spaces in the names of parameterised tests, so "reveal pair"
        // becomes "reveal_pair".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(RenderTest, OpacityOfTheSpriteAndItsParentsMultiplies) {
    // The expected alpha is the product over 255: 128 × 128/255 is about 64. Full opacity on one
    // side leaves the other's value, and a parent at 0 hides an opaque child.
    struct Case {
        int parent, own, expectAlpha;
    } cases[] = {{255, 128, 128}, {128, 255, 128}, {128, 128, 64}, {0, 255, 0}, {255, 255, 255}};
    const RGBA src{250, 10, 10, 255};
    for (const Case& c : cases) {
        Node* root = Node::create();
        root->addChild(spriteAt(solid(kScreenW, kScreenH, kBelow), 0, 0), 0);
        // The parent draws nothing itself; it only hands its opacity down to the sprite.
        Node* parent = Node::create();
        parent->setOpacity(static_cast<unsigned char>(c.parent));
        Sprite* s = spriteAt(solid(16, 16, src), 8, 8);
        s->setOpacity(static_cast<unsigned char>(c.own));
        parent->addChild(s);
        root->addChild(parent, 1);
        drawFrame(root);
        float a = c.expectAlpha / 255.0f;
        // Normal blending by hand: at alpha 128 red is 250 × 128/255 + 40 × 127/255, about 145.
        auto mix = [a](int s, int d) { return int(std::lround(s * a + d * (1 - a))); };
        RGBA want{mix(src.r, kBelow.r), mix(src.g, kBelow.g), mix(src.b, kBelow.b), 255};
        EXPECT_TRUE(near(pixelAtPoint(shot(), 16, 16), want))
            << "parent " << c.parent << " own " << c.own;
    }
}

TEST_F(RenderTest, PicturesAreUprightAndFlipXMirrors) {
    const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    // Top row red, green; bottom row blue, white.
    Texture* t = picture(2, 2, [&](int x, int y) {
        return y == 0 ? (x == 0 ? red : green) : (x == 0 ? blue : white);
    });
    for (bool flip : {false, true}) {
        Sprite* s = spriteAt(t, 0, 0);
        // Two pixels stretched over 16 points have their centres at 4 and 12. Filtering mixes the
        // colours between those, so samples at 1 and 14 show one pixel's colour alone.
        s->setScale(8);
        // Only left and right may change places; the expected rows below stay the same for both
        // values.
        s->setFlipX(flip);
        drawFrame(s);
        Image img = shot();
        // Corners of the 16×16 sprite, away from the filtered middle.
        EXPECT_TRUE(near(pixelAtPoint(img, 1, 14), flip ? green : red)) << "flip " << flip;
        EXPECT_TRUE(near(pixelAtPoint(img, 14, 14), flip ? red : green)) << "flip " << flip;
        EXPECT_TRUE(near(pixelAtPoint(img, 1, 1), flip ? white : blue)) << "flip " << flip;
        EXPECT_TRUE(near(pixelAtPoint(img, 14, 1), flip ? blue : white)) << "flip " << flip;
    }
}

TEST_F(RenderTest, NullTextureQuadsDrawTheirVertexColour) {
    // The quad goes straight to the renderer, without a node, so the test has to open and close
    // the frame itself.
    gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
    Quad q;
    // Bottom-left, bottom-right, top-left, top-right, with y upwards: the vertex order of the
    // other quads in these tests too.
    const Vec2 corners[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].pos = corners[i];
        q.v[i].color = Color4B{10, 200, 30, 255};
    }
    gl().drawQuad(nullptr, q, BlendFunc::normal());
    gl().endFrame();
    Image img = shot();
    // The quad covers 0..32 both ways, so (16, 16) is inside it and (40, 40) outside.
    EXPECT_TRUE(near(pixelAtPoint(img, 16, 16), RGBA{10, 200, 30, 255}));
    EXPECT_TRUE(near(pixelAtPoint(img, 40, 40), RGBA{0, 0, 0, 255}));  // the clear is opaque black
}

// A quad without a texture is drawn by a shader of its own; it must give exactly
// the pixels of the same quad through a white picture, in every pair, on the
// screen and in a target, and pictures drawn between such quads stay pictures.
struct PlainCase {
    const char* name;
    Color4B colour;
    BlendFunc blend;
};

// onScreen and inTarget both run the same draws, so between two calls that differ only in `plain`,
// any difference in the pixels comes from how the untextured quad is drawn.
class PlainColour : public RenderTest, public ::testing::WithParamInterface<PlainCase> {
protected:
    static Quad box(float x0, float y0, float x1, float y1, Color4B c) {
        Quad q;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        // v is 1 along the bottom edge because a picture's row 0 is its top row.
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) q.v[i] = {corners[i], uvs[i], c};
        return q;
    }
    // Below: a picture of every shade (and, in a target, every alpha); over it the
    // case's quad, a small picture, the quad again. `plain` null or white.
    void draws(Texture* below, Texture* red, Texture* plain) {
        const PlainCase& c = GetParam();
        gl().drawQuad(below, box(0, 0, kScreenW, kScreenH, Color4B{255, 255, 255, 255}),
                      BlendFunc::normal());
        // The null-texture quad comes before and after the red picture, so the renderer has to
        // change from one kind of drawing to the other and back within a frame.
        gl().drawQuad(plain, box(6, 8, 44, 40, c.colour), c.blend);
        gl().drawQuad(red, box(20, 20, 30, 34, Color4B{255, 255, 255, 255}), BlendFunc::normal());
        // Overlaps the first quad in 28..44 × 26..40 and the red picture in 28..30 × 26..34, so
        // the pair is also blended over its own earlier result. The red at (24, 22) stays
        // uncovered.
        gl().drawQuad(plain, box(28, 26, 60, 58, c.colour), c.blend);
    }
    Image onScreen(Texture* below, Texture* red, Texture* plain) {
        gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
        draws(below, red, plain);
        gl().endFrame();
        return shot();
    }
    Image inTarget(Texture* below, Texture* red, Texture* plain) {
        RenderTexture* rt = RenderTexture::create(kScreenW, kScreenH);
        rt->beginWithClear(0, 0, 0, 0);
        draws(below, red, plain);
        rt->end();
        Image out;
        // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, which a
        // function returning an Image cannot do.
        EXPECT_TRUE(rt->readPixelsPremultiplied(out));
        return out;
    }
};

TEST_P(PlainColour, IsExactlyTheQuadThroughAWhitePicture) {
    Texture* shades = picture(kScreenW, kScreenH, [](int x, int y) {
        return RGBA{x * 4, y * 4, (x * y) % 256, 255};
    });
    // Alpha varies from pixel to pixel here, so the pairs are also compared over a destination
    // that is not opaque, which the screen cannot offer.
    Texture* seeThrough = picture(kScreenW, kScreenH, [](int x, int y) {
        return RGBA{255 - x * 4, y * 4, 90, (x * 4 + y * 2) % 256};
    });
    Texture* red = solid(4, 4, RGBA{255, 0, 0, 255});
    Texture* white = solid(1, 1, RGBA{255, 255, 255, 255});
    // Each entry holds one scene drawn twice, with no texture and with a 1 × 1 white one, which
    // multiplies the vertex colour by one.
    const struct {
        const char* where;
        Image plain, throughWhite;
    } results[] = {
        {"screen", onScreen(shades, red, nullptr), onScreen(shades, red, white)},
        {"target", inTarget(seeThrough, red, nullptr), inTarget(seeThrough, red, white)},
    };
    for (const auto& r : results) {
        // The sizes must agree first, because the loop below indexes both pictures by the length
        // of one.
        ASSERT_EQ(r.plain.rgba.size(), r.throughWhite.rgba.size()) << r.where;
        // Differing bytes are counted, so a mismatch is one failure with its extent and not one
        // for each byte.
        size_t differ = 0;
        for (size_t i = 0; i < r.plain.rgba.size(); ++i)
            differ += r.plain.rgba[i] != r.throughWhite.rgba[i];
        EXPECT_EQ(differ, 0u) << r.where;
        // The picture between the two quads is still drawn as a picture.
        EXPECT_TRUE(near(pixelAtPoint(r.plain, 24, 22), RGBA{255, 0, 0, 255})) << r.where;
    }
}

// The names are used as they are in the test names, so they must be free of spaces. "AlphaOnly"
// has a separate pair for each part: ZERO, ONE keeps the colour below, while ONE, ZERO replaces
// the alpha with the quad's, here 0.
INSTANTIATE_TEST_SUITE_P(
    Render, PlainColour,
    ::testing::Values(PlainCase{"FadeStep", {0, 0, 0, 17}, BlendFunc::normal()},
                      PlainCase{"HalfGrey", {128, 128, 128, 128}, BlendFunc::normal()},
                      PlainCase{"Opaque", {10, 200, 30, 255}, BlendFunc::normal()},
                      PlainCase{"Premultiplied", {60, 0, 0, 120}, BlendFunc::premultiplied()},
                      PlainCase{"Additive", {30, 60, 90, 200}, BlendFunc::additive()},
                      PlainCase{"Replace", {30, 60, 90, 77}, BlendFunc::replace()},
                      PlainCase{
                          "AlphaOnly",
                          {0, 0, 0, 0},
                          BlendFunc::separate(blend::ZERO, blend::ONE, blend::ONE, blend::ZERO)}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// The director's fade is black over the frame in its own pair: at every amount
// it must leave the pixels the normal pair leaves.
TEST_F(RenderTest, TheFadePairDarkensExactlyAsTheNormalPair) {
    Texture* shades = picture(kScreenW, kScreenH, [](int x, int y) {
        return RGBA{x * 4, y * 4, (x * 7 + y * 3) % 256, 255};
    });
    // Draws the shades opaque, then the same quad again in black at the given alpha with the given
    // pair. Both frames of a comparison go through here, so they differ only in the pair.
    auto frame = [&](int alpha, BlendFunc pair) {
        gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
        Quad q;
        const Vec2 corners[4] = {{0, 0}, {kScreenW, 0}, {0, kScreenH}, {kScreenW, kScreenH}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) q.v[i] = {corners[i], uvs[i], Color4B{255, 255, 255, 255}};
        gl().drawQuad(shades, q, BlendFunc::normal());
        // Black adds nothing of its own, so the normal pair comes down to below × (1 − alpha): a
        // shade of 200 at alpha 51 becomes 200 × 204/255 = 160.
        for (int i = 0; i < 4; ++i) q.v[i].color = Color4B{0, 0, 0, (unsigned char)alpha};
        gl().drawQuad(nullptr, q, pair);
        gl().endFrame();
        return shot();
    };
    // All 256 alpha values are compared byte for byte, with no tolerance, so even a rounding
    // difference of one step fails.
    for (int alpha = 0; alpha < 256; ++alpha)
        ASSERT_EQ(frame(alpha, kFadeBlend).rgba, frame(alpha, BlendFunc::normal()).rgba)
            << "alpha " << alpha;
}

TEST_F(RenderTest, ATextureTooLargeForTheGpuIsLoggedOnceAndSkipped) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    Sprite* big = spriteAt(solid(20000, 1, RGBA{255, 255, 255, 255}), 0, 0);
    // Held across the three frames and let go at the end, so the same sprite and texture are drawn
    // each time.
    big->retain();
    for (int i = 0; i < 3; ++i) drawFrame(big);
    // The sink refers to the local `lines`, so it is removed before the checks, which could
    // otherwise add to the count.
    setLogSink(nullptr);
    // Three frames draw the same texture, but only the first attempt may log.
    EXPECT_EQ(lines.size(), 1u);
    // The refused texture must not be counted as live.
    EXPECT_EQ(gl().liveTextureCount(), 0u);
    EXPECT_TRUE(near(pixelAtPoint(shot(), 0, 0), RGBA{0, 0, 0, 255}));
    big->release();
}

TEST_F(RenderTest, RotationIsClockwiseAboutTheAnchor) {
    const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // 20 × 10: left half red, right half green.
    Sprite* s = spriteAt(picture(20, 10, [&](int x, int) { return x < 10 ? red : green; }), 10, 30);
    // The anchor stays at (10, 30), and a picture point (x, y) moves to (10 + y, 30 − x). The
    // sprite then covers x 10..20 and y 10..30, with its red half at y 20..30 and its green half
    // below that.
    s->setRotation(90);
    drawFrame(s);
    Image img = shot();
    // Turned a quarter clockwise about its bottom-left corner: the picture's
    // x axis now points down, its y axis right.
    EXPECT_TRUE(near(pixelAtPoint(img, 15, 25), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 15, 15), green));
    // The black samples lie left of, right of and above the turned sprite; (15, 35) would be red
    // if it had not turned.
    EXPECT_TRUE(near(pixelAtPoint(img, 5, 25), RGBA{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAtPoint(img, 25, 25), RGBA{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAtPoint(img, 15, 35), RGBA{0, 0, 0, 255}));
}

TEST_F(RenderTest, TheDefaultAnchorCentresTheSpriteOnItsPosition) {
    // Made without spriteAt, which would place it by its bottom-left corner, so the anchor is the
    // one a new sprite has.
    Sprite* s = Sprite::createWithTexture(solid(10, 10, RGBA{255, 255, 255, 255}));
    s->setPosition(40, 40);
    drawFrame(s);
    Image img = shot();
    const RGBA white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // 10 × 10 centred on (40, 40) covers 35..45: 35 and 44 are the first and last pixels inside,
    // 34 and 45 the nearest outside.
    EXPECT_TRUE(near(pixelAtPoint(img, 35, 35), white));
    EXPECT_TRUE(near(pixelAtPoint(img, 44, 44), white));
    EXPECT_TRUE(near(pixelAtPoint(img, 34, 40), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 45, 40), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 40, 45), black));
}

TEST_F(RenderTest, TheDesignSpaceIsStretchedOverTheWholeSurface) {
    // A 32 × 16 design space on the 64 × 64 screen: x doubled, y quadrupled.
    Sprite* s = spriteAt(solid(8, 4, RGBA{255, 255, 255, 255}), 8, 4);
    // In design units the sprite covers 8..16 by 4..8; times 2 across and times 4 up, that is
    // 16..32 both ways on the screen.
    drawFrame(s, Size(32, 16));
    Image img = shot();
    const RGBA white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The samples are screen pixels, not design units: 16 and 31 are the outermost inside, 15 and
    // 32 the nearest outside, so a wrong scale on either axis shows.
    EXPECT_TRUE(near(pixelAtPoint(img, 16, 16), white));
    EXPECT_TRUE(near(pixelAtPoint(img, 31, 31), white));
    EXPECT_TRUE(near(pixelAtPoint(img, 15, 20), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 32, 20), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 32), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 15), black));
}

}  // namespace
}  // namespace rendertest
