// Render textures: saved pictures, the colour write mask, the masking layer's
// two blend pairs, nesting, drawing a node with its own transform, and failing
// safely without a real renderer.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

const RGBA kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};
const RGBA kGrey{100, 100, 100, 255}, kBlack{0, 0, 0, 255};
// Source × 0 + destination × (1 − source alpha): the mask's own colour adds nothing, and its alpha
// only scales down what is stored.
const BlendFunc kStamp{blend::ZERO, blend::ONE_MINUS_SRC_ALPHA};
// Source × (1 − source alpha) + destination × source alpha, the reverse of normal drawing: a layer
// pixel with alpha 255 shows what lies below, one with alpha 0 shows its own colour.
const BlendFunc kReveal{blend::ONE_MINUS_SRC_ALPHA, blend::SRC_ALPHA};

// MaskLayer's stamping: alpha-only write mask around the mask's full draw.
void stamp(RenderTexture* rt, Sprite* mask) {
    Renderer* r = Director::instance().renderer();
    mask->setBlendFunc(kStamp);
    // A plain begin, not beginWithClear: the picture drawn earlier must still be there to be
    // stamped.
    rt->begin();
    // Without the write mask kStamp would scale the colour down too, and a fully stamped pixel
    // would turn black instead of keeping the colour that the reveal pair shows later.
    r->setColorMask(false, false, false, true);
    rt->drawNode(mask);
    // The write mask is set on the renderer, not on the texture; left at alpha only, later draws
    // would change no colour.
    r->setColorMask(true, true, true, true);
    rt->end();
}

// The file is decoded again and compared with the function that made the picture, row 0 at the top
// in both. Saved upside down, it would have red at the bottom-left and blue at the top-right, and
// the first pixel would already fail.
TEST_F(RenderTest, ASavedRenderTextureIsUprightAndKeepsItsAlpha) {
    // Top-left quadrant opaque red, bottom-right quadrant half-transparent blue.
    auto at = [](int x, int y) {
        if (x < 8 && y < 8) return kRed;
        if (x >= 8 && y >= 8) return RGBA{0, 0, 255, 128};
        return kClear;
    };
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(spriteAt(picture(16, 16, at), 0, 0));
    rt->end();
    const std::string path = tempPath("rt.png");
    ASSERT_TRUE(rt->saveToFile(path));

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(FileSystem::readFile(path, bytes));
    Image png;
    std::string error;
    ASSERT_TRUE(Image::decode(bytes.data(), bytes.size(), png, &error)) << error;
    ASSERT_EQ(png.width, 16);
    ASSERT_EQ(png.height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_TRUE(near(pixel(png, x, y), at(x, y))) << "at " << x << ", " << y;
    // A half-transparent corner stays half transparent, in its own colour.
    EXPECT_TRUE(near(pixel(png, 15, 15), RGBA{0, 0, 255, 128}));

    // Shown through its sprite, it is upright on the screen too.
    rt->setPosition(8, 8);
    Node* root = Node::create();
    root->addChild(spriteAt(solid(kScreenW, kScreenH, kGrey), 0, 0), 0);
    root->addChild(rt, 1);
    drawFrame(root);
    Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 2, 13), kRed));                    // top-left of the picture
    // Blue is 255 × 128/255 + 100 × 127/255, about 178; red and green keep only the grey's share,
    // 100 × 127/255, about 50.
    EXPECT_TRUE(near(pixelAtPoint(img, 13, 2), RGBA{50, 50, 178, 255}));  // blue at half over grey
    // The bottom-left quadrant is clear in the picture, so the grey shows through unchanged.
    EXPECT_TRUE(near(pixelAtPoint(img, 2, 2), kGrey));
}

