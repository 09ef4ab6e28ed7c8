/*
 * Records the draw calls of a frame, plays them back, and works out how much of their drawing is
 * seen. DrawRecorder passes each call on to RelayRenderer and also notes it as an op; draws point
 * into one shared quad array by first and count. Clips and masks apply to the ops after them, so
 * every reader walks the ops in order and keeps the same running state. replay sends a list to a
 * real renderer, issued rewrites it as it stands after occlusion cutting, and coverage rasterises
 * it on the CPU with the texels from readTextures.
 */
#include "bench/DrawList.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Occlusion.h"

namespace drawlist {

using engine::Rect;
using engine::Vec2;

// Copies only the frame's area, sizes and design; ops, quads, targets and the masked count start
// empty.
DrawList DrawList::emptied() const {
    DrawList e;
    e.area = area, e.surfaceW = surfaceW, e.surfaceH = surfaceH, e.design = design;
    return e;
}

int DrawList::drawCount() const {
    return int(
        std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.kind == Op::Draw; }));
}

// Rectangles that don't meet give zero size, not a negative one: 0..10 with 20..30 gives x 20 and
// width 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// --- the recorder ----------------------------------------------------------------------------

void DrawRecorder::beginFrame(int w, int h, engine::Size design) {
    // Each frame starts a new list; the screen area is kept outside it and copied in again.
    list_ = DrawList{};
    list_.area = area_, list_.surfaceW = w, list_.surfaceH = h, list_.design = design;
    RelayRenderer::beginFrame(w, h, design);
}

