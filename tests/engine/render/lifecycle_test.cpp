// Surface re-creation and the life of GPU objects.

#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessGraphics.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

// A scene with a background, a turned half-transparent sprite, a flipped one and
// a render texture drawn once (never again) and shown through the reveal pair.
Scene* busyScene(
    const std::function<Texture*(int, int, const std::function<RGBA(int, int)>&)>& picture) {
    Scene* scene = Scene::create();
    Sprite* bg = Sprite::createWithTexture(picture(64, 64, [](int x, int y) {
        return RGBA{x * 4, y * 4, 77, 255};
    }));
    bg->setPosition(32, 32);
    scene->addChild(bg, 0);
    Texture* arrow = picture(12, 6, [](int x, int y) {
        return RGBA{x < 6 ? 255 : 0, y < 3 ? 255 : 40, 0, 200};
    });
    Sprite* a = Sprite::createWithTexture(arrow);
    a->setPosition(20, 44);
    a->setRotation(30);
    scene->addChild(a, 1);
    Sprite* b = Sprite::createWithTexture(arrow);
    b->setPosition(44, 20);
    b->setFlipX(true);
    b->setScale(2);
    scene->addChild(b, 2);

    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->beginWithClear(0, 0, 0, 0);
    Sprite* fill = Sprite::createWithTexture(picture(64, 64, [](int, int) {
        return RGBA{250, 0, 200, 255};
    }));
    fill->setPosition(32, 32);
    rt->drawNode(fill);
    Sprite* mask = Sprite::createWithTexture(picture(20, 20, [](int, int) {
        return RGBA{255, 255, 255, 255};
    }));
    mask->setPosition(40, 40);
    mask->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    Renderer* r = Director::instance().renderer();
    r->setColorMask(false, false, false, true);
    rt->drawNode(mask);
    r->setColorMask(true, true, true, true);
    rt->end();
    rt->sprite()->setBlendFunc({blend::ONE_MINUS_SRC_ALPHA, blend::SRC_ALPHA});
    rt->setPosition(32, 32);
    scene->addChild(rt, 3);
    return scene;
}

void expectSame(const Image& a, const Image& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    size_t differ = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) differ += a.rgba[i] != b.rgba[i];
    EXPECT_EQ(differ, 0u) << "bytes that differ";
}

TEST_F(RenderTest, AScreenshotIsUnchangedAfterASimulatedSurfaceRecreation) {
    Director& d = Director::instance();
    d.runWithScene(busyScene(picture));
    d.drawScene();
    Image before = shot();
    // The stamped corner shows the picture, the rest what lies below.
    EXPECT_TRUE(near(pixelAtPoint(before, 40, 40), RGBA{250, 0, 200, 255}));
    const size_t live = gl().liveTextureCount();

    // As the driver's `surface W H`: a new screen, then the renderer entry again.
    headless::resizeSurface(gl(), kScreenW, kScreenH);
    gl().surfaceRecreated();
    d.drawScene();
    expectSame(before, shot());
    // Made again only when drawn again (the fill and the mask were not), never twice.
    EXPECT_LE(gl().liveTextureCount(), live);

    // And again, for a second generation.
    gl().surfaceRecreated();
    d.drawScene();
    expectSame(before, shot());
}

// Some frame early in a generation also makes the renderer's fade shader ready;
// that frame must look and count like any other, in every generation.
TEST_F(RenderTest, TheFramesOfAGenerationAreAllTheSame) {
    // Half-transparent sprites alone, so each frame begins and ends in the same
    // pair and the bare screen shows wherever they are not.
    Scene* scene = Scene::create();
    for (int i = 0; i < 2; ++i) {
        Sprite* s = spriteAt(picture(20, 12,
                                     [](int x, int y) {
                                         return RGBA{x * 12, 200, y * 20, 160};
                                     }),
                             6.0f + i * 24, 10.0f + i * 30);
        scene->addChild(s, i);
    }
    Director& d = Director::instance();
    d.runWithScene(scene);
    struct Frame {
        Image shot;
        RenderStats stats;
    };
    std::vector<Frame> frames;
    for (int generation = 0; generation < 2; ++generation) {
        if (generation > 0) gl().surfaceRecreated();
        for (int frame = 0; frame < 4; ++frame) {
            d.drawScene();
            frames.push_back({shot(), gl().lastFrameStats()});
        }
    }
    const Frame& last = frames.back();
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        expectSame(frames[i].shot, last.shot);
        EXPECT_EQ(frames[i].stats.drawCalls, last.stats.drawCalls);
        EXPECT_EQ(frames[i].stats.quads, last.stats.quads);
    }
}

TEST_F(RenderTest, AfterARealLossTargetsComeBackFromTheLastPreservedCopy) {
    // A renderer of its own on the same context, told the context changed.
    const void* context = reinterpret_cast<const void*>(0x1);
    GLES2Renderer lost;
    lost.setContextQuery([&context] { return context; });
    std::string error;
    ASSERT_TRUE(lost.initialize(&error)) << error;
    Director::instance().setRenderer(&lost);
    lost.setScreenFramebuffer(0, 0, 0);

    RenderTexture* kept = RenderTexture::create(8, 8);
    kept->retain();
    kept->drawNode(spriteAt(solid(8, 8, RGBA{0, 255, 0, 255}), 0, 0));
    RenderTexture* dropped = RenderTexture::create(8, 8);
    dropped->retain();
    lost.preserveTargets();
    dropped->drawNode(spriteAt(solid(8, 8, RGBA{255, 0, 0, 255}), 0, 0));  // after the copy
    Texture* pic = solid(2, 2, RGBA{0, 0, 255, 255});
    pic->retain();
    Image img;
    ASSERT_TRUE(kept->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 4, 4), RGBA{0, 255, 0, 255}));

    context = reinterpret_cast<const void*>(0x2);  // the old names are gone with "their" context
    lost.surfaceRecreated();
    EXPECT_EQ(pic->gpuHandle, 0u);
    ASSERT_TRUE(kept->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 4, 4), RGBA{0, 255, 0, 255}));
    ASSERT_TRUE(dropped->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 4, 4), RGBA{0, 0, 0, 0}));  // no copy of the red: cleared
    // Pictures come back from their decoded pixels.
    RenderTexture* probe = RenderTexture::create(2, 2);
    probe->drawNode(spriteAt(pic, 0, 0));
    ASSERT_TRUE(probe->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 1, 1), RGBA{0, 0, 255, 255}));
    EXPECT_NE(pic->gpuHandle, 0u);

    kept->release();
    dropped->release();
    pic->release();
    Director::instance().reset();
    Director::instance().setRenderer(&gl());
    lost.shutdown();
}

TEST_F(RenderTest, TexturesNobodyHoldsLoseTheirGpuObjectAtTheEndOfAFrame) {
    Texture* t = solid(4, 4, RGBA{255, 255, 255, 255});
    t->retain();
    Sprite* s = spriteAt(t, 0, 0);
    s->retain();
    drawFrame(s);
    EXPECT_EQ(gl().liveTextureCount(), 1u);
    EXPECT_NE(t->gpuHandle, 0u);
    Director::instance().mainLoop(0);  // drains the release pool
    drawFrame(s);
    EXPECT_EQ(gl().liveTextureCount(), 1u);
    s->release();
    t->release();
    drawFrame(nullptr);
    EXPECT_EQ(gl().liveTextureCount(), 0u);
}

}  // namespace
}  // namespace rendertest
