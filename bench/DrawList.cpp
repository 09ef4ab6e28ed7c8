#include "bench/DrawList.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace drawlist {

using engine::Rect;
using engine::Vec2;

DrawList DrawList::emptied() const {
    DrawList e;
    e.area = area, e.surfaceW = surfaceW, e.surfaceH = surfaceH, e.design = design;
    return e;
}

int DrawList::drawCount() const {
    return int(
        std::count_if(ops.begin(), ops.end(), [](const Op& o) { return o.kind == Op::Draw; }));
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// --- the recorder ----------------------------------------------------------------------------

void DrawRecorder::beginFrame(int w, int h, engine::Size design) {
    list_ = DrawList{};
    list_.area = area_, list_.surfaceW = w, list_.surfaceH = h, list_.design = design;
    real_.beginFrame(w, h, design);
}

void DrawRecorder::drawQuads(engine::Texture* texture, const engine::Quad* quads, size_t count,
                             engine::BlendFunc blend) {
    real_.drawQuads(texture, quads, count, blend);
    if (depth_ > 0 || count == 0) return;
    DrawList::Op op;
    op.texture.reset(texture);
    op.blend = blend;
    op.first = list_.quads.size();
    op.count = count;
    if (texture) {
        op.glTexture = texture->gpuHandle;  // the page's, for a member of one
        if (!op.glTexture) return;          // the game could not draw it either
        const engine::Texture* uploaded = texture->page() ? texture->page() : texture;
        op.textureW = uploaded->keptWidth();
        op.textureH = uploaded->keptHeight();
    }
    list_.quads.insert(list_.quads.end(), quads, quads + count);
    list_.maskedDraws += !(mask_[0] && mask_[1] && mask_[2] && mask_[3]);
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::setColorMask(bool r, bool g, bool b, bool a) {
    real_.setColorMask(r, g, b, a);
    mask_[0] = r, mask_[1] = g, mask_[2] = b, mask_[3] = a;
    if (depth_ > 0) return;
    DrawList::Op op;
    op.kind = DrawList::Op::Mask;
    std::copy(mask_, mask_ + 4, op.mask);
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::pushClip(const Rect& rect) {
    real_.pushClip(rect);
    if (depth_ > 0) return;
    DrawList::Op op;
    op.kind = DrawList::Op::PushClip;
    op.clip = rect;
    list_.ops.push_back(std::move(op));
}

void DrawRecorder::popClip() {
    real_.popClip();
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
        }
    }
    gl.endFrame();
    const double submitted = msSince(start);
    glFinish();
    return submitted;
}

namespace {

// The area of a convex polygon's part inside `r` (clipped side by side).
double areaInside(std::vector<Vec2> poly, const Rect& r) {
    for (int side = 0; side < 4 && !poly.empty(); ++side) {
        const float edge = side == 0   ? r.minX()
                           : side == 1 ? r.maxX()
                           : side == 2 ? r.minY()
                                       : r.maxY();
        auto inside = [&](Vec2 p) {
            const float v = side < 2 ? p.x : p.y;
            return side % 2 == 0 ? v >= edge : v <= edge;
        };
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) == inside(b)) continue;
            const float t = side < 2 ? (edge - a.x) / (b.x - a.x) : (edge - a.y) / (b.y - a.y);
            out.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
        poly = std::move(out);
    }
    double twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// A texture of the game's GL, through a framebuffer of its own.
std::vector<unsigned char> readTexture(uint32_t glTexture, int w, int h) {
    std::vector<unsigned char> pixels(size_t(w) * h * 4);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTexture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The renderer binds its own at the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

}  // namespace

double screensSent(const DrawList& list) {
    std::vector<Rect> clips{Rect(0, 0, list.design.width, list.design.height)};
    double sum = 0;
    for (const DrawList::Op& op : list.ops) {
        if (op.kind == DrawList::Op::PushClip) {
            clips.push_back(intersect(clips.back(), op.clip));
        } else if (op.kind == DrawList::Op::PopClip && clips.size() > 1) {
            clips.pop_back();
        } else if (op.kind == DrawList::Op::Draw) {
            for (size_t q = op.first; q < op.first + op.count; ++q) {
                const engine::QuadVertex* v = list.quads[q].v;  // bl, br, tl, tr
                sum += areaInside({v[0].pos, v[1].pos, v[3].pos, v[2].pos}, clips.back());
            }
        }
    }
    return sum / (double(list.design.width) * list.design.height);
}

TexturePixels readTextures(const DrawList& list) {
    TexturePixels pixels;
    for (const DrawList::Op& op : list.ops)
        if (op.kind == DrawList::Op::Draw && op.glTexture && !pixels.count(op.glTexture))
            pixels[op.glTexture] = {readTexture(op.glTexture, op.textureW, op.textureH),
                                    op.textureW};
    return pixels;
}

}  // namespace drawlist
