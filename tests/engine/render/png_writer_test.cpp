// The fast PNG encoder: every picture comes back byte for byte through the
// decoder the game loads pictures with.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"

using engine::Image;

namespace {

// Fills the picture from a seeded recurrence, so each case is the same on every run and a failure
// repeats. With mostlyClear set, only pixels whose top byte is 0..20 keep their noise, about 21 in
// 256; the rest are zero in all four channels.
Image make(int w, int h, uint32_t seed, bool mostlyClear) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    uint32_t s = seed;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        s = s * 1664525u + 1013904223u;
        const bool clear = mostlyClear && (s >> 24) > 20;
        // Alpha is the top byte of s, so the pixels that survive in a mostly clear picture have an
        // alpha of 20 at most.
        for (int c = 0; c < 4; ++c)
            img.rgba[i + c] = clear ? 0 : static_cast<unsigned char>(s >> (8 * c));
    }
    return img;
}

TEST(PngWriter, PicturesComeBackExactlyThroughTheDecoder) {
    struct Case {
        const char* what;
        Image image;
    };
    const Case cases[] = {
        {"one pixel", make(1, 1, 7, false)},
        {"an odd width of noise", make(37, 5, 11, false)},
        {"a snapshot's shape, mostly clear", make(640, 960, 3, true)},
        {"one tall column", make(1, 300, 5, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> png{0xAB};  // appended to, never replaced
        ASSERT_TRUE(engine::encodePng(c.image.width, c.image.height, c.image.rgba, png));
        EXPECT_EQ(png[0], 0xAB);
        Image back;
        std::string error;
        // Byte 0 is the marker, so the PNG itself starts at byte 1.
        ASSERT_TRUE(Image::decode(png.data() + 1, png.size() - 1, back, &error)) << error;
        EXPECT_EQ(back.width, c.image.width);
        EXPECT_EQ(back.height, c.image.height);
        EXPECT_TRUE(back.rgba == c.image.rgba);
    }
}

TEST(PngWriter, RefusesAPictureWithoutItsPixels) {
    std::vector<unsigned char> png;
    Image none;
    EXPECT_FALSE(engine::encodePng(none.width, none.height, none.rgba, png));
    Image shortOfPixels;
    shortOfPixels.width = 4;
    shortOfPixels.height = 4;
    // 4 × 4 pixels need 64 bytes, so 10 are too few.
    shortOfPixels.rgba.resize(10);
    EXPECT_FALSE(
        engine::encodePng(shortOfPixels.width, shortOfPixels.height, shortOfPixels.rgba, png));
    // Both refusals share this vector: a failed call must leave nothing behind in it.
    EXPECT_TRUE(png.empty());
}

}  // namespace
