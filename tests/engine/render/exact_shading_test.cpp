// Cheaper shading where it gives the same pixels: the texture alone for opaque
// white vertices, nearest sampling where texels fall one to one on pixels. The
// pure choices first, then frames through the real renderer, byte for byte
// equal with the general shading, into the screen and into a target.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/render/ExactShading.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr float kPixels = 64;  // the fixture's screen, a point a pixel

// A quad at (x, y) of w × h points showing texels [tx, tx + tw) × [ty, ty + th)
// of a texture of `size` texels, v = 0 at its top.
Quad shown(float x, float y, float w, float h, float tx, float ty, float tw, float th, int size,
           Color4B c = kWhite) {
    Quad q;
    const float s = float(size);
    const Vec2 p[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    const Vec2 uv[4] = {{tx / s, (ty + th) / s},
                        {(tx + tw) / s, (ty + th) / s},
                        {tx / s, ty / s},
                        {(tx + tw) / s, ty / s}};
    for (int i = 0; i < 4; ++i) q.v[i] = QuadVertex{p[i], uv[i], c};
    return q;
}

Quad mirroredX(Quad q) {
    std::swap(q.v[0].uv, q.v[1].uv);
    std::swap(q.v[2].uv, q.v[3].uv);
    return q;
}

Quad turned(Quad q, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    for (QuadVertex& v : q.v) v.pos = Vec2(v.pos.x * c - v.pos.y * s, v.pos.x * s + v.pos.y * c);
    return q;
}

struct MappingCase {
    const char* what;
    Quad quad;
    Vec2 pixelsPerPoint;
    bool onPixels;
};

TEST(ExactShading, NearestOnlyWhereEveryPixelCentreMeetsATexelCentre) {
    const MappingCase cases[] = {
        {"one to one at whole pixels", shown(10, 20, 100, 50, 3, 7, 100, 50, 640), {1, 1}, true},
        {"a texture of an odd size", shown(0, 0, 411, 613, 0, 0, 411, 613, 613), {1, 1}, true},
        {"shifted by whole texels and pixels",
         shown(37, 5, 64, 64, 300, 12, 64, 64, 1024),
         {1, 1},
         true},
        {"mirrored", mirroredX(shown(10, 20, 100, 50, 3, 7, 100, 50, 640)), {1, 1}, true},
        {"turned half round",
         turned(shown(10, 20, 100, 50, 3, 7, 100, 50, 640), 180),
         {1, 1},
         true},
        {"two pixels a point, half the points",
         shown(5, 5, 50, 25, 3, 7, 100, 50, 640),
         {2, 2},
         true},
        {"half a pixel off", shown(10.5f, 20, 100, 50, 3, 7, 100, 50, 640), {1, 1}, false},
        {"a hundredth of a texel off",
         shown(10, 20, 100, 50, 3.01f, 7, 100, 50, 640),
         {1, 1},
         false},
        {"half a texel off in the texture",
         shown(10, 20, 100, 50, 3.5f, 7, 100, 50, 640),
         {1, 1},
         false},
        {"scaled up", shown(10, 20, 200, 100, 3, 7, 100, 50, 640), {1, 1}, false},
        {"scaled by a pixel", shown(10, 20, 101, 50, 3, 7, 100, 50, 640), {1, 1}, false},
        {"two pixels a point, as many points",
         shown(5, 5, 100, 50, 3, 7, 100, 50, 640),
         {2, 2},
         false},
        {"turned a little", turned(shown(10, 20, 100, 50, 3, 7, 100, 50, 640), 10), {1, 1}, false},
        {"turned a quarter", turned(shown(10, 20, 100, 50, 3, 7, 100, 50, 640), 90), {1, 1}, false},
    };
    for (const MappingCase& c : cases)
        EXPECT_EQ(texelsOnPixels(c.quad.v, 1, c.pixelsPerPoint, 640, 640) ||
                      texelsOnPixels(c.quad.v, 1, c.pixelsPerPoint, 613, 613) ||
                      texelsOnPixels(c.quad.v, 1, c.pixelsPerPoint, 1024, 1024),
                  c.onPixels)
            << c.what;
    // One quad that is not spoils the run.
    const Quad pair[2] = {shown(0, 0, 8, 8, 0, 0, 8, 8, 64), shown(8, 0, 8, 8, 0, 0, 4, 4, 64)};
    EXPECT_TRUE(texelsOnPixels(pair[0].v, 1, {1, 1}, 64, 64));
    EXPECT_FALSE(texelsOnPixels(pair[0].v, 2, {1, 1}, 64, 64));
    EXPECT_FALSE(texelsOnPixels(pair[0].v, 1, {1, 1}, 0, 0));
}

TEST(ExactShading, TheColourMultiplyGoesOnlyWhereEveryVertexIsOpaqueWhite) {
    struct Case {
        Color4B colour;
        bool white;
    } cases[] = {{kWhite, true},
                 {{255, 255, 255, 254}, false},
                 {{255, 254, 255, 255}, false},
                 {{0, 0, 0, 255}, false},
                 {{255, 255, 255, 0}, false}};
    for (const Case& c : cases) {
        Quad q[2] = {shown(0, 0, 8, 8, 0, 0, 8, 8, 64), shown(0, 0, 8, 8, 0, 0, 8, 8, 64)};
        q[1].v[3].color = c.colour;  // one corner of the second
        EXPECT_EQ(allOpaqueWhite(q[0].v, 2), c.white) << int(c.colour.a);
        EXPECT_TRUE(allOpaqueWhite(q[0].v, 1));
    }
}

// --- through the renderer --------------------------------------------------------------------

struct FrameCase {
    const char* what;
    float x, y, scale, rotation;
    unsigned char opacity;
    Color4B colour;
    float design;                // points across the screen
    bool intoTarget;             // of the screen's size in pixels: one point a pixel
    bool nearest, textureAlone;  // what the case's sprite must be drawn with
};

class ExactFrames : public RenderTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // What lies below: a picture scaled up (never sampled one to one), then the
    // case's picture of partial alphas, so every blend and filter shows.
    Node* scene(const FrameCase& c) {
        auto noise = [](int seed) {
            return [seed](int x, int y) {
                const uint32_t h =
                    uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(seed) * 83492791u;
                return RGBA{int(h % 251), int((h >> 8) % 253), int((h >> 16) % 255),
                            1 + int((h >> 4) % 255)};
            };
        };
        EXPECT_EQ(kScreenW, int(kPixels));
        Node* root = Node::create();
        Sprite* under = spriteAt(picture(kScreenW / 2, kScreenH / 2, noise(1)), 0, 0);
        under->setScale(2 * c.design / kScreenW);
        root->addChild(under, 0);
        // A screen's width of texels, at `scale` times one texel a pixel.
        Sprite* s = spriteAt(picture(kScreenW, kScreenH, noise(2)), c.x, c.y);
        s->setScale(c.scale * c.design / kScreenW);
        s->setRotation(c.rotation);
        s->setOpacity(c.opacity);
        s->setColor(c.colour);
        root->addChild(s, 1);
        return root;
    }

    // The frame's bytes, as stored, and the shortcuts it took.
    Image draw(const FrameCase& c, bool cheaper, GLES2Renderer::ShadingCounts& took) {
        gl().setCheaperShading(cheaper);
        const GLES2Renderer::ShadingCounts before = gl().shadingCounts();
        RefPtr<Node> root(scene(c));
        const Size design(c.design, c.design);
        Image out;
        if (c.intoTarget) {
            RefPtr<Texture> target(Texture::createTarget(kScreenW, kScreenH));
            const float clear[4] = {0, 0, 0, 0};
            gl().beginFrame(kScreenW, kScreenH, design);
            gl().beginTarget(target.get(), clear);
            root->visit(gl(), Affine::identity(), 1.0f);  // a point a pixel
            gl().endTarget();
            gl().endFrame();
            EXPECT_TRUE(gl().readTargetRaw(target.get(), out));
        } else {
            drawFrame(root.get(), design);
            out = shot();
        }
        const GLES2Renderer::ShadingCounts after = gl().shadingCounts();
        took.nearest = after.nearest - before.nearest;
        took.textureAlone = after.textureAlone - before.textureAlone;
        return out;
    }
};