// A read-back split over frames: bands of rows from the bottom, turned upright,
// are the whole read, byte for byte; rows beyond the target are refused.
TEST_F(RenderTest, RowsReadInBandsAreTheWholeReadBack) {
    // Red differs in each column and green in each row, so a band written to the wrong place
    // cannot match.
    auto at = [](int x, int y) {
        return RGBA{static_cast<unsigned char>(x * 13), static_cast<unsigned char>(y * 11), 90,
                    static_cast<unsigned char>(40 + x * 7 + y)};
    };
    RenderTexture* rt = RenderTexture::create(16, 12);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(spriteAt(picture(16, 12, at), 0, 0));
    rt->end();
    Image whole;
    ASSERT_TRUE(rt->readPixelsPremultiplied(whole));
    // One row at a time, a band that does not divide 12 (reads of 5, 5 and 2), and the full height
    // in one read.
    for (int band : {1, 5, 12}) {
        SCOPED_TRACE(band);
        Image banded;
        banded.width = 16;
        banded.height = 12;
        banded.rgba.assign(size_t(16) * 12 * 4, 7);
        // Row 0 is the target's bottom row. The min cuts the last band to the rows that remain:
        // with bands of 5, the read at row 10 asks for 2, since a request past the top is refused.
        for (int row = 0; row < 12; row += band)
            ASSERT_TRUE(rt->readRowsStored(row, std::min(band, 12 - row),
                                           &banded.rgba[size_t(row) * 16 * 4]));
        // The bands were stored bottom row first, while the whole read has its top row first.
        banded.flipRows();
        EXPECT_TRUE(banded.rgba == whole.rgba);
    }
    // Room for two rows, the largest request made below.
    unsigned char spare[16 * 4 * 2];
    // This asks for rows 11 and 12, but 11 is the last row.
    EXPECT_FALSE(rt->readRowsStored(11, 2, spare));
    EXPECT_FALSE(rt->readRowsStored(-1, 1, spare));
}

TEST_F(RenderTest, AnAlphaOnlyWriteMaskChangesAlphaAndNeverColour) {
    struct Case {
        const char* name;
        float clear[4];
        BlendFunc blend;
        int expectAlpha;
    } cases[] = {
        // Stamping scales the destination alpha: 255 × (1 − 100/255).
        {"stamp on opaque", {0.2f, 0.4f, 0.6f, 1.0f}, kStamp, 155},
        // Normal drawing adds coverage to a transparent picture.
        {"normal on transparent", {0.2f, 0.4f, 0.6f, 0.0f}, BlendFunc::normal(), 100},
    };
    for (const Case& c : cases) {
        RenderTexture* rt = RenderTexture::create(8, 8);
        rt->beginWithClear(c.clear[0], c.clear[1], c.clear[2], c.clear[3]);
        rt->end();
        Sprite* s = spriteAt(solid(4, 8, RGBA{0, 255, 0, 100}), 0, 0);  // the left half
        s->setBlendFunc(c.blend);
        rt->begin();
        gl().setColorMask(false, false, false, true);
        rt->drawNode(s);
        gl().setColorMask(true, true, true, true);
        rt->end();
        // The stored bytes are compared, because the colour under a zero alpha is part of what is
        // checked.
        Image raw;
        ASSERT_TRUE(gl().readTargetRaw(rt->texture(), raw));
        const int clearAlpha = int(c.clear[3] * 255);
        // The clear of 0.2, 0.4, 0.6 is 51, 102, 153 in bytes and must survive the green draw. In
        // the second case the alpha is 100, not 100 × 100/255 = 39: normal drawing adds the source
        // alpha whole and does not weigh it by itself.
        EXPECT_TRUE(near(pixel(raw, 1, 4), RGBA{51, 102, 153, c.expectAlpha})) << c.name;
        // x = 6 is to the right of the sprite, which is 4 wide, so the clear is untouched there,
        // alpha included.
        EXPECT_TRUE(near(pixel(raw, 6, 4), RGBA{51, 102, 153, clearAlpha})) << c.name;

        // With the mask back on all four, the same draw changes colour.
        s->setBlendFunc({blend::ONE, blend::ZERO});
        // Drawn after end, so in a pass that drawNode opens for itself.
        rt->drawNode(s);
        ASSERT_TRUE(gl().readTargetRaw(rt->texture(), raw));
        // The alpha that was read is put into the expected value, so only the colour is compared.
        RGBA after = pixel(raw, 1, 4);
        EXPECT_TRUE(near(after, RGBA{0, 255, 0, after.a})) << c.name;
    }
}

