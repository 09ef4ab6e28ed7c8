// Covers: what a later opaque picture hides is left out of the pass (the pure
// cut, then whole frames through the real renderer, equal with and without it).

#include "engine/render/Occlusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/CoreFinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using namespace engine;

// A quad over x0..x1 × y0..y1 whose texture coordinates run 0..1 over it.
Quad rectQuad(float x0, float y0, float x1, float y1, Color4B c = {255, 255, 255, 255}) {
    Quad q;
    const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) q.v[i] = QuadVertex{p[i], uv[i], c};
    return q;
}

Occlusion::Pass passOf(const std::vector<Quad>& quads, std::vector<size_t> runEnds,
                       std::vector<Occlusion::Cover> covers) {
    Occlusion::Pass p;
    for (const Quad& q : quads) p.vertices.insert(p.vertices.end(), q.v, q.v + 4);
    p.runEnds = std::move(runEnds);
    p.covers = std::move(covers);
    return p;
}

float areaOf(const Occlusion::Pass& p, size_t from, size_t to) {
    float a = 0;
    for (size_t q = from; q < to; ++q) {
        const QuadVertex* v = &p.vertices[q * 4];
        a += std::fabs((v[1].pos.x - v[0].pos.x) * (v[2].pos.y - v[0].pos.y) -
                       (v[1].pos.y - v[0].pos.y) * (v[2].pos.x - v[0].pos.x));
    }
    return a;
}

TEST(Occlusion, ACoverCutsTheQuadsBeforeItIntoTheRectanglesAroundIt) {
    // Quad 0 is cut by the cover that comes after it; quad 1, the cover's own
    // draw, is not. (Large, so what the cover hides is worth the pieces.)
    Occlusion::Pass p = passOf({rectQuad(0, 0, 1000, 2000), rectQuad(200, 400, 600, 1200)}, {1, 2},
                               {{Rect(200, 400, 400, 800), 1}});
    Occlusion().cut(p);
    ASSERT_EQ(p.runEnds, (std::vector<size_t>{4, 5}));
    EXPECT_FLOAT_EQ(areaOf(p, 0, 4), 2000000 - 320000);
    for (size_t q = 0; q < 4; ++q) {
        for (int i = 0; i < 4; ++i) {
            const QuadVertex& v = p.vertices[q * 4 + size_t(i)];
            // Every corner keeps the plane's coordinates: u = x / 1000, v = 1 - y / 2000.
            EXPECT_NEAR(v.uv.x, v.pos.x / 1000, 1e-6) << "piece " << q;
            EXPECT_NEAR(v.uv.y, 1 - v.pos.y / 2000, 1e-6) << "piece " << q;
        }
        // Nothing of a piece lies inside the cover.
        const QuadVertex* v = &p.vertices[q * 4];
        const float cx = (v[0].pos.x + v[3].pos.x) / 2, cy = (v[0].pos.y + v[3].pos.y) / 2;
        EXPECT_FALSE(cx > 200 && cx < 600 && cy > 400 && cy < 1200) << "piece " << q;
    }
    EXPECT_EQ(areaOf(p, 4, 5), 320000);
}

struct CutCase {
    const char* what;
    Quad quad;
    Rect cover;
    size_t quadsLeft;
};

Quad turned(float cx, float cy, float r) {
    Quad q = rectQuad(0, 0, 0, 0);
    const Vec2 p[4] = {{cx - r, cy}, {cx, cy - r}, {cx, cy + r}, {cx + r, cy}};
    for (int i = 0; i < 4; ++i) q.v[i].pos = p[i];
    return q;
}

Quad shaded() {
    Quad q = rectQuad(0, 0, 10, 10);
    q.v[3].color = Color4B{0, 0, 0, 255};
    return q;
}

