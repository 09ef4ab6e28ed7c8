// Batching: consecutive quads sharing texture, blend pair and write mask are one
// draw call.

#include <map>
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

struct BatchCase {
    const char* order;  // one letter a sprite, its texture; '+' an additive sprite of texture A
    int drawCalls;
};

class Batching : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

// Draws one sprite a letter in string order and compares the renderer's own counts. The quad count
// is checked as well, so a low number of calls cannot come from sprites that were dropped.
TEST_P(Batching, DrawCallsFollowTextureChangesInDrawingOrder) {
    const BatchCase& c = GetParam();
    std::map<char, Texture*> textures;
    Node* root = Node::create();
    int n = 0;
    for (const char* p = c.order; *p; ++p, ++n) {
        // An additive sprite uses texture A itself, so between 'A' and '+' the blend pair is the
        // one thing that can end a batch.
        char key = *p == '+' ? 'A' : *p;
        // The map entry starts out null and is filled through this reference, so a letter seen
        // again reuses its texture; a second texture for it would split the batch.
        Texture*& t = textures[key];
        if (!t) t = solid(4, 4, RGBA{key * 3 % 256, 100, 200, 255});
        // Sixteen sprites to a row, 4 points apart, which fills the 64-point width: sprite 17
        // lands at (4, 4). The second division is meant to be an integer one.
        Sprite* s = spriteAt(t, float(n % 16) * 4, float(n / 16) * 4);
        if (*p == '+') s->setBlendFunc(BlendFunc::additive());
        // The index is also the z order, which fixes the drawing order to that of the string.
        root->addChild(s, n);
    }
    drawFrame(root);
    EXPECT_EQ(gl().lastFrameStats().drawCalls, c.drawCalls) << c.order;
    EXPECT_EQ(gl().lastFrameStats().quads, n) << c.order;
}

// Alternating letters cost a call each, as in `ABABABAB` with 8: quads are not regrouped by
// texture, since that would change what covers what.
INSTANTIATE_TEST_SUITE_P(Orders, Batching,
                         ::testing::Values(BatchCase{"A", 1}, BatchCase{"AAAAAAAA", 1},
                                           BatchCase{"AAAABBBB", 2}, BatchCase{"ABABABAB", 8},
                                           BatchCase{"AAAABBBBCCDDEEFFGGHH", 8},
                                           BatchCase{"AAA+AAA", 3}, BatchCase{"AA++AA", 3},
                                           BatchCase{"ABCDEFGHABCDEFGH", 16}));

TEST_F(RenderTest, AWriteMaskChangeEndsTheBatch) {
    Texture* t = solid(4, 4, RGBA{255, 255, 255, 255});
    gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
    // The same quad, texture and blend pair go into all five draws, so just the mask can split
    // them: two quads, then one, then two, which makes three calls.
    Quad q;
    gl().drawQuad(t, q, BlendFunc::normal());
    gl().drawQuad(t, q, BlendFunc::normal());
    gl().setColorMask(false, false, false, true);
    gl().drawQuad(t, q, BlendFunc::normal());
    gl().setColorMask(true, true, true, true);
    gl().drawQuad(t, q, BlendFunc::normal());
    gl().setColorMask(true, true, true, true);  // no change: no new batch
    gl().drawQuad(t, q, BlendFunc::normal());
    gl().endFrame();
    EXPECT_EQ(gl().lastFrameStats().drawCalls, 3);
    EXPECT_EQ(gl().lastFrameStats().quads, 5);
}

TEST_F(RenderTest, ManyQuadsOfOneTextureGoOutInFewCalls) {
    Texture* t = solid(1, 1, RGBA{255, 255, 255, 255});
    // 40000 quads split into 16384, 16384 and 7232, hence three calls. A quad has four corners,
    // and 16384 × 4 = 65536 is as many vertices as a 16-bit index can name.
    std::vector<Quad> quads(40000);
    gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
    gl().drawQuads(t, quads.data(), quads.size(), BlendFunc::additive());
    gl().endFrame();
    // 16-bit indices: at most 16384 quads a call.
    EXPECT_EQ(gl().lastFrameStats().drawCalls, 3);
    EXPECT_EQ(gl().lastFrameStats().quads, 40000);
}

}  // namespace
}  // namespace rendertest
