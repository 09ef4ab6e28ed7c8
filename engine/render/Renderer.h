#pragma once
// What the scene graph hands the renderer. Nodes never touch the graphics API: they
// emit textured quads in world design points, and the renderer batches, blends and
// draws them into the screen or into a render target.

#include <cstddef>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;

struct QuadVertex {
    Vec2 pos;  // world design points (or the target's points while a target is bound)
    Vec2 uv;   // 0..1, v = 0 at the picture's top row
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex v[4];
};

// A picture drawn as one point sprite instead of a quad: one vertex, the
// square it covers axis-aligned around `centre`. The sample a quad of the same
// picture takes at an offset (dx, dy) in world points from the centre is that
// of the picture's centre moved by `toUvX` × dx + `toUvY` × dy; pixels whose
// sample falls outside the picture's kept part are left as they are, as the
// quad cut to that part would leave them.
struct PointSprite {
    Vec2 centre;  // world points
    Vec2 extent;  // half the width and height the point must cover, world points
    Vec2 toUvX, toUvY;
    Color4B color;
};

// A point is a square of 2 × max(extent.x × pixels.x, extent.y × pixels.y)
// pixels around its centre; it is drawn only when the whole square lies in
// `area` (a GL drops a point whose centre leaves the viewport, so one at the
// edge would pop) and its side is at most `maxPixels` (the GL's own limit).
struct PointLimits {
    Rect area;  // world points
    float maxPixels = 0;
    Vec2 pixels{1, 1};  // pixels a world point, along x and y
};

// Where a frame into the screen lands: the design space fills `width` x `height`
// pixels at (x, y) from the surface's bottom left, and the rest of the surface is
// cleared to `bars`. A zero size stands for the whole surface.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    Color4B bars{0, 0, 0, 255};
};

// The pair the director draws its fade in: black over the frame. With a black
// source the premultiplied pair gives exactly the normal pair's pixels (neither
// adds any of the source's colour) for a multiply a pixel fewer, on a software GL.
inline constexpr BlendFunc kFadeBlend = BlendFunc::premultiplied();

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int points = 0;  // pictures drawn as point sprites (counted in quads too)
    // Bytes of every texture the renderer holds a GPU copy of, at the frame's end.
    size_t textureBytes = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A frame into the screen: the viewport is the surface in pixels, the
    // projection maps the design space onto all of it (stretched).
    virtual void beginFrame(int surfaceWidth, int surfaceHeight, Size designSize) = 0;
    // Applies from the next beginFrame on; backends that cannot letterbox stretch.
    virtual void setScreenArea(const ScreenArea& area) { (void)area; }
    virtual void endFrame() = 0;

    // Makes the GPU copy of a picture that is about to be drawn, before the
    // frame draws anything: a backend may have to wait for the drawing so far
    // before it changes a texture that drawing reads (an atlas page).
    virtual void prepare(Texture* texture) { (void)texture; }

    // `texture` may be null: the quad is drawn in its vertex colour.
    virtual void drawQuads(Texture* texture, const Quad* quads, size_t count, BlendFunc blend) = 0;
    void drawQuad(Texture* texture, const Quad& quad, BlendFunc blend) {
        drawQuads(texture, &quad, 1, blend);
    }
    // Whether this backend draws point sprites into the current pass, and
    // within what. False: send quads.
    virtual bool pointLimits(PointLimits& out) const {
        (void)out;
        return false;
    }
    // Only when pointLimits said yes, each point inside its limits.
    virtual void drawPoints(Texture* texture, const PointSprite* points, size_t count,
                            BlendFunc blend) {
        (void)texture, (void)points, (void)count, (void)blend;
    }
    // Says that the drawQuads call that comes next paints every pixel whose
    // centre lies in `worldRect` with full alpha and nothing of what lies below
    // (its pictures' alpha, vertex alpha and blend make it so), so a backend may
    // leave out what the same pass drew there before. Several may come before
    // one draw; all are forgotten unless the next call other than this is that
    // draw.
    virtual void coverNext(const Rect& worldRect) { (void)worldRect; }
    virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
    // Limits drawing to a rectangle in world points (of the bound target) until
    // the matching popClip; nested clips intersect. Backends without clipping
    // may ignore both.
    virtual void pushClip(const Rect& worldRect) { (void)worldRect; }
    virtual void popClip() {}

    // Redirects drawing into a target texture whose projection is its own size in
    // points; `clearRGBA` (4 floats) clears it first when not null. Targets nest.
    virtual void beginTarget(Texture* target, const float* clearRGBA) = 0;
    virtual void endTarget() = 0;
    // Reads a target back upright (first row = top), straight alpha.
    virtual bool readTarget(Texture* target, Image& out) = 0;
    // A target's stored values as they are (colours still multiplied by alpha),
    // upright: what blending left behind, or the quick half of readTarget that
    // Image::unpremultiply finishes off the frame. False where nothing is kept.
    virtual bool readTargetRaw(Texture* target, Image& out) {
        (void)target, (void)out;
        return false;
    }
    // Rows [firstRow, firstRow + rows) of a target, counted from its bottom, as
    // stored (colours multiplied by alpha, bottom row first), into `out` (rows ×
    // width × 4 bytes): a read-back split over frames. False where nothing is
    // kept or the rows are not the target's.
    virtual bool readTargetRows(Texture* target, int firstRow, int rows, unsigned char* out) {
        (void)target, (void)firstRow, (void)rows, (void)out;
        return false;
    }
    // Reads the last frame drawn to the screen, upright.
    virtual bool readScreen(Image& out) = 0;

    // The drawing surface was re-created: every GPU object is gone and is made
    // again lazily; target contents are restored where the backend kept a copy.
    virtual void surfaceRecreated() = 0;

    virtual RenderStats lastFrameStats() const = 0;
};

}  // namespace engine
