// The mask layer on the real renderer: what its picture holds after each drawing
// operation, what each variant shows on screen, who holds the mask and object,
// and what a missing one gives.

#include <functional>
#include <string>
#include <vector>

#include "Classes/makeup/MaskLayer.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/MakeUpScreen.h"

using engine::Image;
using engine::Sprite;
using makeup::RGBA;

namespace {

class MaskLayerTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }

    // A sprite of one colour, w × h points, centred at (x, y).
    static Sprite* solid(int w, int h, RGBA c, float x, float y) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba.resize(size_t(w) * h * 4);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = (unsigned char)c.r;
            img.rgba[i + 1] = (unsigned char)c.g;
            img.rgba[i + 2] = (unsigned char)c.b;
            img.rgba[i + 3] = (unsigned char)c.a;
        }
        Sprite* s = Sprite::createWithTexture(engine::Texture::createFromImage(img, "solid"));
        s->setPosition(x, y);
        return s;
    }
    // An opaque full-screen object and a 20-point opaque stamp.
    static Sprite* fullScreen(RGBA c) { return solid(640, 960, c, 320, 480); }
    static Sprite* stamp(float x, float y) { return solid(20, 20, {255, 255, 255, 255}, x, y); }

    Image screenShot() {
        engine::Director::instance().drawScene();
        Image img;
        engine::Director::instance().renderer()->readScreen(img);
        return img;
    }
    // The layer's picture as stored (colour not divided by alpha).
    Image stored(MaskLayer* layer) {
        Image img;
        auto* gl = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer());
        EXPECT_TRUE(gl->readTargetRaw(layer->renderTexture()->texture(), img));
        return img;
    }
    static RGBA at(const Image& img, float x, float y) { return makeup::pixelAt(img, x, y); }

    engine::Scene* scene = nullptr;
    const RGBA below{40, 90, 200, 255};
    const RGBA paint{230, 40, 120, 255};
};

TEST_F(MaskLayerTest, ARevealOverAnOpaqueObjectStampedOffItLeavesTheScreenAsItWas) {
    scene->addChild(fullScreen(below), 0);
    scene->addChild(solid(100, 100, {250, 250, 0, 255}, 200, 300), 1);
    Image without = screenShot();

    MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
    scene->addChild(layer, 2);
    layer->mask();
    EXPECT_EQ(makeup::maxDifference(without, screenShot()), 0);
}

TEST_F(MaskLayerTest, StampsLowerAlphaUnderTheMaskAndNeverChangeColours) {
    MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
    scene->addChild(layer, 1);
    layer->mask();
    layer->maskSprite()->setPosition(100, 100);
    layer->reDrawMask();
    Image pic = stored(layer);
    EXPECT_TRUE(makeup::near(at(pic, 100, 100), {paint.r, paint.g, paint.b, 0}, 0));
    EXPECT_TRUE(makeup::near(at(pic, 100, 130), paint, 0));
    // A half-transparent stamp halves what alpha is left, and colours still stay.
    layer->setMask(solid(20, 20, {0, 0, 0, 128}, 300, 300));
    layer->reDrawMask();
    layer->reDrawMask();
    RGBA twice = at(stored(layer), 300, 300);
    EXPECT_TRUE(makeup::near(twice, {paint.r, paint.g, paint.b, 255 / 4}, 2));
}

TEST_F(MaskLayerTest, StampsAccumulateUntilAClearingDrawStartsAfresh) {
    scene->addChild(fullScreen(below), 0);
    MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
    scene->addChild(layer, 1);
    layer->mask();
    for (float x : {100.0f, 200.0f, 300.0f}) {
        layer->maskSprite()->setPosition(x, 400);
        layer->reDrawMask();
    }
    Image shown = screenShot();
    for (float x : {100.0f, 200.0f, 300.0f}) EXPECT_TRUE(makeup::near(at(shown, x, 400), paint, 1));
    EXPECT_TRUE(makeup::near(at(shown, 250, 400), below, 1));
    // Only a clearing draw starts afresh: then just the stamp made with it shows.
    layer->mask();
    shown = screenShot();
    EXPECT_TRUE(makeup::near(at(shown, 100, 400), below, 1));
    EXPECT_TRUE(makeup::near(at(shown, 300, 400), paint, 1));
}

TEST_F(MaskLayerTest, ANewObjectChangesNothingUntilTheNextDrawOfTheObject) {
    MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
    scene->addChild(layer, 1);
    layer->mask();
    const RGBA other{10, 200, 30, 255};
    layer->setObject(fullScreen(other));
    layer->reDrawMask();
    EXPECT_TRUE(makeup::near(at(stored(layer), 320, 480), paint, 0));
    layer->maskWithoutClear();
    EXPECT_TRUE(makeup::near(at(stored(layer), 320, 480), other, 0));
}

