#pragma once
// What a pass's later opaque drawing hides need not be drawn at all: the quads of
// a recorded pass are cut against the rectangles that later draws cover with
// full alpha (Renderer::coverNext), so covered pixels cost no fill. Pure: no GL.
//
// Exact: only pixels whose centres lie inside a later cover are left out, and a
// cover paints each of them with nothing of what lay below. A quad straight
// along the axes whose texture coordinates run evenly and whose corners share
// one colour is cut into the rectangles around each cover (up to four a cover,
// coordinates interpolated) where the pixels it hides are worth more than the
// pieces cost; any other quad is left out only when a cover holds all of it,
// and drawn whole otherwise.

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Occlusion {
public:
    // A rectangle (world points of the pass) that hides the quads recorded
    // before it: [0, before).
    struct Cover {
        Rect rect;
        size_t before = 0;
    };
    // One pass's drawing in order: quads (four vertices each), split into runs
    // (each run's end, in quads, ascending), with the covers among them
    // (ascending `before`).
    struct Pass {
        std::vector<QuadVertex> vertices;
        std::vector<size_t> runEnds;
        std::vector<Cover> covers;
        Vec2 scale{1, 1};  // pixels a point, along x and y
        size_t quadCount() const { return vertices.size() / 4; }
        void clear() {
            vertices.clear();
            runEnds.clear();
            covers.clear();
        }
    };

    // Cuts `pass` against its covers, in place: runs keep their order and may
    // end up empty (their end equal to the one before).
    void cut(Pass& pass);

    // Whether a cover of the pass's first draw holds all of `area`, so nothing
    // drawn into it before the pass (a clear) can show.
    static bool hidesFromStart(const Pass& pass, const Rect& area);

    // Pixels a side of the blocks a rasteriser shades together (llvmpipe's
    // 4 × 4; a GPU's 2 × 2 fit in them): a cut through a block shades it on
    // both sides, once for the piece and once for the cover's own picture.
    static constexpr int kShadeBlock = 4;
    // What a cover `rect` given for a draw hides in a pass over `area` (design
    // points; its origin the pass's first pixel) of `scaleX` × `scaleY` pixels
    // a point: the rectangle inside `clip` (when there is one, where the draw
    // paints), pulled in to whole blocks of pixels, so no pixel centre lies on
    // a cut and no block is cut, but where it reaches the pass's side. False
    // when nothing is left.
    static bool snap(const Rect& rect, const Rect* clip, const Rect& area, float scaleX,
                     float scaleY, Rect& out);
    // Covers given for one draw that touch hide, together, what lies across
    // their shared side: each grows over a neighbour that spans all of it
    // along that side, so that snapping them one by one (inward, to blocks)
    // leaves no seam of a few pixels between them for the quads below to be
    // cut around. Only grows a cover onto pixels another one holds.
    static void joinTouching(std::vector<Rect>& covers);

private:
    // Appends what is left of `quad` outside `covers` to `out`.
    void cutQuad(const QuadVertex* quad, const Cover* covers, size_t coverCount, Vec2 scale,
                 std::vector<QuadVertex>& out);

    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<QuadVertex> out_;
    std::vector<Box> pieces_, next_;
};

}  // namespace engine