TEST(Occlusion, QuadsThatCannotBeCutExactlyAreLeftOutWholeOrDrawnWhole) {
    const CutCase cases[] = {
        {"wholly inside", rectQuad(1, 1, 4, 4), Rect(0, 0, 10, 10), 0},
        {"apart", rectQuad(20, 20, 30, 30), Rect(0, 0, 10, 10), 1},
        {"turned, inside", turned(5, 5, 2), Rect(0, 0, 10, 10), 0},
        {"turned, partly covered", turned(5, 5, 4), Rect(0, 0, 5, 10), 1},
        {"corners of other colours", shaded(), Rect(0, 0, 5, 10), 1},
        {"a cover reaching over one side", rectQuad(0, 0, 10, 10), Rect(-5, -5, 10, 20), 1},
    };
    for (const CutCase& c : cases) {
        Occlusion::Pass p = passOf({c.quad}, {1}, {{c.cover, 1}});
        Occlusion().cut(p);
        EXPECT_EQ(p.runEnds[0], c.quadsLeft) << c.what;
    }
}

TEST(Occlusion, ACoverHidesOnlyWhatCameBeforeIt) {
    // Runs: [q0], [q1 q2]; the cover comes between q1 and q2 and hides q0 and q1.
    Occlusion::Pass p = passOf({rectQuad(0, 0, 4, 4), rectQuad(0, 0, 4, 4), rectQuad(0, 0, 4, 4)},
                               {1, 3}, {{Rect(0, 0, 8, 8), 2}});
    Occlusion().cut(p);
    EXPECT_EQ(p.runEnds, (std::vector<size_t>{0, 1}));
}

TEST(Occlusion, AQuadIsCutOnlyWhereWhatACoverHidesIsWorthThePieces) {
    // A background under a round shape: its widest part first, as a picture's
    // cores come, then the stacked bands of its rounded top, one above the
    // other, each cutting two more pieces off the background. Wide bands hide more than those cost;
    // slivers and narrow bands do not.
    struct Case {
        const char* what;
        float bandWidth;
        bool allCut;
    };
    const Case cases[] = {
        {"wide bands", 300, true},
        {"slivers", 4, false},
        {"narrow bands", 40, false},
    };
    for (const Case& c : cases) {
        std::vector<Occlusion::Cover> covers{{Rect(120, 500, 400, 200), 1}};
        float hidden = 400 * 200;
        for (int i = 0; i < 40; ++i) {
            const float x0 = 320 - c.bandWidth / 2 + float(i % 3);  // ragged, as a shape's rim
            covers.push_back({Rect(x0, 490 - 10 * float(i), c.bandWidth, 10), 1});
            hidden += c.bandWidth * 10;
        }
        Occlusion::Pass p =
            passOf({rectQuad(0, 0, 640, 960), rectQuad(0, 0, 1, 1)}, {1, 2}, covers);
        Occlusion().cut(p);
        const float drawn = areaOf(p, 0, p.runEnds[0]);
        EXPECT_EQ(drawn == 640 * 960 - hidden, c.allCut)
            << c.what << ": " << p.runEnds[0] << " pieces, " << drawn << " points drawn";
        // The widest part is worth its pieces whatever the bands.
        EXPECT_LE(drawn, 640 * 960 - 400 * 200) << c.what;
        EXPECT_LE(p.runEnds[0], 256u) << c.what;
    }
}