TEST_F(RenderTest, StampingWipesAlphaUnderTheMaskAndKeepsColour) {
    // The picture: four coloured quadrants, opaque.
    auto colour = [](int x, int y) {
        return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : RGBA{200, 150, 50, 255});
    };
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(spriteAt(picture(16, 16, colour), 0, 0));
    rt->end();
    // The mask, in a colour of its own: left half opaque, top-right half
    // transparent, bottom-right fully transparent.
    Sprite* mask = spriteAt(picture(16, 16,
                                    [](int x, int y) {
                                        int a = x < 8 ? 255 : y < 8 ? 128 : 0;
                                        return RGBA{255, 0, 255, a};
                                    }),
                            0, 0);
    stamp(rt, mask);
    Image raw;
    ASSERT_TRUE(gl().readTargetRaw(rt->texture(), raw));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            RGBA c = colour(x, y);
            // Left 255 × (1 − 255/255) = 0, top right 255 × (1 − 128/255) = 127, bottom right 255
            // × 1 = 255. The colour expected is the picture's, with none of the mask's magenta.
            c.a = x < 8 ? 0 : y < 8 ? 127 : 255;
            ASSERT_TRUE(near(pixel(raw, x, y), c)) << "at " << x << ", " << y;
        }
    // Stamps accumulate: the half-transparent part halves again.
    stamp(rt, mask);
    ASSERT_TRUE(gl().readTargetRaw(rt->texture(), raw));
    // 127 × (1 − 128/255) is about 63.
    EXPECT_TRUE(near(pixel(raw, 12, 4), RGBA{0, 255, 0, 63}));
    // A mask alpha of 0 multiplies by one, so this part stays opaque however often it is stamped.
    EXPECT_TRUE(near(pixel(raw, 12, 12), RGBA{200, 150, 50, 255}));
}

// A screen-sized layer: the left half holds the picture (top red, bottom green),
// the right half was never drawn; a 16 × 16 stamp wiped the top-left corner.
RenderTexture* maskedLayer(int w, int h, const std::function<Texture*(int, int, RGBA)>& solid) {
    RenderTexture* rt = RenderTexture::create(w, h);
    rt->beginWithClear(0, 0, 0, 0);
    // One parent holds both halves, so a single drawNode draws them in place.
    Node* object = Node::create();
    Sprite* top = Sprite::createWithTexture(solid(w / 2, h / 2, kRed));
    top->setAnchorPoint(Vec2(0, 0));
    // Points run upwards, so the red half starts at h / 2 and the green one at 0.
    top->setPosition(0, float(h / 2));
    Sprite* bottom = Sprite::createWithTexture(solid(w / 2, h / 2, kGreen));
    bottom->setAnchorPoint(Vec2(0, 0));
    object->addChild(top);
    object->addChild(bottom);
    rt->drawNode(object);
    rt->end();
    Sprite* mask = Sprite::createWithTexture(solid(16, 16, RGBA{255, 255, 255, 255}));
    mask->setAnchorPoint(Vec2(0, 0));
    // With its lower edge at h − 16 the stamp covers the top-left corner: on a 64 × 64 layer, x
    // 0..16 and y 48..64.
    mask->setPosition(0, float(h - 16));
    stamp(rt, mask);
    // The layer is centred on its position, so this lays it exactly over a screen of its own size.
    rt->setPosition(w * 0.5f, h * 0.5f);
    return rt;
}

TEST_F(RenderTest, TheRevealPairShowsBelowWhereOpaqueAndThePictureWhereStamped) {
    RenderTexture* rt = maskedLayer(kScreenW, kScreenH, solid);
    // The screen gets picture × (1 − a) + grey × a. The stamped corner has a = 0 and gives red;
    // the rest of the left half has a = 1 and gives grey. The right half was cleared to black with
    // a = 0, so it gives black and not the grey below.
    rt->sprite()->setBlendFunc(kReveal);
    Node* root = Node::create();
    root->addChild(spriteAt(solid(kScreenW, kScreenH, kGrey), 0, 0), 0);
    root->addChild(rt, 1);
    drawFrame(root);
    Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 4, 60), kRed));    // stamped: the picture's colour
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 60), kGrey));  // opaque: what lies below
    EXPECT_TRUE(near(pixelAtPoint(img, 4, 10), kGrey));
    EXPECT_TRUE(near(pixelAtPoint(img, 50, 50), kBlack));  // cleared and never drawn: black
    EXPECT_TRUE(near(pixelAtPoint(img, 50, 10), kBlack));
}

