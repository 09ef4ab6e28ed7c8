#pragma once
// One frame's calls of the renderer into the screen, kept so that it can be
// drawn again: by our renderer (covers too, so it leaves out what they hide, as
// the game's frame does), or by another one from the same GL textures (which
// draws every quad).
// DrawRecorder keeps it while it passes every call on to the game's renderer.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/RelayRenderer.h"
#include "engine/base/Ref.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Texture.h"

namespace drawlist {

struct DrawList {
    struct Op {
        // Cover: what the next draw hides (`clip` holds it), for our renderer only.
        // Settle: a pass into a target began, so our renderer issued what it held
        // of the screen (not replayed).
        enum Kind { Draw, Mask, PushClip, PopClip, Cover, Settle } kind = Draw;
        engine::RefPtr<engine::Texture> texture;  // kept alive for a replay; null: colour only
        uint32_t glTexture = 0;                   // what the game's GL drew from (0: colour only)
        int textureW = 0, textureH = 0;           // of what was uploaded (page, kept part)
        size_t first = 0, count = 0;              // quads
        engine::BlendFunc blend;
        bool mask[4] = {true, true, true, true};
        engine::Rect clip;
    };
    std::vector<Op> ops;
    std::vector<engine::Quad> quads;
    engine::ScreenArea area;
    int surfaceW = 0, surfaceH = 0;
    engine::Size design;
    int targets = 0;      // passes into targets: drawn in the frame, not kept
    int maskedDraws = 0;  // draws under a colour mask other than all four

    // The same frame with nothing drawn.
    DrawList emptied() const;
    int drawCount() const;
};

// Nested clips intersect, as in our renderer.
engine::Rect intersect(const engine::Rect& a, const engine::Rect& b);

// Passes every call on to the game's renderer and keeps those into the screen
// (each frame starts the list afresh).
class DrawRecorder : public RelayRenderer {
public:
    DrawRecorder(engine::GLES2Renderer& real, DrawList& list) : RelayRenderer(real), list_(list) {}

    void beginFrame(int w, int h, engine::Size design) override;
    void setScreenArea(const engine::ScreenArea& area) override {
        area_ = area;
        RelayRenderer::setScreenArea(area);
    }
    void drawQuads(engine::Texture* texture, const engine::Quad* quads, size_t count,
                   engine::BlendFunc blend) override;
    void coverNext(const engine::Rect& rect) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    void beginTarget(engine::Texture* target, const float* clear) override {
        RelayRenderer::beginTarget(target, clear);
        if (depth_ == 0) {
            DrawList::Op settle;
            settle.kind = DrawList::Op::Settle;
            list_.ops.push_back(std::move(settle));
        }
        ++depth_;
        ++list_.targets;
    }
    void endTarget() override {
        RelayRenderer::endTarget();
        depth_ = depth_ > 0 ? depth_ - 1 : 0;
    }

private:
    // A cover or a clip, outside targets only.
    void recordRect(DrawList::Op::Kind kind, const engine::Rect& rect);
    DrawList& list_;
    engine::ScreenArea area_;
    bool mask_[4] = {true, true, true, true};
    int depth_ = 0;  // inside targets
};

inline double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Our renderer drawing the list, as the director would, then glFinish; returns
// the ms until the GL had every call (before the wait for it).
double replay(engine::GLES2Renderer& gl, const DrawList& list);

// The list's textures as the game's GL holds them (rows as uploaded, first at
// v = 0), by GL name, with their widths; the game's context must be current.
using TexturePixels = std::map<uint32_t, std::pair<std::vector<unsigned char>, int>>;
TexturePixels readTextures(const DrawList& list);

// The list as our renderer issues it: each held pass's quads cut against the
// covers after them (Occlusion), covers dropped.
DrawList issued(const DrawList& list);

// The list's pixels, in screens (surface pixels; a pixel counts where its centre
// lies in a quad and the clip, texels read at the nearest): every one the quads
// send; of them, those whose alpha is above 0; of those, the ones no later quad
// covers with full alpha (a blend that then keeps only the source): all that
// an engine drawing only what shows must shade.
struct Coverage {
    double sent = 0, drawn = 0, shown = 0;
    // Drawn but not shown, and sent clear (alpha 0), by picture (its path; ""
    // for colour only), most first.
    std::vector<std::pair<std::string, double>> hidden, clear;
};
Coverage coverage(const DrawList& list, const TexturePixels& pixels);

}  // namespace drawlist