TEST(Occlusion, ACoverIsPulledInToWholeBlocksOfPixelsButAtThePassSides) {
    struct Case {
        const char* what;
        Rect cover;
        bool clipped;
        float scale;  // pixels a point
        bool left;
        Rect hidden;
    };
    const Rect clip(10, 10, 40, 40);
    const Case cases[] = {
        {"on blocks", Rect(8, 4, 16, 20), false, 1, true, Rect(8, 4, 16, 20)},
        {"between blocks", Rect(5.5f, 3, 14, 10.2f), false, 1, true, Rect(8, 4, 8, 8)},
        {"two pixels a point", Rect(5, 3, 14, 10), false, 2, true, Rect(6, 4, 12, 8)},
        // The pass is 642 × 481 points: its sides are not on blocks.
        {"over the pass's sides", Rect(-3, -3, 700, 500), false, 1, true, Rect(0, 0, 642, 481)},
        {"inside the clip", Rect(0, 0, 100, 100), true, 1, true, Rect(12, 12, 36, 36)},
        {"narrower than a block", Rect(5, 5, 3, 40), false, 1, false, Rect()},
    };
    const Rect pass(0, 0, 642, 481);
    for (const Case& c : cases) {
        Rect got;
        ASSERT_EQ(
            Occlusion::snap(c.cover, c.clipped ? &clip : nullptr, pass, c.scale, c.scale, got),
            c.left)
            << c.what;
        if (c.left) EXPECT_EQ(got, c.hidden) << c.what;
    }
}

TEST(Occlusion, CoversOfOneDrawGrowOverANeighbourThatSpansTheSideTheyShare) {
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        std::vector<Rect> joined;
    };
    const Case cases[] = {
        {"a narrow band on a wide one grows down through it",
         {Rect(20, 50, 20, 30), Rect(0, 10, 100, 40)},
         {Rect(20, 10, 20, 70), Rect(0, 10, 100, 40)}},
        {"a narrow band under a wide one grows up through it",
         {Rect(0, 50, 100, 30), Rect(20, 10, 20, 40)},
         {Rect(0, 50, 100, 30), Rect(20, 10, 20, 70)}},
        {"side by side, the shorter grows across",
         {Rect(0, 0, 30, 100), Rect(30, 40, 50, 20)},
         {Rect(0, 0, 30, 100), Rect(0, 40, 80, 20)}},
        {"three stacked: the narrowest grows through both",
         {Rect(40, 60, 10, 20), Rect(30, 30, 30, 30), Rect(0, 0, 100, 30)},
         {Rect(40, 0, 10, 80), Rect(30, 0, 30, 60), Rect(0, 0, 100, 30)}},
        {"sides that meet up to rounding",
         {Rect(20, 50.00001f, 20, 30), Rect(0, 10, 100, 40)},
         {Rect(20, 10, 20, 70.00001f), Rect(0, 10, 100, 40)}},
        {"a gap between them: apart", {Rect(20, 51, 20, 30), Rect(0, 10, 100, 40)}, {}},
        {"shifted, neither spans the other", {Rect(0, 50, 60, 30), Rect(40, 10, 60, 40)}, {}},
        {"overlapping, not touching", {Rect(20, 40, 20, 30), Rect(0, 10, 100, 40)}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Rect> got = c.covers;
        Occlusion::joinTouching(got);
        const std::vector<Rect>& want = c.joined.empty() ? c.covers : c.joined;
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].minX(), want[i].minX(), 1e-3) << c.what << ", cover " << i;
            EXPECT_NEAR(got[i].minY(), want[i].minY(), 1e-3) << c.what << ", cover " << i;
            EXPECT_NEAR(got[i].maxX(), want[i].maxX(), 1e-3) << c.what << ", cover " << i;
            EXPECT_NEAR(got[i].maxY(), want[i].maxY(), 1e-3) << c.what << ", cover " << i;
        }
    }
}

TEST(Occlusion, AClearIsHiddenOnlyByACoverOfTheFirstDrawOverAllOfIt) {
    struct Case {
        const char* what;
        Rect cover;
        size_t before;
        bool hides;
    };
    const Case cases[] = {
        {"the first draw over all of it", Rect(0, 0, 64, 64), 0, true},
        {"the first draw over more", Rect(-4, -4, 80, 80), 0, true},
        {"the first draw over a part", Rect(0, 0, 64, 63), 0, false},
        {"a later draw over all of it", Rect(0, 0, 64, 64), 1, false},
    };
    for (const Case& c : cases) {
        Occlusion::Pass p =
            passOf({rectQuad(0, 0, 8, 8), rectQuad(0, 0, 64, 64)}, {1, 2}, {{c.cover, c.before}});
        EXPECT_EQ(Occlusion::hidesFromStart(p, Rect(0, 0, 64, 64)), c.hides) << c.what;
    }
}