// The stamp misses the picture, so the layer keeps alpha 255 all over and the reveal pair gives
// 250 × 0 + below × 1 for red. The frame must therefore match the one drawn without the layer.
TEST_F(RenderTest, TheRevealPairWithTheMaskOffTheObjectLeavesTheScreenAsItWas) {
    Texture* below = picture(kScreenW, kScreenH, [](int x, int y) {
        return RGBA{x * 4, y * 4, 90, 255};
    });
    Node* plain = Node::create();
    plain->addChild(spriteAt(below, 0, 0));
    drawFrame(plain);
    Image without = shot();

    RenderTexture* rt = RenderTexture::create(kScreenW, kScreenH);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(spriteAt(solid(kScreenW, kScreenH, RGBA{250, 20, 120, 255}), 0, 0));
    rt->end();
    stamp(rt, spriteAt(solid(16, 16, RGBA{255, 255, 255, 255}), 200, 200));  // off the picture
    rt->sprite()->setBlendFunc(kReveal);
    rt->setPosition(kScreenW * 0.5f, kScreenH * 0.5f);
    Node* root = Node::create();
    root->addChild(spriteAt(below, 0, 0), 0);
    root->addChild(rt, 1);
    drawFrame(root);
    Image with = shot();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            ASSERT_TRUE(near(pixel(with, x, y), pixel(without, x, y), 1))
                << "at " << x << ", " << y;
}

// The same layer as in the reveal test with the opposite result: picture × a + grey × (1 − a). The
// stamped corner and the undrawn half both have a = 0 and show grey; the black stored in the
// undrawn half has no effect here.
TEST_F(RenderTest, ThePlainPairCutsHolesWhereStamped) {
    RenderTexture* rt = maskedLayer(kScreenW, kScreenH, solid);
    rt->sprite()->setBlendFunc(BlendFunc::normal());
    Node* root = Node::create();
    root->addChild(spriteAt(solid(kScreenW, kScreenH, kGrey), 0, 0), 0);
    root->addChild(rt, 1);
    drawFrame(root);
    Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 4, 60), kGrey));  // a hole
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 60), kRed));  // the picture where its alpha remains
    EXPECT_TRUE(near(pixelAtPoint(img, 4, 10), kGreen));
    EXPECT_TRUE(near(pixelAtPoint(img, 50, 50), kGrey));  // never drawn: transparent
}

// The inner pass opens and closes while the outer one is still open. Its end must bring back the
// outer target and the outer 16 × 16 projection, or the drawNode after it would land in the wrong
// target or at the wrong scale.
TEST_F(RenderTest, TargetsNestAndRestoreTheOuterPass) {
    RenderTexture* outer = RenderTexture::create(16, 16);
    RenderTexture* inner = RenderTexture::create(8, 8);
    outer->beginWithClear(0, 0, 0, 0);
    outer->drawNode(spriteAt(solid(4, 4, kRed), 0, 0));
    inner->beginWithClear(0, 0, 1, 1);
    inner->drawNode(spriteAt(solid(4, 4, kGreen), 0, 0));
    inner->end();
    inner->setPosition(12, 12);  // centred: covers (8..16, 8..16)
    outer->drawNode(inner);
    outer->end();

    Image img;
    ASSERT_TRUE(outer->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 1, 14), kRed));   // bottom-left
    // Row 6 of 16 is 9 points above the bottom, so this is (9, 9) in the outer texture and (1, 1)
    // in the inner one, inside its green square.
    EXPECT_TRUE(near(pixel(img, 9, 6), kGreen));  // the inner picture's bottom-left
    EXPECT_TRUE(near(pixel(img, 14, 1), kBlue));  // the inner picture's top-right
    EXPECT_TRUE(near(pixel(img, 1, 1), kClear));
    // Being drawn into the outer texture leaves the inner one's own contents as they were. Its
    // rows count from the top of 8, so row 6 is one point above the bottom.
    ASSERT_TRUE(inner->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 1, 6), kGreen));
    EXPECT_TRUE(near(pixel(img, 6, 1), kBlue));

    // The screen's projection is back: a 64 × 64 design space.
    drawFrame(spriteAt(solid(8, 8, kRed), 48, 48));
    Image screen = shot();
    // The square covers 48..56 both ways; under a 16 × 16 projection left over from the outer
    // texture it would be off the screen.
    EXPECT_TRUE(near(pixelAtPoint(screen, 50, 50), kRed));
    EXPECT_TRUE(near(pixelAtPoint(screen, 40, 40), kBlack));
}

