/*
 * Loads small pictures from a temporary asset directory to check decoding, caching by path,
 * eviction after a scene change and the handling of bad files. The fixture writes three valid PNGs
 * and one broken file, points the FileSystem at them and collects log lines in a vector. Tests
 * then go through the TextureCache or Sprite::create; the eviction test also steps the Director
 * through a fade with a NullRenderer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/tressoria-tex-XXXXXX";
        dir = ::mkdtemp(pattern);
        FileSystem::setAssetRoot(dir);
        setLogSink([this](const std::string& l) { lines.push_back(l); });
        Image img;
        img.width = 3;
        img.height = 2;
        img.rgba.assign(3 * 2 * 4, 200);
        ASSERT_TRUE(img.savePng(dir + "/pic one.png"));
        ASSERT_TRUE(img.savePng(dir + "/pic two.png"));
        ASSERT_TRUE(img.savePng(dir + "/pic three.png"));
        std::ofstream(dir + "/broken.png") << "not a picture";
    }
    void TearDown() override {
        Director::instance().reset();
        // The sink captures this, so it is removed before the fixture dies.
        setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::vector<std::string> lines;
};

TEST_F(TextureTest, DecodesAndCachesByPath) {
    Texture* t = TextureCache::instance().addImage("pic one.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->contentSize(), Size(3, 2));
    EXPECT_TRUE(t->hasPixelsInMemory());
    EXPECT_EQ(TextureCache::instance().addImage("pic one.png"), t);

    Sprite* s = Sprite::create("pic one.png");
    EXPECT_EQ(s->contentSize(), Size(3, 2));
    EXPECT_EQ(s->picturePath(), "pic one.png");
    EXPECT_TRUE(lines.empty());
}

TEST_F(TextureTest, DroppingAnEntryLoadsTheFileAgain) {
    Texture* t = TextureCache::instance().addImage("pic one.png");
    // Holding the old texture stops the new one from reusing its address, which keeps the pointer
    // comparison meaningful.
    t->retain();
    TextureCache::instance().removeTexture(t);
    EXPECT_EQ(TextureCache::instance().find("pic one.png"), nullptr);
    Texture* again = TextureCache::instance().addImage("pic one.png");
    EXPECT_NE(again, t);
    t->release();
}

TEST_F(TextureTest, ASceneChangeDropsThePicturesOnlyTheOldSceneShowed) {
    Director& d = Director::instance();
    NullRenderer renderer;
    d.setRenderer(&renderer);
    auto sceneOf = [](std::vector<const char*> pictures) {
        Scene* s = Scene::create();
        for (const char* p : pictures) s->addChild(Sprite::create(p));
        return s;
    };
    d.runWithScene(sceneOf({"pic one.png", "pic two.png"}));
    // The frame drains the pool, leaving the sprites to the scene.
    d.mainLoop(1 / 60.0f);
    // Held by a live node outside the tree: kept too.
    RefPtr<Sprite> kept(Sprite::create("pic three.png"));

    d.replaceScene(sceneOf({"pic two.png"}), 0.5f);
    // 15 frames reach the swap, but the old scene and its pictures are held until frame 30; the
    // next loop goes on to 45.
    for (int i = 0; i < 15; ++i) d.mainLoop(1 / 60.0f);
    EXPECT_NE(TextureCache::instance().find("pic one.png"), nullptr) << "still fading";
    for (int i = 0; i < 30; ++i) d.mainLoop(1 / 60.0f);
    EXPECT_EQ(TextureCache::instance().find("pic one.png"), nullptr);
    EXPECT_NE(TextureCache::instance().find("pic two.png"), nullptr);
    EXPECT_NE(TextureCache::instance().find("pic three.png"), nullptr);
    // The renderer is a local, and TearDown still uses the Director after it is gone.
    d.setRenderer(nullptr);
}

TEST_F(TextureTest, MissingOrBrokenPicturesLogOneLineAndGiveAnEmptySprite) {
    for (const char* path : {"nowhere/missing.png", "broken.png"}) {
        SCOPED_TRACE(path);
        // Makes the line count below apply to this path alone.
        lines.clear();
        Sprite* s = Sprite::create(path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->contentSize(), Size(0, 0));
        EXPECT_EQ(s->texture(), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
    }
}

}  // namespace