void DrawRecorder::drawQuads(engine::Texture* texture, const engine::Quad* quads, size_t count,
                             engine::BlendFunc blend) {
    // The call is passed on whatever happens; only at depth zero is it recorded as well.
    RelayRenderer::drawQuads(texture, quads, count, blend);
    if (depth_ > 0) return;
    // Covers belong to the draw they come before, and go if that draw does.
    auto dropCover = [&] {
        // Goes back over the trailing covers only, stopping at the first op of another kind.
        while (!list_.ops.empty() && list_.ops.back().kind == DrawList::Op::Cover)
            list_.ops.pop_back();
    };
    if (count == 0) return dropCover();
    DrawList::Op op;
    op.texture.reset(texture);
    op.blend = blend;
    // An index, because a pointer would break when the vector grows. With 10 quads stored, a draw
    // of 3 gets first 10 and the next draw starts at 13.
    op.first = list_.quads.size();
    op.count = count;
    if (texture) {
        op.glTexture = texture->gpuHandle;      // the page's, for a member of one
        if (!op.glTexture) return dropCover();  // the game could not draw it either
        // The handle belongs to the page, so the size must too: readTexture sizes its buffer by it
        // and coverage scales texture coordinates with it.
        const engine::Texture* uploaded = texture->page() ? texture->page() : texture;
        op.textureW = uploaded->keptWidth();
        op.textureH = uploaded->keptHeight();
    }
    list_.quads.insert(list_.quads.end(), quads, quads + count);
    // Adds one when at least one channel is off.
    list_.maskedDraws += !(mask_[0] && mask_[1] && mask_[2] && mask_[3]);
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::coverNext(const Rect& rect) {
    RelayRenderer::coverNext(rect);
    recordRect(DrawList::Op::Cover, rect);
}

// Covers and clips both travel in the op's clip field, and the kind tells them apart.
void DrawRecorder::recordRect(DrawList::Op::Kind kind, const Rect& rect) {
    if (depth_ > 0) return;
    DrawList::Op op;
    op.kind = kind;
    op.clip = rect;
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::setColorMask(bool r, bool g, bool b, bool a) {
    RelayRenderer::setColorMask(r, g, b, a);
    // Updated even when no op is recorded, because drawQuads reads it to count masked draws.
    mask_[0] = r, mask_[1] = g, mask_[2] = b, mask_[3] = a;
    if (depth_ > 0) return;
    DrawList::Op op;
    op.kind = DrawList::Op::Mask;
    std::copy(mask_, mask_ + 4, op.mask);
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::pushClip(const Rect& rect) {
    RelayRenderer::pushClip(rect);
    recordRect(DrawList::Op::PushClip, rect);
}

void DrawRecorder::popClip() {
    RelayRenderer::popClip();
    if (depth_ > 0) return;
    DrawList::Op op;
    op.kind = DrawList::Op::PopClip;
    list_.ops.push_back(std::move(op));
}

// --- drawing it again ------------------------------------------------------------------------

double replay(engine::GLES2Renderer& gl, const DrawList& list) {
    const auto start = std::chrono::steady_clock::now();
    gl.setScreenArea(list.area);
    gl.beginFrame(list.surfaceW, list.surfaceH, list.design);
    for (const DrawList::Op& op : list.ops) {
        switch (op.kind) {
            case DrawList::Op::Draw:
                // Needs at least one quad, since an empty draw at the end of the array would index
                // past it. The recorder and issued both leave empty draws out.
                gl.drawQuads(op.texture.get(), &list.quads[op.first], op.count, op.blend);
                break;
            case DrawList::Op::Mask:
                gl.setColorMask(op.mask[0], op.mask[1], op.mask[2], op.mask[3]);
                break;
            case DrawList::Op::PushClip:
                gl.pushClip(op.clip);
                break;
            case DrawList::Op::PopClip:
                gl.popClip();
                break;
            case DrawList::Op::Cover:
                gl.coverNext(op.clip);
                break;
            // Only issued acts on this mark.
            case DrawList::Op::Settle:
                break;
        }
    }
    gl.endFrame();
    const double submitted = msSince(start);
    // The time is taken before this wait, so it covers submission only. Waiting here keeps this
    // frame's GPU work out of the next measurement.
    glFinish();
    return submitted;
}

// Works pass by pass. Ops are copied to held while their vertices, covers and run ends gather in
// pass; a Settle op or the end of the list cuts the pass and writes out what is left with new
// offsets. Cover and Settle ops are used up on the way, so the result has none.
DrawList issued(const DrawList& list) {
    DrawList out = list.emptied();
    out.targets = list.targets, out.maskedDraws = list.maskedDraws;
    const float sx = list.surfaceW / list.design.width, sy = list.surfaceH / list.design.height;
    engine::Occlusion occlusion;
    engine::Occlusion::Pass pass;
    std::vector<DrawList::Op> held;  // the pass's ops, draws in the order of its runs
    std::vector<Rect> clips, next;
    bool allChannels = true;
    auto settle = [&] {
        pass.scale = Vec2(sx, sy);
        occlusion.cut(pass);
        // run moves on once per draw, matching the one run end pushed for each draw below. Run
        // ends of 4, 4 and 7 give draws of 4, 0 and 3 quads, and the second draw is dropped.
        size_t run = 0, from = 0;
        for (DrawList::Op& op : held) {
            if (op.kind == DrawList::Op::Draw) {
                const size_t end = pass.runEnds[run++];
                op.first = out.quads.size();
                op.count = end - from;
                for (size_t q = from; q < end; ++q) {
                    engine::Quad quad;
                    std::copy(&pass.vertices[q * 4], &pass.vertices[q * 4] + 4, quad.v);
                    out.quads.push_back(quad);
                }
                from = end;
                if (op.count == 0) continue;
            }
            out.ops.push_back(std::move(op));
        }
        // Both are emptied together, or the run ends would no longer match the held draws. The
        // clips and the mask carry on into the next pass.
        held.clear();
        pass.clear();
    };
    for (const DrawList::Op& op : list.ops) {
        switch (op.kind) {
            case DrawList::Op::Cover:
                // The continue skips the clear at the bottom of the loop, so covers in a row add
                // up for the next draw. A mask or clip op in between discards them.
                next.push_back(op.clip);
                continue;
            case DrawList::Op::Settle:
                settle();
                continue;
            case DrawList::Op::Mask:
                // While a channel is masked, a draw can't replace all that lies below it, so its
                // covers are ignored.
                allChannels = op.mask[0] && op.mask[1] && op.mask[2] && op.mask[3];
                break;
            case DrawList::Op::PushClip:
                // Stored already intersected, so the last entry is the whole clip in force: 0..10
                // and then 5..20 leaves 5..10.
                clips.push_back(clips.empty() ? op.clip : intersect(clips.back(), op.clip));
                break;
            case DrawList::Op::PopClip:
                if (!clips.empty()) clips.pop_back();
                break;
            case DrawList::Op::Draw: {
                // The quads already in the pass are the ones this draw's covers lie over, so the
                // count is taken before its own quads are added.
                const size_t before = pass.quadCount();
                for (const Rect& c : allChannels ? next : std::vector<Rect>{}) {
                    Rect hidden;
                    if (engine::Occlusion::snap(c, clips.empty() ? nullptr : &clips.back(),
                                                Rect(0, 0, list.design.width, list.design.height),
                                                sx, sy, hidden))
                        pass.covers.push_back({hidden, before});
                }
                for (size_t q = op.first; q < op.first + op.count; ++q)
                    pass.vertices.insert(pass.vertices.end(), list.quads[q].v, list.quads[q].v + 4);
                pass.runEnds.push_back(pass.quadCount());
                break;
            }
        }
        next.clear();
        // A draw still carries its old first and count here; settle replaces them.
        held.push_back(op);
    }
    // The last pass has no Settle op after it.
    settle();
    return out;
}

namespace {

// A texture of the game's GL, through a framebuffer of its own.
std::vector<unsigned char> readTexture(uint32_t glTexture, int w, int h) {
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // GLES2 can't read a texture back directly, so it is attached to a framebuffer and read from
    // there as RGBA bytes.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTexture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The renderer binds its own at the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

}  // namespace

// Tests each pixel centre against each quad in draw order. The totals are divided by the screen's
// pixels, so 2.5 means two and a half full screens of shading. Hidden and clear pixels are also
// summed by texture path, largest first.
Coverage coverage(const DrawList& list, const TexturePixels& pixels) {
    const int w = list.surfaceW, h = list.surfaceH;
    const float sx = w / list.design.width, sy = h / list.design.height;
    // Per pixel, the last quad that wrote it opaquely (-1: none yet).
    std::vector<int> lastOpaque(size_t(w) * h, -1);
    // Every pixel a quad shades with some alpha: (pixel, quad).
    std::vector<std::pair<size_t, int>> drawn;
    size_t sent = 0;
    std::map<std::string, double> clear;
    // The full design area stays at the bottom and is never popped, so clips.back() is valid even
    // after an unmatched pop.
    std::vector<Rect> clips{Rect(0, 0, list.design.width, list.design.height)};
    int quadIndex = 0;
    std::vector<const DrawList::Op*> opOf;  // by quad
    bool allChannels = true;
    for (const DrawList::Op& op : list.ops) {
        if (op.kind == DrawList::Op::PushClip) clips.push_back(intersect(clips.back(), op.clip));
        if (op.kind == DrawList::Op::PopClip && clips.size() > 1) clips.pop_back();
        if (op.kind == DrawList::Op::Mask)
            allChannels = op.mask[0] && op.mask[1] && op.mask[2] && op.mask[3];
        if (op.kind != DrawList::Op::Draw) continue;
        // Where the result is the source whatever lies below.
        const bool covers = allChannels && (op.blend == engine::BlendFunc::normal() ||
                                            op.blend == engine::BlendFunc::premultiplied() ||
                                            op.blend == engine::BlendFunc::replace());
        const auto found = pixels.find(op.glTexture);
        const std::vector<unsigned char>* texels =
            found == pixels.end() ? nullptr : &found->second.first;
        // The scissor's pixels, as our renderer rounds them.
        const Rect& c = clips.back();
        // Low edges round down and high edges up: 10.2 to 20.1 takes pixels 10 to 20.
        const int cx0 = std::max(0, int(std::floor(c.minX() * sx)));
        const int cy0 = std::max(0, int(std::floor(c.minY() * sy)));
        const int cx1 = std::min(w, int(std::ceil(c.maxX() * sx)));
        const int cy1 = std::min(h, int(std::ceil(c.maxY() * sy)));
        for (size_t q = op.first; q < op.first + op.count; ++q, ++quadIndex) {
            // Added before the zero-area test, and quadIndex also moves on at a continue, so
            // opOf[quadIndex] stays the right op.
            opOf.push_back(&op);
            const engine::QuadVertex* v = list.quads[q].v;  // bl, br, tl, tr: a parallelogram
            const Vec2 o(v[0].pos.x * sx, v[0].pos.y * sy);
            const Vec2 e1(v[1].pos.x * sx - o.x, v[1].pos.y * sy - o.y);
            const Vec2 e2(v[2].pos.x * sx - o.x, v[2].pos.y * sy - o.y);
            const float det = e1.x * e2.y - e1.y * e2.x;
            // A quad without area shades nothing, and det is the divisor below.
            if (det == 0) continue;
            float minX = o.x, maxX = o.x, minY = o.y, maxY = o.y;
            for (const Vec2 p : {Vec2(o.x + e1.x, o.y + e1.y), Vec2(o.x + e2.x, o.y + e2.y),
                                 Vec2(o.x + e1.x + e2.x, o.y + e1.y + e2.y)}) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            const int x0 = std::max(cx0, int(std::floor(minX))),
                      x1 = std::min(cx1, int(std::ceil(maxX)));
            const int y0 = std::max(cy0, int(std::floor(minY))),
                      y1 = std::min(cy1, int(std::ceil(maxY)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // The pixel's centre in the quad's own coordinates (0..1 both ways).
                    const float px = x + 0.5f - o.x, py = y + 0.5f - o.y;
                    // Solves p = a * e1 + b * e2. With e1 (10, 0), e2 (0, 20) and p (5, 5), det is
                    // 200, a is 0.5 and b is 0.25.
                    const float a = (px * e2.y - py * e2.x) / det,
                                b = (e1.x * py - e1.y * px) / det;
                    // The upper bounds are excluded so that a centre on the edge shared by two
                    // neighbouring quads counts once.
                    if (a < 0 || a >= 1 || b < 0 || b >= 1) continue;
                    ++sent;
                    // The first corner's alpha stands for the whole quad.
                    int alpha = v[0].color.a;
                    if (texels) {
                        const float u =
                            v[0].uv.x + a * (v[1].uv.x - v[0].uv.x) + b * (v[2].uv.x - v[0].uv.x);
                        const float t =
                            v[0].uv.y + a * (v[1].uv.y - v[0].uv.y) + b * (v[2].uv.y - v[0].uv.y);
                        // Takes the nearest texel; the clamp turns u = 1 on a 256-wide texture
                        // from 256 into 255.
                        const int tx = std::clamp(int(u * op.textureW), 0, op.textureW - 1);
                        const int ty = std::clamp(int(t * op.textureH), 0, op.textureH - 1);
                        alpha = alpha * (*texels)[(size_t(ty) * op.textureW + tx) * 4 + 3] / 255;
                    }
                    if (alpha == 0) {
                        // Counted as sent but not as drawn, under the texture that caused it.
                        clear[op.texture ? op.texture->path() : ""] += 1;
                        continue;
                    }
                    const size_t at = size_t(y) * w + x;
                    drawn.emplace_back(at, quadIndex);
                    // Quad numbers only rise, so the value left at the end is the topmost opaque
                    // quad.
                    if (covers && alpha == 255) lastOpaque[at] = quadIndex;
                }
            }
        }
    }
    const double screen = double(w) * h;
    size_t shown = 0;
    std::map<std::string, double> hidden;
    for (const auto& [at, quad] : drawn) {
        // The opaque quad itself is seen, hence the equality. If quads 3, 5 and 8 hit a pixel and
        // 5 is opaque, 3 is hidden while 5 and 8 are shown.
        if (quad >= lastOpaque[at]) {
            ++shown;
        } else {
            const engine::Texture* t = opOf[size_t(quad)]->texture.get();
            hidden[t ? t->path() : ""] += 1 / screen;
        }
    }
    Coverage out{sent / screen, drawn.size() / screen, shown / screen, {}, {}};
    auto mostFirst = [screen](const std::map<std::string, double>& by, double per, auto& to) {
        for (const auto& [path, n] : by) to.emplace_back(path, n * per);
        std::sort(to.begin(), to.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
    };
    // hidden was summed as shares of the screen, while clear holds raw pixel counts and still has
    // to be divided.
    mostFirst(hidden, 1, out.hidden);
    mostFirst(clear, 1 / screen, out.clear);
    return out;
}

// Reads each GL texture once, so draws from one page share an entry. The textures must still exist
// in the current GL context.
TexturePixels readTextures(const DrawList& list) {
    TexturePixels pixels;
    for (const DrawList::Op& op : list.ops)
        if (op.kind == DrawList::Op::Draw && op.glTexture && !pixels.count(op.glTexture))
            pixels[op.glTexture] = {readTexture(op.glTexture, op.textureW, op.textureH),
                                    op.textureW};
    return pixels;
}

}  // namespace drawlist
