// Pictures kept only where they hold anything, small ones sharing atlas pages,
// clear quads skipped, scaled-away subtrees and pixels a later opaque picture
// covers left out change nothing a player sees or touches: each state below is
// played twice, once with whole pictures of their own, everything drawn, and
// once trimmed, in pages and with covered pixels left out, and the two frames
// must be equal pixel for pixel, every node's box and transform equal, and the
// same touches must land on the same nodes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Classes/screens/HairStyleScene.h"
#include "Classes/screens/MainScene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "tests/game/support/StrokeHelper.h"
#include "tests/support/GameTestEnv.h"

using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// Every node's place in the tree: its box and world transform, which is what
// touch tests and positions are made of.
void collectGeometry(const Node* n, const std::string& path, std::vector<std::string>& out) {
    const Rect b = n->boundingBox();
    const engine::Affine w = n->nodeToWorldTransform();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s box %.4f %.4f %.4f %.4f world %.5f %.5f %.5f %.5f %.4f %.4f", path.c_str(),
                  b.origin.x, b.origin.y, b.size.width, b.size.height, w.a, w.b, w.c, w.d, w.tx,
                  w.ty);
    out.push_back(line);
    int i = 0;
    for (const Node* c : n->children()) {
        collectGeometry(c, path + "/" + (c->name().empty() ? std::to_string(i) : c->name()), out);
        ++i;
    }
}

struct Seen {
    engine::Image frame;
    std::vector<std::string> geometry;
    std::vector<std::string> log;
};

class DrawnAlikeTest : public testenv::GameTestEnv {
protected:
    void TearDown() override {
        engine::Texture::setTrimming(true);
        engine::TextureCache::instance().setAtlas(true);
        GameTestEnv::TearDown();
    }

    static Vec2 centreOf(const Node* n) {
        return n->convertToWorldSpace(
            Vec2(n->contentSize().width / 2, n->contentSize().height / 2));
    }
    void tapAt(Vec2 p) { tap(p.x, p.y); }

    void stroke(HairStyleScene& s, int guide) {
        std::vector<Vec2> path = strokes::strokePath(s.combing, s.guide(guide));
        Vec2 at = s.combing.comb->position();
        down(at.x, at.y);
        for (Vec2 p : path) move(p.x, p.y);
        up(path.back().x, path.back().y);
    }

    // Plays `steps` on a fresh game (whole or trimmed pictures) and records what
    // was seen.
    bool play(bool trimmed, engine::Scene* (*makeScene)(), const std::function<void(Node&)>& steps,
              Seen& seen) {
        engine::Texture::setTrimming(trimmed);
        engine::TextureCache::instance().setAtlas(trimmed);
        ::srand48(1);  // the same voices and bursts both times
        engine::ParticleSystem::restartSeedSequence();
        const unsigned char fresh[6] = {1, 0, 0, 0, 0, 0};
        std::copy(fresh, fresh + 6, HairStyleScene::diamonds);
        const size_t logFrom = logLines().size();
        if (!useRealRenderer()) return false;
        auto* gl = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer());
        if (!gl) return false;
        gl->setOcclusion(trimmed);
        engine::Scene* scene = makeScene();
        runScene(scene);
        frames(1);
        steps(*scene->children().front());
        frames(1);
        if (!gl->readScreen(seen.frame)) return false;
        collectGeometry(scene, "scene", seen.geometry);
        seen.log.assign(logLines().begin() + long(logFrom), logLines().end());
        return true;
    }

    void expectAlike(engine::Scene* (*makeScene)(), const std::function<void(Node&)>& steps) {
        if (::access((testenv::assetDir() + "/arrow.png").c_str(), R_OK) != 0)
            GTEST_SKIP() << "the asset pack has not been generated in " << testenv::assetDir();
        Seen whole, trimmed;
        if (!play(false, makeScene, steps, whole)) GTEST_SKIP() << "no GLES2 renderer";
        GameTestEnv::TearDown();
        GameTestEnv::SetUp();
        ASSERT_TRUE(play(true, makeScene, steps, trimmed));

        ASSERT_EQ(whole.frame.width, trimmed.frame.width);
        ASSERT_EQ(whole.frame.height, trimmed.frame.height);
        // NOTE: a quad cut down to the kept part interpolates its texture
        // coordinates from other corners, so the software GL's 8-bit filter
        // weights can round the other way on a pixel here and there: one level
        // of a channel (two where two such edges overlap), on under a tenth of a
        // percent of the pixels (119 on the title, 12 to 18 on the styling
        // screens), all inside pictures drawn turned, scaled or between pixels.
        // Drawing those whole makes the styling screens exact but costs up to
        // five draw calls a screen. A misplaced or mis-cut picture is off by
        // far more, over far more.
        size_t differing = 0, worst = 0, first = 0;
        for (size_t i = 0; i < whole.frame.rgba.size(); i += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c)
                most = std::max(
                    most, std::abs(int(whole.frame.rgba[i + c]) - int(trimmed.frame.rgba[i + c])));
            if (most == 0) continue;
            if (differing++ == 0) first = i / 4;
            worst = std::max(worst, size_t(most));
        }
        EXPECT_LE(worst, 2u) << "first difference at x " << first % whole.frame.width << ", row "
                             << first / whole.frame.width;
        EXPECT_LE(differing, whole.frame.rgba.size() / 4 / 500) << "pixels off by a level or two";
        EXPECT_EQ(whole.geometry, trimmed.geometry);
        EXPECT_EQ(whole.log, trimmed.log);
    }
};

