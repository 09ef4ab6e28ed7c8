// The pack's PNG writer and palettes: what is written decodes (with libpng, as
// the tests read the pack) to exactly the pixels given, at every palette depth,
// row width and deflate, with see-through entries in any order.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "png_encode.h"
#include "quantise.h"

namespace {

struct Decoded {
    int w = 0, h = 0, depth = 0, colourType = -1;
    std::vector<uint8_t> rgba;
};

Decoded decode(const std::vector<uint8_t>& file) {
    Decoded d;
    if (file.size() > 25) {
        d.depth = file[24];
        d.colourType = file[25];
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, file.data(), file.size())) return d;
    img.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, d.rgba.data(), 0, nullptr)) d.rgba.clear();
    d.w = int(img.width);
    d.h = int(img.height);
    return d;
}

// A palette of n colours, every third one see-through in some measure, used
// in a pattern that shows a packing or filtering slip on any row.
ag::Paletted patterned(int n, int w, int h) {
    ag::Paletted p;
    for (int i = 0; i < n; ++i)
        p.palette.push_back({uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * 11),
                             uint8_t(i % 3 == 1 ? (i * 53) % 255 : 255)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.indices.push_back(uint8_t((x * 7 + y * y + x * y) % n));
    return p;
}

TEST(PngStore, PalettesOfEveryDepthDecodeExactly) {
    struct Case {
        int colours, w, h, depth;
    };
    const Case cases[] = {{1, 9, 3, 1},   {2, 13, 5, 1}, {3, 7, 4, 2},     {4, 1, 9, 2},
                          {16, 11, 6, 4}, {17, 5, 5, 8}, {200, 31, 17, 8}, {256, 64, 40, 8}};
    for (const Case& c : cases)
        for (ag::Deflate deflate : {ag::Deflate::Quick, ag::Deflate::Thorough}) {
            ag::Paletted p = patterned(c.colours, c.w, c.h);
            Decoded d = decode(ag::encodePalette(p.indices, p.palette, c.w, c.h, deflate));
            EXPECT_EQ(d.colourType, 3) << c.colours << " colours";
            EXPECT_EQ(d.depth, c.depth) << c.colours << " colours";
            EXPECT_TRUE(d.w == c.w && d.h == c.h) << c.colours << " colours";
            EXPECT_EQ(d.rgba, p.rgba()) << c.colours << " colours, " << c.w << " wide";
        }
}

TEST(PngStore, TruecolourKeepsAlphaOnlyWhenItIsUsed) {
    const int w = 23, h = 11;
    std::vector<uint8_t> opaque, clear;
    for (int i = 0; i < w * h; ++i) {
        uint8_t v[4] = {uint8_t(i * 3), uint8_t(i * 5 + 1), uint8_t(i ^ 0x5A), 255};
        opaque.insert(opaque.end(), v, v + 4);
        v[3] = uint8_t(i * 7);
        clear.insert(clear.end(), v, v + 4);
    }
    Decoded o = decode(ag::encodeTruecolour(opaque, w, h, ag::Deflate::Quick));
    EXPECT_EQ(o.colourType, 2) << "opaque: RGB";
    EXPECT_EQ(o.rgba, opaque);
    Decoded c = decode(ag::encodeTruecolour(clear, w, h, ag::Deflate::Thorough));
    EXPECT_EQ(c.colourType, 6);
    EXPECT_EQ(c.rgba, clear);
}

TEST(PngStore, ExactPaletteOnlyUpToTwoHundredFiftySixColours) {
    const int w = 16, h = 17;
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        int c = i % 256;  // 256 colours, the first pixel's colour again at the end
        rgba.insert(rgba.end(), {uint8_t(c), uint8_t(c / 2), 7, uint8_t(255 - c)});
    }
    std::optional<ag::Paletted> p = ag::exactPalette(rgba, w, h);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->palette.size(), 256u);
    EXPECT_EQ(p->rgba(), rgba);
    rgba[0] = 1;  // a 257th colour
    EXPECT_FALSE(ag::exactPalette(rgba, w, h));
}

TEST(PngStore, AnIndexPastThePaletteIsRefused) {
    ag::Paletted p = patterned(4, 4, 4);
    p.indices[5] = 4;
    EXPECT_THROW(ag::encodePalette(p.indices, p.palette, 4, 4, ag::Deflate::Quick), std::exception);
    EXPECT_THROW(ag::encodePalette(p.indices, {}, 4, 4, ag::Deflate::Quick), std::exception);
}

}  // namespace