// --- bands of a picture's opaque runs ------------------------------------------------------------

using Runs = std::vector<std::vector<CoreFinder::Run>>;

// `rows` rows of the run [x0, x1) each, appended to `runs`.
void addRows(Runs& runs, int rows, std::vector<CoreFinder::Run> each) {
    for (int i = 0; i < rows; ++i) runs.push_back(each);
}

TEST(CoreBands, EachChainOfRunsIsCutWhereThatLeavesOutLeast) {
    struct Case {
        const char* what;
        Runs rows;
        long penalty;
        std::vector<CoverBox> bands;
    };
    Runs tall, steps, twoShapes, growing;
    addRows(tall, 400, {{0, 50}});
    addRows(steps, 20, {{10, 40}});
    addRows(steps, 20, {{0, 50}});
    addRows(steps, 20, {{10, 40}});
    addRows(twoShapes, 40, {{0, 30}, {60, 100}});
    addRows(growing, 30, {{40, 60}});
    addRows(growing, 2, {{0, 100}});
    const Case cases[] = {
        // However tall: the look-back's limit splits nothing.
        {"a tall rectangle", tall, 1024, {{0, 0, 50, 400}}},
        {"a wide middle, cheap bands",
         steps,
         100,
         {{10, 0, 30, 20}, {0, 20, 50, 20}, {10, 40, 30, 20}}},
        // Leaving out 2 × 20 × 20 points costs less than two more bands.
        {"a wide middle, dear bands", steps, 1000, {{10, 0, 30, 60}}},
        {"two shapes side by side", twoShapes, 1024, {{0, 0, 30, 40}, {60, 0, 40, 40}}},
        // Two wide rows alone hold too little to be a band of their own: left out.
        {"a few wide rows", growing, 100, {{40, 0, 20, 32}}},
    };
    for (const Case& c : cases) {
        const std::vector<CoverBox> got = CoreFinder::bands(c.rows, c.penalty, 400);
        ASSERT_EQ(got.size(), c.bands.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.bands[i].x) << c.what << ", band " << i;
            EXPECT_EQ(got[i].y, c.bands[i].y) << c.what << ", band " << i;
            EXPECT_EQ(got[i].w, c.bands[i].w) << c.what << ", band " << i;
            EXPECT_EQ(got[i].h, c.bands[i].h) << c.what << ", band " << i;
        }
    }
}

// --- opaque rectangles of pictures -----------------------------------------------------------

struct CoreCase {
    const char* what;
    int w, h;
    bool (*opaque)(int x, int y);  // full alpha there, half elsewhere
    int cores;
    long largest;  // pixels the first holds at least (blocks cut at its rim are lost)
};