TEST_F(MaskLayerTest, WhereTheObjectDrawsNothingTheRevealShowsBlack) {
    scene->addChild(fullScreen(below), 0);
    // The object covers the lower half only.
    MaskLayer* layer =
        MaskLayer::createMaskForObject1(solid(640, 480, paint, 320, 240), stamp(-50, -50));
    scene->addChild(layer, 1);
    layer->mask();
    Image shown = screenShot();
    EXPECT_TRUE(makeup::near(at(shown, 320, 200), below, 1));
    EXPECT_TRUE(makeup::near(at(shown, 320, 700), {0, 0, 0, 255}, 0));
}

TEST_F(MaskLayerTest, ThePlainVariantCutsHolesWhereTheMaskWasStamped) {
    scene->addChild(fullScreen(below), 0);
    MaskLayer* layer = MaskLayer::createMaskForObject(fullScreen(paint), stamp(100, 100));
    scene->addChild(layer, 1);
    layer->mask();
    Image shown = screenShot();
    EXPECT_TRUE(makeup::near(at(shown, 100, 100), below, 1));
    EXPECT_TRUE(makeup::near(at(shown, 400, 400), paint, 1));
}

TEST_F(MaskLayerTest, TheLayerHoldsItsMaskAndObjectUntilReplacedOrDestroyed) {
    Sprite* object = fullScreen(paint);
    Sprite* first = stamp(0, 0);
    Sprite* second = stamp(0, 0);
    for (Sprite* s : {object, first, second}) s->retain();
    frames(1);  // the factories' references are gone: only the test's remain
    const int base = 1;
    ASSERT_EQ(object->referenceCount(), base);
    MaskLayer* layer = MaskLayer::createMaskForObject1(object, first);
    layer->retain();
    frames(1);
    EXPECT_EQ(object->referenceCount(), base + 1);
    EXPECT_EQ(first->referenceCount(), base + 1);
    EXPECT_EQ(layer->maskSprite(), first);
    const engine::BlendFunc stampPair{engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA};
    EXPECT_EQ(first->blendFunc(), stampPair);

    layer->setMask(second);
    EXPECT_EQ(layer->maskSprite(), second);
    EXPECT_EQ(second->blendFunc(), stampPair);
    EXPECT_EQ(first->referenceCount(), base);
    EXPECT_EQ(second->referenceCount(), base + 1);

    layer->release();
    frames(1);
    EXPECT_EQ(object->referenceCount(), base);
    EXPECT_EQ(second->referenceCount(), base);
    for (Sprite* s : {object, first, second}) s->release();
}

TEST_F(MaskLayerTest, AMissingObjectOrMaskIsReportedAndPlayGoesOn) {
    struct Case {
        bool object, mask;
        const char* message;
    };
    for (const Case& c : {Case{false, true, "Invalid sprite for OBJECT"},
                          Case{true, false, "Invalid sprite for mask"}}) {
        SCOPED_TRACE(c.message);
        size_t before = logLines().size();
        MaskLayer* layer = MaskLayer::createMaskForObject1(c.object ? fullScreen(paint) : nullptr,
                                                           c.mask ? stamp(10, 10) : nullptr);
        ASSERT_EQ(logLines().size(), before + 1);
        const std::string& line = logLines().back();
        for (const char* part :
             {c.message, "error", "Classes/makeup/MaskLayer", "initWithObject1", "line "})
            EXPECT_NE(line.find(part), std::string::npos) << line;
        // The layer is whole but for what is missing: every operation runs.
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer, 1);
        layer->mask();
        layer->maskWithoutClear();
        layer->reDrawMask();
        screenShot();
        layer->removeFromParent();
    }
    MaskLayer::createMaskForObject(nullptr, stamp(0, 0));
    EXPECT_NE(logLines().back().find("initWithObject,"), std::string::npos) << logLines().back();
}

}  // namespace

