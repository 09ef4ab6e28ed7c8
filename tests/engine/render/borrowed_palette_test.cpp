// A picture that borrows its pixels from another shows the base's indices in
// its own colours, wherever the cache reads it (at once, in a batch, again
// after its pixels were dropped); a borrower whose base cannot be used is one
// log line and the 64 x 64 placeholder, like any broken picture.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/BorrowedPalette.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using Colour = BorrowedPalette::Colour;

namespace {

// The sides differ so that swapping them shows. They are also the base size each borrower is made
// with, which the loader compares with the real base.
constexpr int kW = 4, kH = 3;

// Appends the high byte first, as PNG stores its numbers: a width of 4 becomes 0, 0, 0, 4.
void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(v >> shift));
}
// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone while the
// checksum covers type and data, so those two are joined in one buffer first. The type must have
// at least four characters.
void chunk(std::vector<unsigned char>& out, const char* type, std::vector<unsigned char> data) {
    put32(out, uint32_t(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// An 8-bit palette PNG of kW x kH whose pixel (x, y) is colour (x + y) % colours.
std::vector<unsigned char> palettePng(const std::vector<Colour>& palette, int w = kW, int h = kH) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    // Bit depth 8 and colour type 3, a palette picture; the zeros are the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, 3, 0, 0, 0});
    chunk(out, "IHDR", header);
    // A PNG palette has no alpha, so each colour is split: three bytes go to PLTE and the fourth
    // to tRNS, at the same index in both.
    std::vector<unsigned char> rgb, alpha;
    for (const Colour& c : palette) {
        rgb.insert(rgb.end(), c.begin(), c.begin() + 3);
        alpha.push_back(c[3]);
    }
    chunk(out, "PLTE", rgb);
    chunk(out, "tRNS", alpha);
    std::vector<unsigned char> raw;
    for (int y = 0; y < h; ++y) {
        // Each row begins with its filter type; 0 means the bytes after it are the plain indices.
        // With three colours, row 1 of a 4-wide picture is 0, 1, 2, 0, 1. The palette must not be
        // empty, as its size is the divisor.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) raw.push_back((unsigned char)((x + y) % palette.size()));
    }
    // The buffer starts at the worst-case size; compress then sets n to the bytes really written,
    // and the resize cuts off the unused tail before it can get into the chunk.
    uLongf n = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(n);
    compress(packed.data(), &n, raw.data(), uLong(raw.size()));
    packed.resize(n);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// Both palettes have three colours, since a borrower whose count differs from its base's is
// refused. Index 0 is 200, 120, 60 in the one and 60, 35, 35 in the other; the last colour is the
// same in both.
const std::vector<Colour> kTwins = {{200, 120, 60, 255}, {240, 180, 100, 255}, {255, 0, 128, 255}};
const std::vector<Colour> kDark = {{60, 35, 35, 255}, {120, 75, 80, 255}, {255, 0, 128, 255}};

// Gives each test a folder of its own holding a base, hair/1.png, and a picture that borrows from
// it, dark/hair/1.png, and collects the log lines for the tests to count.
class BorrowedPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array rather
        // than a pointer to a literal.
        char pattern[] = "/tmp/tressoria-borrow-XXXXXX";
        dir = ::mkdtemp(pattern);
        FileSystem::setAssetRoot(dir);
        setLogSink([this](const std::string& l) { lines.push_back(l); });
        write("hair/1.png", palettePng(kTwins));
        write("dark/hair/1.png", BorrowedPalette::make("hair/1.png", kW, kH, kDark));
    }
    // The sink refers to this fixture, so it is removed before the fixture goes, but after the
    // cache and the director are cleared, so that anything they log still has somewhere to go.
    void TearDown() override {
        TextureCache::instance().removeAll();
        Director::instance().reset();
        setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& rel, const std::vector<unsigned char>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir + "/" + rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test loads it.
        std::ofstream(dir + "/" + rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Every pixel shows the colour its base's index picks in `palette`.
    void expectShows(Texture* t, const std::vector<Colour>& palette) {
        // A failed ASSERT leaves only this helper, not the test that called it. The sizes come
        // first because the indexing below relies on rows of kW pixels.
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->pixelWidth(), kW);
        ASSERT_EQ(t->pixelHeight(), kH);
        const Image* px = t->pixels();
        ASSERT_NE(px, nullptr);
        ASSERT_EQ(px->width, kW);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Pixel (2, 1) has index 3 % 3 = 0, so it shows the palette's first colour; its
                // bytes start at (1 * 4 + 2) * 4 = 24.
                const Colour& want = palette[size_t(x + y) % palette.size()];
                const unsigned char* got = &px->rgba[size_t(y * kW + x) * 4];
                EXPECT_EQ(Colour({got[0], got[1], got[2], got[3]}), want) << x << "," << y;
            }
    }
    std::string dir;
    std::vector<std::string> lines;
};

TEST_F(BorrowedPaletteTest, ShowsItsBasesPixelsInItsOwnColours) {
    // The setting is static, shared by all textures, so it is switched back on at the end of the
    // test.
    Texture::setTrimming(false);
    expectShows(TextureCache::instance().addImage("dark/hair/1.png"), kDark);
    // Loaded after its borrower, the base must still show its own colours.
    expectShows(TextureCache::instance().addImage("hair/1.png"), kTwins);
    // Read again from the files once its pixels are dropped (a surface lost).
    Texture* t = TextureCache::instance().find("dark/hair/1.png");
    t->dropPixels();
    expectShows(t, kDark);
    // With the cache emptied, the batch has to load the picture again instead of finding it.
    TextureCache::instance().removeAll();
    {
        TextureCache::Batch batch;
        Texture* loading = TextureCache::instance().addImage("dark/hair/1.png");
        EXPECT_EQ(loading->pixelWidth(), kW) << "its size at once, from the base";
    }
    expectShows(TextureCache::instance().find("dark/hair/1.png"), kDark);
    Texture::setTrimming(true);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Any viewer opens the file itself: a valid 1 x 1 picture.
TEST_F(BorrowedPaletteTest, IsAValidPictureOfItsOwn) {
    std::vector<unsigned char> bytes = BorrowedPalette::make("hair/1.png", kW, kH, kDark);
    EXPECT_TRUE(BorrowedPalette::borrows(bytes.data(), bytes.size()));
    Image one;
    std::string error;
    // The ordinary decoder does not follow the borrowing, so it sees the small picture the file
    // holds itself.
    ASSERT_TRUE(Image::decode(bytes.data(), bytes.size(), one, &error)) << error;
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.height, 1);
    std::vector<unsigned char> plain = palettePng(kTwins);
    EXPECT_FALSE(BorrowedPalette::borrows(plain.data(), plain.size()));
    // resolve works on the bytes in place, so it gets a copy to compare with the original
    // afterwards.
    std::vector<unsigned char> same = plain;
    EXPECT_TRUE(BorrowedPalette::resolve(same, nullptr, &error));
    EXPECT_EQ(same, plain) << "a picture that borrows nothing is left as it is";
}

TEST_F(BorrowedPaletteTest, ABaseThatCannotBeUsedGivesOneLineAndThePlaceholder) {
    std::vector<unsigned char> rgba;
    // Each of these bases is wrong in one way: rgba.png has the right size but no palette,
    // wide.png is one pixel too wide, four.png has four colours against three, and broken.png
    // stops inside the PNG signature.
    ASSERT_TRUE(encodePng(kW, kH, std::vector<unsigned char>(size_t(kW) * kH * 4, 90), rgba));
    write("rgba.png", rgba);
    write("wide.png", palettePng(kTwins, kW + 1, kH));
    write("four.png", palettePng({{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {0, 0, 0, 0}}));
    write("broken.png", {0x89, 'P', 'N', 'G'});
    std::vector<unsigned char> wrongSum = BorrowedPalette::make("hair/1.png", kW, kH, kDark);
    // The length stays right, so only the checksum can give this copy away; the halved one below
    // fails on its length instead.
    wrongSum[wrongSum.size() - 20] ^= 0xff;  // inside the last chunks
    std::vector<unsigned char> cut = BorrowedPalette::make("hair/1.png", kW, kH, kDark);
    cut.resize(cut.size() / 2);
    // This file exists and would fit, so the refusal rests on the form of the path alone.
    const std::string outside = dir + "/hair/1.png";  // the same file, named from outside
    // A base that borrows is refused outright, so chains are not followed and a picture naming
    // itself cannot loop.
    const struct {
        const char* file;
        std::vector<unsigned char> bytes;
        const char* reason;  // in the log line
    } cases[] = {
        {"missing.png", BorrowedPalette::make("hair/none.png", kW, kH, kDark),
         "its base hair/none.png is missing"},
        {"absolute.png", BorrowedPalette::make(outside, kW, kH, kDark), "not a path inside"},
        {"up.png", BorrowedPalette::make("../x/hair/1.png", kW, kH, kDark), "not a path inside"},
        {"up inside.png", BorrowedPalette::make("dark/../hair/1.png", kW, kH, kDark),
         "not a path inside"},
        {"empty part.png", BorrowedPalette::make("hair//1.png", kW, kH, kDark),
         "not a path inside"},
        {"chain.png", BorrowedPalette::make("dark/hair/1.png", kW, kH, kDark), "borrows in turn"},
        {"itself.png", BorrowedPalette::make("itself.png", kW, kH, kDark), "borrows in turn"},
        {"of rgba.png", BorrowedPalette::make("rgba.png", kW, kH, kDark), "not a palette picture"},
        {"of broken.png", BorrowedPalette::make("broken.png", kW, kH, kDark), "is broken"},
        {"other size.png", BorrowedPalette::make("wide.png", kW, kH, kDark), "is not 4x3"},
        {"more colours.png", BorrowedPalette::make("four.png", kW, kH, kDark),
         "another number of colours"},
        {"wrong checksum.png", wrongSum, "checksum"},
        {"cut short.png", cut, "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // For itself.png this write also creates the base it names.
        write(c.file, c.bytes);
        lines.clear();
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s->texture(), nullptr);
        EXPECT_EQ(s->contentSize(), Size(64, 64));
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(lines[0].rfind(std::string("picture cannot be decoded: ") + c.file, 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("a 64x64 placeholder stands in"), std::string::npos) << lines[0];
        Sprite::create(c.file);
        EXPECT_EQ(lines.size(), 1u) << "logged once";
    }
}

// A base that goes away after the first read: the picture cannot be read again,
// said once, and nothing else breaks.
TEST_F(BorrowedPaletteTest, ABaseGoneBeforeAReadAgainIsSaidOnce) {
    Texture* t = TextureCache::instance().addImage("dark/hair/1.png");
    ASSERT_NE(t, nullptr);
    // Without this the pixels could be answered from memory and the missing base would go
    // unnoticed.
    t->dropPixels();
    std::filesystem::remove(dir + "/hair/1.png");
    EXPECT_EQ(t->pixels(), nullptr);
    // Asked twice: the second failure must return null again without adding a line.
    EXPECT_EQ(t->pixels(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "picture cannot be read again: dark/hair/1.png");
}

}  // namespace
