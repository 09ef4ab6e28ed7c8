#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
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
    d.mainLoop(1 / 60.0f);
    // Held by a live node outside the tree: kept too.
    RefPtr<Sprite> kept(Sprite::create("pic three.png"));

    d.replaceScene(sceneOf({"pic two.png"}), 0.5f);
    for (int i = 0; i < 15; ++i) d.mainLoop(1 / 60.0f);
    EXPECT_NE(TextureCache::instance().find("pic one.png"), nullptr) << "still fading";
    for (int i = 0; i < 30; ++i) d.mainLoop(1 / 60.0f);
    EXPECT_EQ(TextureCache::instance().find("pic one.png"), nullptr);
    EXPECT_NE(TextureCache::instance().find("pic two.png"), nullptr);
    EXPECT_NE(TextureCache::instance().find("pic three.png"), nullptr);
    d.setRenderer(nullptr);
}

// A missing picture used to leave its node 0 x 0 (a missing Play button could
// not be touched and the title never left): the broken picture's placeholder
// stands in, 64 x 64, named once however often it is asked for.
TEST_F(TextureTest, AMissingPictureGivesAPlaceholderLoggedOnce) {
    Sprite* s = Sprite::create("nowhere/missing.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), Size(64, 64));
    ASSERT_NE(s->texture(), nullptr);
    Sprite::create("nowhere/missing.png");
    TextureCache::instance().removeUnused();
    EXPECT_EQ(Sprite::create("nowhere/missing.png")->contentSize(), Size(64, 64));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "picture missing: nowhere/missing.png; a 64x64 placeholder stands in");
}

// The bytes of a PNG's signature and header chunk for a w x h RGBA picture (no
// checksum, no pixels): what a truncated file or a lying header starts with.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&s](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
    };
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // checksum
    return s;
}

// A picture that cannot be decoded used to leave its node with no size: a
// broken next button could not be touched and the lesson never ended. Now a
// placeholder of the header's size (or 64 x 64) stands in, logged once; a header
// claiming an absurd size is refused before anything is allocated.
TEST_F(TextureTest, ABrokenPictureGivesAPlaceholderOfItsHeadersSizeLoggedOnce) {
    std::vector<unsigned char> real;
    ASSERT_TRUE(FileSystem::readFile(dir + "/pic one.png", real));
    const struct {
        const char* file;
        std::string bytes;
        Size size;
        const char* reason;  // in the log line
    } cases[] = {
        {"text.png", "not a picture", Size(64, 64), ""},
        {"empty.png", "", Size(64, 64), "empty file"},
        {"truncated.png", std::string(real.begin(), real.begin() + 40), Size(3, 2), ""},
        {"header only.png", pngHeader(120, 45), Size(120, 45), ""},
        {"wrong signature.png", "\x89PNX" + pngHeader(10, 10).substr(5), Size(64, 64), ""},
        {"absurd.png", pngHeader(100000, 100000), Size(64, 64), "too large"},
        {"a gigabyte.png", pngHeader(16000, 16000), Size(64, 64), "too large: 16000x16000"},
        {"wide.png", pngHeader(9000, 2), Size(64, 64), "too large: 9000x2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir + "/" + c.file, std::ios::binary) << c.bytes;
        lines.clear();
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s->texture(), nullptr);
        EXPECT_EQ(s->contentSize(), c.size);
        EXPECT_EQ(s->texture()->opaquePixels(), size_t(c.size.width * c.size.height))
            << "opaque, so it shows";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(std::string("picture cannot be decoded: ") + c.file, 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        Sprite::create(c.file);
        EXPECT_EQ(lines.size(), 1u) << "logged once";
    }
}

// The decoder copies an empty first image-data chunk to a null buffer (caught by
// the sanitizers, found by the fuzzer); such a file is still a whole picture, and
// one that ends inside that chunk is refused in words.
TEST_F(TextureTest, AnEmptyImageDataChunkIsNeverHandedToTheDecoder) {
    std::vector<unsigned char> png;
    ASSERT_TRUE(FileSystem::readFile(dir + "/pic one.png", png));
    const unsigned char empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    std::vector<unsigned char> before = png;
    before.insert(before.begin() + 33, empty, empty + 12);  // after the signature and the header
    Image img;
    std::string error;
    ASSERT_TRUE(Image::decode(before.data(), before.size(), img, &error)) << error;
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);

    std::vector<unsigned char> cut(png.begin(), png.begin() + 33);
    cut.insert(cut.end(), empty, empty + 9);  // the file ends inside the checksum
    EXPECT_FALSE(Image::decode(cut.data(), cut.size(), img, &error));
    EXPECT_FALSE(error.empty());
}

// 16000 x 16000 is a gigabyte of pixels, which the decoder alone would try.
TEST(ImageDecode, RefusesAnAbsurdHeaderWithoutTryingIt) {
    for (uint32_t side : {16000u, 100000u}) {
        std::string bytes = pngHeader(side, side);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        Image img;
        std::string error;
        EXPECT_FALSE(Image::decode(data, bytes.size(), img, &error));
        EXPECT_EQ(error.rfind("too large", 0), 0u) << error;
        int w = 0, h = 0;
        EXPECT_FALSE(Image::headerSize(data, bytes.size(), w, h));
    }
}