TEST_F(RenderTest, DrawNodeUsesTheNodesOwnTransformWhateverItsParents) {
    Node* parent = Node::create();
    // With the parent applied, the child would sit at 100 + 2 × 3 = 106, far outside the 16 × 16
    // target, and the picture would stay clear.
    parent->setPosition(100, 100);
    parent->setScale(3);
    Sprite* child = spriteAt(solid(4, 4, kRed), 2, 2);
    parent->addChild(child);
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(child);
    rt->end();
    Image img;
    ASSERT_TRUE(rt->readPixels(img));
    // Rows from the top: points y 2..6 are rows 10..13.
    EXPECT_TRUE(near(pixel(img, 2, 13), kRed));
    EXPECT_TRUE(near(pixel(img, 5, 10), kRed));
    // The three clear samples lie one pixel outside the square: left of it, right of it and above
    // it.
    EXPECT_TRUE(near(pixel(img, 1, 13), kClear));
    EXPECT_TRUE(near(pixel(img, 6, 10), kClear));
    EXPECT_TRUE(near(pixel(img, 2, 9), kClear));
}

TEST_F(RenderTest, DrawNodeOutsideBeginOpensItsOwnPass) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->drawNode(spriteAt(solid(8, 8, kGreen), 0, 0));
    Image img;
    ASSERT_TRUE(rt->readPixels(img));
    EXPECT_TRUE(near(pixel(img, 4, 4), kGreen));
    drawFrame(nullptr);
    EXPECT_TRUE(near(pixelAtPoint(shot(), 4, 4), kBlack));  // the screen got nothing
}

// Needs no graphics context.
TEST(RenderTextureWithoutRenderer, FailsSafelyWithOneLogLine) {
    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    NullRenderer null;
    // Both ways of having no real renderer: a NullRenderer, and no renderer set at all.
    for (Renderer* r : {static_cast<Renderer*>(&null), static_cast<Renderer*>(nullptr)}) {
        // Emptied for each renderer, so the count at the end belongs to this pass alone.
        lines.clear();
        Director::instance().setRenderer(r);
        RenderTexture* rt = RenderTexture::create(8, 8);
        // Creation still succeeds without a real renderer; it is saving and reading back that
        // report failure.
        ASSERT_NE(rt, nullptr);
        rt->beginWithClear(1, 0, 0, 1);
        rt->drawNode(Sprite::create());
        rt->end();
        // The renderer's address gives each of the two passes a file name of its own.
        const std::string path =
            "/tmp/render_texture_null_" + std::to_string(reinterpret_cast<uintptr_t>(r)) + ".png";
        // A file left by an earlier run would make the exists check below fail for the wrong
        // reason.
        std::remove(path.c_str());
        EXPECT_FALSE(rt->saveToFile(path));
        // The second save must fail again without logging again.
        EXPECT_FALSE(rt->saveToFile(path));
        Image img;
        EXPECT_FALSE(rt->readPixels(img));
        EXPECT_FALSE(FileSystem::exists(path));
        // The drawing, both saves and the read-back share one line between them.
        EXPECT_EQ(lines.size(), 1u);
    }
    // A zero width gives null, unlike a missing renderer.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    Director::instance().setRenderer(nullptr);
    Director::instance().reset();
    // The sink holds a reference to the local `lines`, so it must be gone before the test returns.
    setLogSink(nullptr);
}

}  // namespace
}  // namespace rendertest