TEST(OpaqueCores, AFilterAnywhereInsideReadsOnlyFullAlpha) {
    const CoreCase cases[] = {
        {"solid: all of it, rim and all", 64, 48, [](int, int) { return true; }, 1, 64 * 48},
        {"a frame too thin to cover", 64, 64,
         [](int x, int y) { return x < 4 || y < 4 || x >= 60 || y >= 60; }, 0, 0},
        // An L: two bands, the rows of the foot (the larger) first, then the
        // bar's rows above them; nothing of it is left out but its rim.
        {"an L of two bars", 200, 200,
         [](int x, int y) {
             return (x >= 20 && x < 100 && y >= 10 && y < 190) ||
                    (y >= 120 && y < 190 && x >= 20 && x < 180);
         },
         2, 158 * 68},
        {"a hole in the middle", 80, 80,
         [](int x, int y) { return !(x >= 30 && x < 34 && y >= 30 && y < 34); }, 2, 3100},
    };
    for (const CoreCase& c : cases) {
        Image img;
        img.width = c.w, img.height = c.h;
        img.rgba.assign(size_t(c.w) * c.h * 4, 200);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                img.rgba[(size_t(y) * c.w + x) * 4 + 3] = c.opaque(x, y) ? 255 : 128;
        const Texture::Kept k = Texture::cut(img, true);
        ASSERT_EQ(int(k.cores.size()), c.cores) << c.what;
        if (c.cores == 0) continue;
        EXPECT_GE(long(k.cores[0].w) * k.cores[0].h, c.largest) << c.what;
        for (size_t i = 0; i < k.cores.size(); ++i) {
            const Texture::Strip& r = k.cores[i];
            // One pixel around, inside the picture: what a filter at the edge reads.
            for (int y = std::max(0, r.y - 1); y < std::min(c.h, r.y + r.h + 1); ++y)
                for (int x = std::max(0, r.x - 1); x < std::min(c.w, r.x + r.w + 1); ++x)
                    ASSERT_TRUE(c.opaque(x, y))
                        << c.what << ", core " << i << " reads " << x << ", " << y;
            for (size_t j = 0; j < i; ++j) {
                const Texture::Strip& o = k.cores[j];
                EXPECT_TRUE(r.x >= o.x + o.w || o.x >= r.x + r.w || r.y >= o.y + o.h ||
                            o.y >= r.y + r.h)
                    << c.what << ": cores " << j << " and " << i << " overlap";
            }
        }
    }
}

// --- whole frames through the renderer -------------------------------------------------------

class Covers : public RenderTest {
protected:
    // A picture whose every pixel differs from its neighbours, so a piece drawn
    // from the wrong place shows.
    static Texture* pattern(int w, int h) {
        return picture(w, h, [](int x, int y) {
            return RGBA{x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256, 255};
        });
    }
    // The frame drawn with every pixel shaded and with the covered ones left
    // out: the quads sent each way and the largest channel difference.
    struct Compared {
        int quadsWhole = 0, quadsCut = 0, worst = 0;
    };
    Compared withAndWithoutCovers(Node* root) {
        int quads[2] = {0, 0};
        Image shots[2];
        for (bool on : {false, true}) {
            gl().setOcclusion(on);
            drawFrame(root);
            quads[on] = gl().lastFrameStats().quads;
            shots[on] = shot();
        }
        gl().setOcclusion(true);
        Compared c{quads[0], quads[1], 0};
        EXPECT_EQ(shots[0].rgba.size(), shots[1].rgba.size());
        for (size_t i = 0; i < std::min(shots[0].rgba.size(), shots[1].rgba.size()); ++i)
            c.worst = std::max(c.worst, std::abs(int(shots[0].rgba[i]) - int(shots[1].rgba[i])));
        return c;
    }
};

struct SceneCase {
    const char* what;
    void (*build)(Node* root, Texture* under, Texture* over);
    bool cuts;  // whether the picture below loses pixels it would have drawn
};

Sprite* overAt(Node* root, Texture* over, float x, float y) {
    Sprite* s = Sprite::createWithTexture(over);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(x, y);
    root->addChild(s, 1);
    return s;
}

class ClipNode : public Node {
public:
    Rect clip = Rect(10, 0, 20, 64);
    void visit(Renderer& r, const Affine& parent, float opacity) override {
        r.pushClip(clip);
        Node::visit(r, parent, opacity);
        r.popClip();
    }
};

class MaskNode : public Node {
public:
    void visit(Renderer& r, const Affine& parent, float opacity) override {
        r.setColorMask(true, true, false, true);
        Node::visit(r, parent, opacity);
        r.setColorMask(true, true, true, true);
    }
};