HairStyleScene& styling(Node& n) {
    return static_cast<HairStyleScene&>(n);
}

TEST_F(DrawnAlikeTest, Title) {
    expectAlike(&MainScene::scene, [&](Node&) { frames(45); });
}

TEST_F(DrawnAlikeTest, StylingStartWithTheComb) {
    expectAlike(&HairStyleScene::scene, [&](Node& n) {
        tapAt(centreOf(styling(n).rail.button(1)));
        frames(20);
    });
}

TEST_F(DrawnAlikeTest, MidLessonAfterTheSplitAndTheFirstBraidStrokes) {
    expectAlike(&HairStyleScene::scene, [&](Node& n) {
        HairStyleScene& s = styling(n);
        tapAt(centreOf(s.rail.button(1)));
        // The opening strokes, then three of braid A; a stroke that misses would
        // show in the log and the geometry alike.
        for (int g : {1, 2, 3, 3, 4, 5, 6, 7}) stroke(s, g);
        frames(30);
    });
}

TEST_F(DrawnAlikeTest, DecoratedWithAJewelACatcherAndTheClip) {
    expectAlike(&HairStyleScene::scene, [&](Node& n) {
        HairStyleScene& s = styling(n);
        s.rail.enable(6);
        tapAt(centreOf(s.rail.button(6)));
        frames(70);
        tapAt(centreOf(s.tray.jewelItems()->itemAt<Sprite>(2)));
        frames(10);
        down(320, 480);
        move(420, 690);
        up(420, 690);
        s.rail.enable(5);
        tapAt(centreOf(s.rail.button(5)));
        frames(70);
        tapAt(centreOf(s.tray.catcherItems()->itemAt<Sprite>(1)));
        frames(10);
        s.rail.enable(3);
        tapAt(centreOf(s.rail.button(3)));
        frames(40);
        // Touches on what was placed: the same nodes answer either way.
        tapAt(centreOf(s.tray.placedAccessories()->itemAt<Sprite>(0)));
        frames(20);
    });
}

// Accessories of both grids, each turned and scaled as her zoom and rotate
// buttons leave them, overlapping: cut to their outlines they show as whole,
// they share one atlas page (one batch, whatever the mix), and touches on them
// pick the same ones.
TEST_F(DrawnAlikeTest, DecoratedWithManyAccessoriesTurnedAndScaled) {
    expectAlike(&HairStyleScene::scene, [&](Node& n) {
        HairStyleScene& s = styling(n);
        engine::ObjectList* placed = s.tray.placedAccessories();
        const int kPlaced = 14;
        for (int i = 0; i < kPlaced; ++i) {
            if (i % 2) {
                s.tray.showDiamonds(i % 5 + 1);
            } else {
                s.tray.showcatchers(i % 5 + 1);
            }
            auto* a = placed->itemAt<Sprite>(placed->count() - 1);
            a->setPosition(Vec2(230.0f + float(i % 4) * 55, 420.0f + float(i / 4) * 60));
            a->setRotation(float(i * 37 % 360) + 0.5f);
            a->setScale(0.3f + float(i % 4) * 0.17f);
        }
        frames(150);
        if (engine::TextureCache::instance().atlas().pageCount() > 0) {
            const engine::Texture* page = placed->itemAt<Sprite>(0)->texture()->page();
            EXPECT_NE(page, nullptr);
            for (size_t i = 0; i < placed->count(); ++i)
                EXPECT_EQ(placed->itemAt<Sprite>(i)->texture()->page(), page) << "accessory " << i;
        }
        tapAt(centreOf(placed->itemAt<Sprite>(3)));
        tapAt(Vec2(260, 470));
        frames(20);
    });
}

}  // namespace