TEST_P(ExactFrames, CheaperShadingGivesTheSamePixelsAndOnlyWhereItMay) {
    const FrameCase& c = GetParam();
    GLES2Renderer::ShadingCounts general, cheaper;
    const Image want = draw(c, false, general);
    const Image got = draw(c, true, cheaper);
    EXPECT_EQ(general.nearest + general.textureAlone, 0) << c.what;
    ASSERT_EQ(got.rgba.size(), want.rgba.size());
    EXPECT_EQ(std::memcmp(got.rgba.data(), want.rgba.data(), got.rgba.size()), 0) << c.what;
    // The picture below is white and scaled: the texture alone, filtered.
    EXPECT_EQ(cheaper.nearest, c.nearest ? 1 : 0) << c.what;
    EXPECT_EQ(cheaper.textureAlone, 1 + (c.textureAlone ? 1 : 0)) << c.what;
}

constexpr Color4B kTint{200, 120, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactFrames,
    ::testing::Values(
        FrameCase{"one to one", 0, 0, 1, 0, 255, kWhite, kPixels, false, true, true},
        FrameCase{"one to one, shifted", 3, -2, 1, 0, 255, kWhite, kPixels, false, true, true},
        FrameCase{"one to one, turned half round", 64, 64, 1, 180, 255, kWhite, kPixels, false,
                  true, true},
        FrameCase{"half a pixel off", 0.5f, 0, 1, 0, 255, kWhite, kPixels, false, false, true},
        FrameCase{"scaled", 0, 0, 1.25f, 0, 255, kWhite, kPixels, false, false, true},
        FrameCase{"turned", 10, 0, 1, 20, 255, kWhite, kPixels, false, false, true},
        FrameCase{"faded", 0, 0, 1, 0, 128, kWhite, kPixels, false, true, false},
        FrameCase{"tinted", 0, 0, 1, 0, 255, kTint, kPixels, false, true, false},
        FrameCase{"two pixels a point, at half scale", 0, 0, 1, 0, 255, kWhite, kPixels / 2, false,
                  true, true},
        FrameCase{"into a target", 0, 0, 1, 0, 255, kWhite, kPixels, true, true, true},
        FrameCase{"into a target, faded and off by half", 0.5f, 0, 1, 0, 200, kWhite, kPixels, true,
                  false, false}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Sampling belongs to the texture: one drawn one to one and then otherwise in
// the same frame, or in the next, is filtered again where it must be.
TEST_F(RenderTest, APictureSampledNearestIsFilteredAgainForItsNextOtherDraw) {
    auto noise = [](int x, int y) {
        const uint32_t h = uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u);
        return RGBA{int(h % 256), int((h >> 8) % 256), int((h >> 16) % 256), 1 + int(h % 255)};
    };
    RefPtr<Texture> shared(picture(kScreenW, kScreenH, noise));
    RefPtr<Texture> other(solid(8, 8, RGBA{10, 200, 30, 255}));
    auto frame = [&](bool cheaper, bool exactFirst) {
        gl().setCheaperShading(cheaper);
        Node* root = Node::create();
        for (int i = 0; i < 2; ++i) {
            const bool exact = (i == 0) == exactFirst;
            Sprite* s = spriteAt(shared.get(), exact ? 0 : 0.5f, exact ? 0 : 0.25f);
            root->addChild(s, 2 * i);
            // Another picture between, so the two are runs of their own.
            root->addChild(spriteAt(other.get(), 20, 20), 2 * i + 1);
        }
        drawFrame(root);
        return shot();
    };
    for (bool exactFirst : {true, false}) {
        const Image want = frame(false, exactFirst);
        const long before = gl().shadingCounts().nearest;
        const Image got = frame(true, exactFirst);
        EXPECT_EQ(gl().shadingCounts().nearest - before, 1) << exactFirst;
        ASSERT_EQ(got.rgba.size(), want.rgba.size());
        EXPECT_EQ(std::memcmp(got.rgba.data(), want.rgba.data(), got.rgba.size()), 0) << exactFirst;
    }
    // The last frame left the picture nearest; drawn off by half first now.
    const Image got = frame(true, false);
    const Image want = frame(false, false);
    EXPECT_EQ(std::memcmp(got.rgba.data(), want.rgba.data(), got.rgba.size()), 0);
}

}  // namespace
}  // namespace rendertest