const SceneCase kScenes[] = {
    {"opaque over", [](Node* root, Texture*, Texture* over) { overAt(root, over, 8, 12); }, true},
    {"between pixels and scaled",
     [](Node* root, Texture*, Texture* over) { overAt(root, over, 7.3f, 5.6f)->setScale(1.3f); },
     true},
    // The filter reads a quarter of a picture pixel out from each screen pixel's centre.
    {"magnified between pixels",
     [](Node* root, Texture*, Texture* over) { overAt(root, over, 0.7f, 0.7f)->setScale(2); },
     true},
    {"flipped",
     [](Node* root, Texture*, Texture* over) { overAt(root, over, 8, 8)->setFlipX(true); }, true},
    {"faded",
     [](Node* root, Texture*, Texture* over) { overAt(root, over, 8, 8)->setOpacity(254); }, false},
    {"additive",
     [](Node* root, Texture*, Texture* over) {
         overAt(root, over, 8, 8)->setBlendFunc(BlendFunc::additive());
     },
     false},
    {"turned",
     [](Node* root, Texture*, Texture* over) { overAt(root, over, 8, 8)->setRotation(20); }, false},
    {"under a clip",
     [](Node* root, Texture*, Texture* over) {
         // Wide enough that what the cover hides inside it is worth cutting.
         auto* clip = makeAutoreleased<ClipNode>();
         clip->clip = Rect(0, 0, 44, 64);
         root->addChild(clip, 1);
         overAt(clip, over, 0, 4);
     },
     true},
    {"under a colour mask",
     [](Node* root, Texture*, Texture* over) {
         auto* mask = makeAutoreleased<MaskNode>();
         root->addChild(mask, 1);
         overAt(mask, over, 8, 8);
     },
     false},
};

TEST_F(Covers, FramesAreTheSameWithTheCoveredPixelsLeftOut) {
    for (const SceneCase& c : kScenes) {
        Texture* under = pattern(64, 64);
        Texture* over = picture(64, 64, [](int x, int y) {
            // A clear rim around an opaque core, half-transparent in between.
            const int rim = std::min(std::min(x, y), std::min(63 - x, 63 - y));
            return RGBA{200, (x * 11) % 256, (y * 13) % 256, rim == 0 ? 0 : rim < 3 ? 128 : 255};
        });
        Node* root = Node::create();
        root->addChild(spriteAt(under, 0, 0), 0);
        c.build(root, under, over);
        const Compared got = withAndWithoutCovers(root);
        EXPECT_EQ(got.quadsCut > got.quadsWhole, c.cuts)
            << c.what << ": " << got.quadsWhole << " quads whole, " << got.quadsCut << " cut";
        EXPECT_LE(got.worst, 1) << c.what;
    }
}

TEST_F(Covers, BandsOfOnePictureThatTouchHideWhatLiesAcrossTheirSeam) {
    // A wide opaque band over a narrow one (the cores stack), placed and
    // scaled so the seam between them lies between pixels: the covers grow
    // over each other there, and the frame must not change.
    struct Case {
        const char* what;
        float x, y, scale;
    };
    const Case cases[] = {
        {"on pixels", 0, 0, 1},
        {"between pixels", 0.3f, -0.6f, 1},
        {"scaled between pixels", -0.4f, -0.9f, 1.03f},
    };
    for (const Case& c : cases) {
        Texture* under = pattern(64, 64);
        Texture* over = picture(64, 64, [](int x, int y) {
            const bool wide = y < 29;
            const bool narrow = y >= 29 && x >= 8 && x < 56;
            return RGBA{(x * 9) % 256, 90, (y * 17) % 256, wide || narrow ? 255 : 0};
        });
        Node* root = Node::create();
        root->addChild(spriteAt(under, 0, 0), 0);
        overAt(root, over, c.x, c.y)->setScale(c.scale);
        const Compared got = withAndWithoutCovers(root);
        EXPECT_GT(got.quadsCut, got.quadsWhole) << c.what << ": the picture below was not cut";
        EXPECT_LE(got.worst, 1) << c.what;
    }
}