namespace {

// Keeping only a box of the picture (for many layers on one screen): the
// screen shows the same, outside the box what lies below, the stamps outside
// are forgotten, and the next stamp brings the whole picture back with the
// box's values as they were.
TEST_F(MaskLayerTest, KeepingOnlyABoxShowsTheSameAndStampingBringsTheWholePictureBack) {
    scene->addChild(fullScreen(below), 0);
    MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
    scene->addChild(layer, 1);
    layer->mask();
    layer->setMask(solid(20, 20, {0, 0, 0, 128}, 200, 400));  // a half stamp
    layer->reDrawMask();
    layer->maskSprite()->setPosition(500, 800);  // outside the box kept next
    layer->reDrawMask();
    layer->maskSprite()->setPosition(505, 810);  // meets the one before: one area
    layer->reDrawMask();
    ASSERT_EQ(layer->stampedAreas().size(), 3u);  // the set-up stamp's too
    EXPECT_EQ(layer->stampedAreas().back().size.width, 25);
    Image before = screenShot();
    RGBA stampedHalf = at(stored(layer), 200, 400);

    layer->keepOnly(engine::Rect(150.5f, 350.2f, 100, 100));
    EXPECT_TRUE(layer->keepsOnlyABox());
    EXPECT_EQ(layer->renderTexture()->pixelWidth(), 101);  // whole points around it
    ASSERT_EQ(layer->stampedAreas().size(), 1u);
    Image kept = screenShot();
    EXPECT_TRUE(makeup::near(at(kept, 200, 400), at(before, 200, 400), 0));
    EXPECT_TRUE(makeup::near(at(kept, 500, 800), below, 0));

    layer->maskSprite()->setPosition(100, 100);
    layer->reDrawMask();
    EXPECT_FALSE(layer->keepsOnlyABox());
    EXPECT_EQ(layer->renderTexture()->pixelWidth(), 640);
    Image whole = stored(layer);
    EXPECT_TRUE(makeup::near(at(whole, 200, 400), stampedHalf, 0));
    EXPECT_EQ(at(whole, 500, 800).a, 255);
    EXPECT_NEAR(at(whole, 100, 100).a, 127, 1);
    Image shown = screenShot();
    EXPECT_TRUE(makeup::near(at(shown, 200, 400), at(before, 200, 400), 0));
    EXPECT_TRUE(makeup::near(at(shown, 500, 800), below, 0));
}

}  // namespace

namespace {

// Drawn over its stamped areas only, a reveal over an opaque object shows what
// the whole picture shows: stamps at the screen's edges and corners (partly
// off it) included, and in a kept box, where a stamp inside stays in the box
// and one outside brings the whole picture back.
TEST_F(MaskLayerTest, DrawnOverItsStampsOnlyARevealShowsWhatTheWholePictureShows) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> stamps;
        bool keepABox, boxAtTheEnd;
    };
    const Case cases[] = {
        {"inside, two meeting", {{200, 400}, {210, 405}, {400, 600}}, false, false},
        {"at the edges", {{3, 480}, {637, 480}, {320, 2}, {320, 958}}, false, false},
        {"at the corners, partly off the screen",
         {{-5, -5}, {645, 965}, {0, 960}, {640, 0}},
         false,
         false},
        {"in a kept box", {{200, 400}, {230, 420}}, true, true},
        {"in a kept box, then out of it", {{200, 400}, {600, 900}}, true, false},
    };
    const engine::Rect box(150, 350, 120, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image seen[2], bare;
        for (bool stampedOnly : {false, true}) {
            scene->removeAllChildren(true);
            scene->addChild(fullScreen(below), 0);
            scene->addChild(solid(100, 100, {250, 250, 0, 255}, 200, 400), 1);  // under the paint
            bare = screenShot();
            MaskLayer* layer = MaskLayer::createMaskForObject1(fullScreen(paint), stamp(-50, -50));
            scene->addChild(layer, 2);
            layer->mask();
            if (stampedOnly) layer->drawStampedOnly();
            EXPECT_EQ(layer->drawnArea(), stampedOnly ? 0 : 640.0 * 960.0);
            if (c.keepABox) layer->keepOnly(box);
            layer->setMask(solid(20, 20, {0, 0, 0, 128}, 0, 0));  // a half stamp: both blend
            for (engine::Vec2 p : c.stamps) {
                layer->maskSprite()->setPosition(p);
                layer->reDrawMask();
            }
            EXPECT_EQ(layer->keepsOnlyABox(), c.boxAtTheEnd);
            if (stampedOnly) {
                EXPECT_GT(layer->drawnArea(), 0);
                EXPECT_LE(layer->drawnArea(), double(c.stamps.size()) * 31 * 26);
            }
            seen[stampedOnly] = screenShot();
        }
        EXPECT_EQ(makeup::maxDifference(seen[0], seen[1]), 0);
        EXPECT_GT(makeup::maxDifference(bare, seen[1]), 40) << "the stamps show";
    }
}

}  // namespace
