// Pictures read from files: one GPU copy, read again for a new surface; small
// ones share atlas pages by key, draw in one call as they would apart, and a
// page's place of a picture no longer shown takes the next.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using rendertest::RenderTest;
using rendertest::RGBA;

namespace {

class FilePictureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dir_ = tempPath("pack");
        std::filesystem::create_directories(dir_);
        FileSystem::setAssetRoot(dir_);
        setLogSink([this](const std::string& l) { lines_.push_back(l); });
        Image img;
        img.width = 24;
        img.height = 20;
        img.rgba.assign(size_t(24) * 20 * 4, 0);
        for (int y = 6; y < 14; ++y)
            for (int x = 4; x < 16; ++x) {
                unsigned char* p = &img.rgba[(size_t(y) * 24 + x) * 4];
                p[0] = 200, p[1] = 60, p[2] = 90, p[3] = 255;
            }
        ASSERT_TRUE(img.savePng(dir_ + "/pic.png"));
        // A second picture, another colour, to share a page with the first.
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            if (img.rgba[i + 3]) img.rgba[i] = 30, img.rgba[i + 1] = 220;
        ASSERT_TRUE(img.savePng(dir_ + "/pic2.png"));
        ASSERT_TRUE(img.savePng(dir_ + "/pic3.png"));
        screenSized();
    }
    static void screenSized() {
        Director& d = Director::instance();
        d.setFrameSize(kScreenW, kScreenH);
        d.setDesignResolution(kScreenW, kScreenH, 0);
    }
    // Both pictures side by side, then the frame.
    Image frameOfTwo() {
        screenSized();
        Scene* scene = Scene::create();
        for (int i = 0; i < 2; ++i) {
            Sprite* s = Sprite::create(i ? "pic2.png" : "pic.png");
            s->setPosition(18 + 28 * i, 30 + 5 * i);
            s->setRotation(i * 25.0f);
            scene->addChild(s);
        }
        Director::instance().runWithScene(scene);
        Director::instance().drawScene();
        return shot();
    }
    void TearDown() override {
        TextureCache::instance().setAtlas(true);
        Director::instance().reset();
        setLogSink(nullptr);
        RenderTest::TearDown();
    }
    std::string dir_;
    std::vector<std::string> lines_;
};

TEST_F(FilePictureTest, KeepsOnlyTheGpuCopyAndReadsTheFileAgainForANewSurface) {
    TextureCache::instance().setAtlas(false);  // the picture's own texture
    Director& d = Director::instance();
    Scene* scene = Scene::create();
    Sprite* s = Sprite::create("pic.png");
    s->setPosition(30, 30);
    scene->addChild(s);
    d.runWithScene(scene);
    d.drawScene();
    const Image before = shot();
    const size_t live = gl().liveTextureCount();
    EXPECT_FALSE(s->texture()->hasPixelsInMemory()) << "no CPU copy after the upload";
    EXPECT_EQ(gl().lastFrameStats().textureBytes, size_t(14) * 10 * 4) << "the kept part only";

    gl().surfaceRecreated();
    d.drawScene();
    EXPECT_EQ(before.rgba, shot().rgba);
    EXPECT_EQ(gl().liveTextureCount(), live);
    EXPECT_FALSE(s->texture()->hasPixelsInMemory());
    EXPECT_TRUE(lines_.empty());

    // The file gone: one line naming it, and the frame goes on without it.
    std::filesystem::remove(dir_ + "/pic.png");
    gl().surfaceRecreated();
    d.drawScene();
    d.drawScene();
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("pic.png"), std::string::npos);
}