TEST_F(Covers, TheScreenIsClearedUnlessTheFirstPictureHidesAllOfIt) {
    // Each frame follows one of red over everything, which must not show
    // through where the frame draws nothing.
    struct Case {
        const char* what;
        void (*build)(Node* root, Texture* green);
        RGBA corner;  // the top-left pixel
    };
    const Case cases[] = {
        {"opaque over all of it", [](Node* root, Texture* g) { overAt(root, g, 0, 0); },
         RGBA{0, 255, 0, 255}},
        {"opaque over the lower half",
         [](Node* root, Texture* g) { overAt(root, g, 0, 0)->setScaleY(0.5f); },
         RGBA{0, 0, 0, 255}},
        {"faded over all of it",
         [](Node* root, Texture* g) { overAt(root, g, 0, 0)->setOpacity(128); },
         RGBA{0, 128, 0, 255}},
        {"over all of it, under a clip",
         [](Node* root, Texture* g) {
             auto* clip = makeAutoreleased<ClipNode>();
             root->addChild(clip, 1);
             overAt(clip, g, 0, 0);
         },
         RGBA{0, 0, 0, 255}},
        {"nothing drawn", [](Node*, Texture*) {}, RGBA{0, 0, 0, 255}},
    };
    Node* red = Node::create();
    red->addChild(spriteAt(solid(kScreenW, kScreenH, RGBA{255, 0, 0, 255}), 0, 0));
    for (const Case& c : cases) {
        Node* root = Node::create();
        c.build(root, solid(kScreenW, kScreenH, RGBA{0, 255, 0, 255}));
        Image shots[2];
        for (bool on : {false, true}) {
            gl().setOcclusion(on);
            drawFrame(red);
            drawFrame(root);
            shots[on] = shot();
        }
        gl().setOcclusion(true);
        EXPECT_TRUE(near(pixel(shots[1], 0, 0), c.corner)) << c.what;
        EXPECT_EQ(shots[0].rgba, shots[1].rgba) << c.what;
    }
}

TEST_F(Covers, ACoverInATargetLeavesTheScreenAlone) {
    Texture* under = solid(64, 64, RGBA{0, 0, 255, 255});
    Texture* over = solid(64, 64, RGBA{255, 0, 0, 255});
    RefPtr<Texture> target(Texture::createTarget(64, 64));
    gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
    Quad q = rectQuad(0, 0, 64, 64);
    gl().drawQuad(under, q, BlendFunc::normal());
    gl().beginTarget(target.get(), nullptr);
    gl().coverNext(Rect(0, 0, 64, 64));
    gl().drawQuad(over, q, BlendFunc::normal());
    gl().endTarget();
    gl().endFrame();
    EXPECT_EQ(gl().lastFrameStats().quads, 2);
    EXPECT_TRUE(near(pixelAtPoint(shot(), 32, 32), RGBA{0, 0, 255, 255}));
}

TEST_F(Covers, ACoverWhoseDrawCannotBeMadeHidesNothing) {
    // A picture without pixels draws nothing: its cover must not take what lies below.
    Texture* under = solid(64, 64, RGBA{0, 0, 255, 255});
    RefPtr<Texture> broken(Texture::createFromImage(Image{}, "broken"));
    gl().beginFrame(kScreenW, kScreenH, Size(kScreenW, kScreenH));
    Quad q = rectQuad(0, 0, 64, 64);
    gl().drawQuad(under, q, BlendFunc::normal());
    gl().coverNext(Rect(0, 0, 64, 64));
    gl().drawQuad(broken.get(), q, BlendFunc::normal());
    gl().drawQuad(nullptr, rectQuad(0, 0, 1, 1, Color4B{0, 0, 0, 0}), BlendFunc::normal());
    gl().endFrame();
    EXPECT_TRUE(near(pixelAtPoint(shot(), 32, 32), RGBA{0, 0, 255, 255}));
}

}  // namespace
}  // namespace rendertest
