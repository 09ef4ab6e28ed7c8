// Particles drawn as point sprites give the pixels their quads give, turned,
// scaled, tinted and blended; a particle a point cannot show (at the screen's
// edge, larger than the GL allows) is still drawn, as a quad.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using rendertest::RenderTest;
using rendertest::RGBA;

namespace {

constexpr float kStep = 1.0f / 60;

// Clear two columns on the left and a row at the top (so the kept part is a
// cut of the picture), colour and alpha running across, and the far sides
// reaching the picture's edge: a sample outside the kept part shows.
Image particlePicture(int width = 20, int height = 14) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    for (int y = 1; y < img.height; ++y)
        for (int x = 2; x < img.width; ++x) {
            unsigned char* p = &img.rgba[(size_t(y) * img.width + x) * 4];
            p[0] = static_cast<unsigned char>(40 + x * 10);
            p[1] = static_cast<unsigned char>(250 - y * 15);
            p[2] = static_cast<unsigned char>((x * y * 7) % 256);
            p[3] = static_cast<unsigned char>(x == 2 || y == 1 ? 90 : 140 + (x + y) * 4);
        }
    return img;
}

struct Look {
    float size;
    float rotation;
    ParticleColor color;
    BlendFunc blend;
};

// One particle, still, at `at` in its parent's space.
ParticleSystem* oneParticle(const Look& look, Vec2 at, Image picture = particlePicture()) {
    ParticleDefinition def;
    def.maxParticles = 1;
    def.emissionRate = 60;
    def.life = 100;
    def.startSize = look.size;
    def.rotationStart = def.rotationEnd = look.rotation;
    def.startColor = def.finishColor = look.color;
    def.blend = look.blend;
    def.sourcePosition = at;
    def.embeddedImage = std::move(picture);
    ParticleSystem* ps = ParticleSystem::createWithDefinition(def, "point-test");
    ps->update(kStep);
    return ps;
}

class PointSpriteTest : public RenderTest {
protected:
    // A background every blend shows on.
    Node* scene(ParticleSystem* ps) {
        root_.reset(Node::create());
        Sprite* back = spriteAt(picture(kScreenW, kScreenH,
                                        [](int x, int y) {
                                            return RGBA{x * 4, 255 - y * 3, 90, 255};
                                        }),
                                0, 0);
        root_->addChild(back);
        root_->addChild(ps);
        return root_.get();
    }
    // The frame with point sprites on, how many were drawn, and the frame with quads.
    struct Frames {
        Image points, quads;
        int pointsDrawn = 0;
    };
    Frames both(Node* root, Size design = Size(kScreenW, kScreenH)) {
        Frames f;
        gl().setPointSprites(true);
        drawFrame(root, design);
        f.points = shot();
        f.pointsDrawn = gl().lastFrameStats().points;
        gl().setPointSprites(false);
        drawFrame(root, design);
        f.quads = shot();
        gl().setPointSprites(true);
        return f;
    }
    // The largest difference of any channel.
    static int largestDifference(const Image& a, const Image& b) {
        int most = 0;
        for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
            most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
        return a.rgba.size() == b.rgba.size() ? most : 256;
    }
    RefPtr<Node> root_;
};

const ParticleColor kWhite{1, 1, 1, 1};
const ParticleColor kTint{0.9f, 0.5f, 0.7f, 0.6f};