// A screen's pictures decode side by side in a batch. What comes out must not
// depend on that: every picture ends with the kept part, atlas place and
// pixels it gets when loaded one at a time, and pictures that cannot be
// decoded give their lines in the order they were asked for, whether the
// batch ends on its own, a picture's pixels are wanted before, or the batch
// leaves them decoding for later (a screen faded to).
TEST_F(TextureTest, PicturesDecodedInABatchEndAsWhenLoadedOneAtATime) {
    std::vector<unsigned char> real;
    ASSERT_TRUE(FileSystem::readFile(dir + "/pic one.png", real));
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        // Pictures of many sizes, each with a clear margin of its own, some
        // too big for a page.
        Image img;
        img.width = 20 + 37 * i;
        img.height = 300 - 19 * i;
        img.rgba.assign(size_t(img.width) * img.height * 4, 0);
        for (int y = i; y < img.height - 2; ++y)
            for (int x = 2 * i; x < img.width - 1; ++x)
                img.rgba[(size_t(y) * img.width + x) * 4 + 3] = static_cast<unsigned char>(x + y);
        files.push_back("batch " + std::to_string(i) + ".png");
        ASSERT_TRUE(img.savePng(dir + "/" + files.back()));
        if (i == 3 || i == 8) {
            files.push_back("broken " + std::to_string(i) + ".png");
            std::ofstream(dir + "/" + files.back(), std::ios::binary)
                << (i == 3 ? pngHeader(50, 60) : std::string(real.begin(), real.begin() + 40));
        }
    }
    struct Seen {
        std::vector<std::string> textures;
        std::vector<std::string> lines;
    };
    auto describe = [&](Seen& seen) {
        std::vector<const Texture*> pages;
        for (const std::string& f : files) {
            Texture* t = TextureCache::instance().find(f);
            ASSERT_NE(t, nullptr) << f;
            const Texture* page = t->page();
            size_t pageIndex = 0;
            if (page) {
                pageIndex = size_t(std::find(pages.begin(), pages.end(), page) - pages.begin());
                if (pageIndex == pages.size()) pages.push_back(page);
            }
            const Image* px = t->pixels();
            ASSERT_NE(px, nullptr) << f;
            seen.textures.push_back(
                f + " " + std::to_string(t->pixelWidth()) + "x" + std::to_string(t->pixelHeight()) +
                " kept " + std::to_string(t->keptX()) + "," + std::to_string(t->keptY()) + " " +
                std::to_string(t->keptWidth()) + "x" + std::to_string(t->keptHeight()) +
                " opaque " + std::to_string(t->opaquePixels()) + " page " +
                (page ? std::to_string(pageIndex) + " at " + std::to_string(t->pageX()) + "," +
                            std::to_string(t->pageY())
                      : "none") +
                " sum " + std::to_string(std::accumulate(px->rgba.begin(), px->rgba.end(), 0ull)));
        }
        seen.lines = lines;
    };
    auto load = [&](int batch, int earlyPixels) {
        TextureCache::instance().removeAll();
        lines.clear();
        std::vector<Size> sizes;
        if (batch == 0) {
            for (const std::string& f : files)
                sizes.push_back(TextureCache::instance().addImage(f)->contentSize());
        } else if (batch == 1) {
            TextureCache::Batch outer;
            {
                TextureCache::Batch inner;
                for (const std::string& f : files)
                    sizes.push_back(TextureCache::instance().addImage(f)->contentSize());
            }
            EXPECT_TRUE(TextureCache::instance().find(files.back())->isLoading())
                << "an inner batch leaves the finishing to the outer one";
            if (earlyPixels >= 0)
                TextureCache::instance().find(files[size_t(earlyPixels)])->pixels();
        } else {
            // A screen built to be faded to: its pictures go on decoding after
            // its batch, until something needs one, a picture is asked for
            // outside a batch (it must come after them) or they are finished.
            {
                TextureCache::Later meanwhile(true);
                TextureCache::Batch pictures;
                for (const std::string& f : files)
                    sizes.push_back(TextureCache::instance().addImage(f)->contentSize());
            }
            EXPECT_TRUE(TextureCache::instance().find(files.back())->isLoading())
                << "the batch left its pictures decoding";
            if (earlyPixels >= 0)
                TextureCache::instance().find(files[size_t(earlyPixels)])->pixels();
            if (batch == 2) TextureCache::instance().finishLoads(nullptr);
            if (batch == 3) TextureCache::instance().addImage("pic one.png");
            EXPECT_FALSE(TextureCache::instance().find(files.back())->isLoading());
        }
        for (size_t i = 0; i < files.size(); ++i) {
            Texture* t = TextureCache::instance().find(files[i]);
            EXPECT_EQ(sizes[i], t->contentSize()) << files[i] << ": the size holds at once";
        }
    };
    Seen alone;
    load(0, -1);
    describe(alone);
    ASSERT_EQ(alone.lines.size(), 2u);
    for (int batch : {1, 2, 3}) {
        for (int early : {-1, 0, 5, int(files.size()) - 1}) {
            SCOPED_TRACE(std::to_string(batch) + " " + std::to_string(early));
            Seen batched;
            load(batch, early);
            describe(batched);
            EXPECT_EQ(batched.textures, alone.textures);
            EXPECT_EQ(batched.lines, alone.lines);
        }
    }
    TextureCache::instance().removeAll();
}

}  // namespace