TEST_F(FilePictureTest, SmallPicturesShareAPageAndDrawInOneCallAsTheyWouldApart) {
    TextureCache::instance().setAtlas(false);
    const Image apart = frameOfTwo();
    EXPECT_EQ(gl().lastFrameStats().drawCalls, 2);
    Director::instance().reset();

    TextureCache::instance().setAtlas(true);
    const Image shared = frameOfTwo();
    EXPECT_EQ(gl().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(TextureCache::instance().atlas().pageCount(), 1u);
    int off = 0;
    for (int row = 0; row < kScreenH; ++row)
        for (int x = 0; x < kScreenW; ++x)
            off += !near(pixel(shared, x, row), pixel(apart, x, row), 1);
    EXPECT_EQ(off, 0) << "pixels that differ by more than a level";

    // A new surface: the page is filled again from the files.
    gl().surfaceRecreated();
    Director::instance().drawScene();
    EXPECT_EQ(shot().rgba, shared.rgba);
    EXPECT_TRUE(lines_.empty());

    // Once nothing shows them, the page goes with them.
    Director::instance().replaceScene(Scene::create(), 0);
    for (int i = 0; i < 3; ++i) Director::instance().mainLoop(1 / 60.0f);
    EXPECT_EQ(TextureCache::instance().atlas().pageCount(), 0u);
    EXPECT_EQ(gl().lastFrameStats().textureBytes, 0u);
}

// Pictures drawn together are loaded under one key, others under another in
// between (and, in a batch, placed once the key has changed again): the first
// two still share a page of their own and draw in one call.
TEST_F(FilePictureTest, PicturesOfOneKeyShareAPageWhateverWasLoadedInBetween) {
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "decoded in a batch" : "decoded one at a time");
        Director::instance().reset();
        TextureCache::instance().removeAll();
        Texture *first = nullptr, *between = nullptr, *second = nullptr;
        {
            std::unique_ptr<TextureCache::Batch> batch;
            if (batched) batch = std::make_unique<TextureCache::Batch>();
            TextureCache& cache = TextureCache::instance();
            cache.setPageKey("screen");
            first = cache.addImage("pic.png");
            cache.setPageKey("another screen");
            between = cache.addImage("pic3.png");
            cache.setPageKey("screen");
            second = cache.addImage("pic2.png");
            cache.setPageKey("another screen");
        }
        ASSERT_TRUE(first && between && second);
        EXPECT_EQ(first->page(), second->page());
        EXPECT_NE(first->page(), between->page());
        EXPECT_EQ(TextureCache::instance().atlas().pageCount(), 2u);
        // Drawn side by side, one call, as apart.
        const Image shared = frameOfTwo();
        EXPECT_EQ(gl().lastFrameStats().drawCalls, 1);
        Director::instance().reset();
        TextureCache::instance().removeAll();
        TextureCache::instance().setAtlas(false);
        const Image apart = frameOfTwo();
        TextureCache::instance().setAtlas(true);
        int off = 0;
        for (int row = 0; row < kScreenH; ++row)
            for (int x = 0; x < kScreenW; ++x)
                off += !near(pixel(shared, x, row), pixel(apart, x, row), 1);
        EXPECT_EQ(off, 0) << "pixels that differ by more than a level";
    }
    EXPECT_TRUE(lines_.empty());
}

// A page full of large pictures of one key: once one of them is no longer
// shown, the next picture takes its place (the cache lets the old one go) and
// shows its own pixels, not those left there; no second page is made.
TEST_F(FilePictureTest, APictureNoLongerShownLeavesItsPlaceToTheNext) {
    constexpr int kSide = 250, kPerPage = (TextureAtlas::kPageSize / (kSide + 2)) *
                                          (TextureAtlas::kPageSize / (kSide + 2));
    for (int i = 0; i <= kPerPage; ++i) {
        Image img;
        img.width = img.height = kSide;
        img.rgba.resize(size_t(kSide) * kSide * 4);
        for (size_t p = 0; p < img.rgba.size(); p += 4) {
            img.rgba[p] = static_cast<unsigned char>(10 + i * 13);
            img.rgba[p + 1] = 200;
            img.rgba[p + 2] = static_cast<unsigned char>(245 - i * 13);
            img.rgba[p + 3] = 255;
        }
        ASSERT_TRUE(img.savePng(dir_ + "/big" + std::to_string(i) + ".png"));
    }
    TextureCache& cache = TextureCache::instance();
    cache.setPageKey("screen");
    Scene* scene = Scene::create();
    std::vector<Sprite*> shown;
    for (int i = 0; i < kPerPage; ++i) {
        shown.push_back(Sprite::create("big" + std::to_string(i) + ".png"));
        shown.back()->setPosition(32, 32);
        shown.back()->setScale(0.2f);
        scene->addChild(shown.back());
    }
    Director::instance().runWithScene(scene);
    Director::instance().drawScene();  // the page holds them all now
    ASSERT_EQ(cache.atlas().pageCount(), 1u);
    Texture* page = shown[3]->texture()->page();

    shown[3]->removeFromParent();
    ReleasePool::drain();  // as a frame's end does: only the cache holds big3 now
    Sprite* next = Sprite::create("big" + std::to_string(kPerPage) + ".png");
    next->setPosition(32, 32);
    next->setScale(0.2f);
    scene->addChild(next, 1);
    EXPECT_EQ(cache.atlas().pageCount(), 1u);
    EXPECT_EQ(next->texture()->page(), page);
    EXPECT_EQ(cache.find("big3.png"), nullptr);
    EXPECT_NE(cache.find("big2.png"), nullptr) << "what is shown stays";
    Director::instance().drawScene();
    const RGBA seen = pixel(shot(), 32, 32);
    const RGBA own{static_cast<unsigned char>(10 + kPerPage * 13), 200,
                   static_cast<unsigned char>(245 - kPerPage * 13), 255};
    EXPECT_TRUE(near(seen, own, 1)) << seen << " instead of " << own;
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