TEST_F(PointSpriteTest, PointsShowWhatQuadsShowTurnedScaledTintedAndBlended) {
    struct Case {
        Look look;
        Vec2 nodeScale;
        float nodeRotation;
        Size design;
    };
    const Size screen(kScreenW, kScreenH), stretched(32, 48);
    const Case cases[] = {
        {{17, 0, kWhite, BlendFunc::normal()}, {1, 1}, 0, screen},
        {{17, 30, kWhite, BlendFunc::normal()}, {1, 1}, 0, screen},
        {{31, 45, kTint, BlendFunc::additive()}, {1, 1}, 0, screen},
        {{31, 90, kTint, BlendFunc::normal()}, {1, 1}, 0, screen},
        {{5.5f, 161, kWhite, BlendFunc::additive()}, {1, 1}, 0, screen},
        {{23, 300, kTint, BlendFunc::premultiplied()}, {1, 1}, 0, screen},
        // Scaled unevenly and turned as a node, as the showcase's rain is scaled.
        {{40, 20, kWhite, BlendFunc::additive()}, {0.6f, 0.9f}, 25, screen},
        {{40, 133, kTint, BlendFunc::normal()}, {0.3f, 0.3f}, 0, screen},
        // A design space stretched onto the screen: pixels are not square in points.
        {{12, 70, kWhite, BlendFunc::normal()}, {1, 1}, 0, stretched},
        {{20, 10, kTint, BlendFunc::additive()}, {0.8f, 1.2f}, 40, stretched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.look.size << " turned " << c.look.rotation
                                        << " node scale " << c.nodeScale.x << "x" << c.nodeScale.y
                                        << " design " << c.design.width << "x" << c.design.height);
        ParticleSystem* ps =
            oneParticle(c.look, Vec2(c.design.width * 0.5f, c.design.height * 0.5f));
        ps->setScaleX(c.nodeScale.x);
        ps->setScaleY(c.nodeScale.y);
        ps->setRotation(c.nodeRotation);
        const Frames f = both(scene(ps), c.design);
        EXPECT_EQ(f.pointsDrawn, 1);
        EXPECT_LE(largestDifference(f.points, f.quads), 1);
        EXPECT_GT(largestDifference(f.quads,
                                    [&] {
                                        ps->setVisible(false);
                                        drawFrame(root_.get(), c.design);
                                        return shot();
                                    }()),
                  20)
            << "the particle must show at all";
    }
}

TEST_F(PointSpriteTest, APictureSampledNearestForASpriteIsFilteredForItsPoints) {
    // The same picture drawn one to one first, large enough (its kept part
    // over the screen) to be sampled nearest; the turned point after it must
    // be filtered again.
    ParticleSystem* ps = oneParticle(Look{40, 30, kWhite, BlendFunc::normal()},
                                     Vec2(kScreenW * 0.5f, kScreenH * 0.5f),
                                     particlePicture(kScreenW + 2, kScreenH + 1));
    Node* root = scene(ps);
    root->addChild(spriteAt(ps->texture(), -2, 0));
    root->reorderChild(ps, 1);  // over the sprite, which lies over the background
    const Frames f = both(root);
    EXPECT_EQ(f.pointsDrawn, 1);
    EXPECT_LE(largestDifference(f.points, f.quads), 1);
}

TEST_F(PointSpriteTest, AParticleAtTheEdgeIsDrawnAsAQuad) {
    const Look look{16, 30, kWhite, BlendFunc::normal()};
    for (Vec2 at : {Vec2(1, 30), Vec2(63, 30), Vec2(30, 62), Vec2(30, -3)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
        ParticleSystem* ps = oneParticle(look, at);
        const Frames f = both(scene(ps));
        EXPECT_EQ(f.pointsDrawn, 0);
        EXPECT_EQ(largestDifference(f.points, f.quads), 0);
        ps->setVisible(false);
        drawFrame(root_.get());
        EXPECT_GT(largestDifference(f.points, shot()), 20) << "the part on screen shows";
    }
}

TEST_F(PointSpriteTest, AParticleLargerThanThePointLimitIsDrawnAsAQuad) {
    gl().limitPointSize(10);
    for (float size : {5.5f, 9.0f, 17.0f, 40.0f}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        ParticleSystem* ps = oneParticle(Look{size, 0, kTint, BlendFunc::additive()},
                                         Vec2(kScreenW * 0.5f, kScreenH * 0.5f));
        const Frames f = both(scene(ps));
        // Unturned, the point is the square itself, at most.
        EXPECT_EQ(f.pointsDrawn, size <= 10 ? 1 : 0);
        EXPECT_LE(largestDifference(f.points, f.quads), 1);
    }
    gl().limitPointSize(0);
}

}  // namespace
