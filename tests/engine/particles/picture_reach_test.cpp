// How far from a picture's centre a linear filter reads anything: one pixel
// past each pixel that is not clear, but never past the picture's side.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particles/PictureReach.h"

using engine::Image;
using engine::pictureReach;

namespace {

struct Pixel {
    int x, y;
    unsigned char rgba[4];
};

Image picture(int w, int h, const std::vector<Pixel>& set) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    for (const Pixel& p : set)
        for (int c = 0; c < 4; ++c) img.rgba[(size_t(p.y) * w + p.x) * 4 + c] = p.rgba[c];
    return img;
}

TEST(PictureReachTest, ReachIsTheFarthestCornerOfWhatAFilterReads) {
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* what;
        std::vector<Pixel> set;
        float reach;
    };
    const Case cases[] = {
        {"all clear", {}, 0},
        // Pixel (3, 3) of 8 × 8 is read from 2.5 to 4.5: 1.5 from the centre.
        {"one pixel by the centre", {{3, 3, {255, 255, 255, 255}}}, 1.5f * root2},
        {"faint counts", {{3, 3, {0, 0, 0, 1}}}, 1.5f * root2},
        // Colour without alpha still adds under (ONE, ONE).
        {"colour without alpha counts", {{3, 3, {9, 0, 0, 0}}}, 1.5f * root2},
        // A corner pixel reaches the picture's corner, not past it.
        {"a corner", {{0, 0, {255, 0, 0, 255}}}, 4 * root2},
        {"the farthest of two",
         {{4, 4, {255, 0, 0, 255}}, {6, 4, {0, 0, 255, 255}}},
         std::hypot(3.5f, 1.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(pictureReach(picture(8, 8, c.set), 0, 0, 8, 8), c.reach, 1e-5f);
    }
}

TEST(PictureReachTest, AKeptPartIsPlacedInTheWholePicture) {
    // The kept part's top-left pixel is pixel (2, 1) of a 12 × 6 picture: read
    // from 1.5 to 3.5 across, 0.5 to 2.5 down, around the centre (6, 3).
    const Image kept = picture(3, 2, {{0, 0, {255, 255, 255, 255}}});
    EXPECT_NEAR(pictureReach(kept, 2, 1, 12, 6), std::hypot(4.5f, 2.5f), 1e-5f);
}

}  // namespace
