#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// What a piece costs, in pixels of fill it takes as long as (measured on
// llvmpipe): its setup, and its setup in each 64 × 64 tile of the screen it
// meets. A cover cuts a quad only where it hides more pixels than the pieces
// it leaves add in cost, so a background is cut around a large picture but
// not around a small button; never into more than kMostPieces.
constexpr float kPieceCost = 256;
constexpr float kTileCost = 192;
constexpr float kTile = 64;
constexpr size_t kMostPieces = 256;

bool sameColour(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// Sides of covers worked out from one picture's rows meet up to rounding.
bool touching(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// Grows `a` across a side it shares with `b` when `b` spans all of that side,
// up to `b`'s far side; whether it grew.
bool growOver(Rect& a, const Rect& b) {
    float x0 = a.minX(), y0 = a.minY(), x1 = a.maxX(), y1 = a.maxY();
    const bool spansX = b.minX() <= x0 && b.maxX() >= x1;
    const bool spansY = b.minY() <= y0 && b.maxY() >= y1;
    if (spansX && touching(b.minY(), y1) && b.maxY() > y1)
        y1 = b.maxY();
    else if (spansX && touching(b.maxY(), y0) && b.minY() < y0)
        y0 = b.minY();
    else if (spansY && touching(b.minX(), x1) && b.maxX() > x1)
        x1 = b.maxX();
    else if (spansY && touching(b.maxX(), x0) && b.minX() < x0)
        x0 = b.minX();
    else
        return false;
    a = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

}  // namespace

void Occlusion::joinTouching(std::vector<Rect>& covers) {
    // Each growth reaches another cover's side, so it ends within a round a cover.
    for (size_t round = 0; round < covers.size(); ++round) {
        bool grew = false;
        for (size_t i = 0; i < covers.size(); ++i)
            for (size_t j = 0; j < covers.size(); ++j)
                if (i != j && growOver(covers[i], covers[j])) grew = true;
        if (!grew) break;
    }
}

bool Occlusion::snap(const Rect& rect, const Rect* clip, const Rect& area, float sx, float sy,
                     Rect& out) {
    float x0 = std::max(rect.minX(), area.minX()), y0 = std::max(rect.minY(), area.minY());
    float x1 = std::min(rect.maxX(), area.maxX()), y1 = std::min(rect.maxY(), area.maxY());
    if (clip) {
        x0 = std::max(x0, clip->minX()), y0 = std::max(y0, clip->minY());
        x1 = std::min(x1, clip->maxX()), y1 = std::min(y1, clip->maxY());
    }
    // Nothing is drawn past the pass's sides, so a side on one stays.
    auto in = [](float v, float scale, float side, bool up) {
        if (v == side) return v;
        const float blocks = v * scale / kShadeBlock;
        return (up ? std::ceil(blocks) : std::floor(blocks)) * kShadeBlock / scale;
    };
    x0 = in(x0, sx, area.minX(), true), x1 = in(x1, sx, area.maxX(), false);
    y0 = in(y0, sy, area.minY(), true), y1 = in(y1, sy, area.maxY(), false);
    if (!(x0 < x1 && y0 < y1)) return false;
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

bool Occlusion::hidesFromStart(const Pass& pass, const Rect& area) {
    for (const Cover& c : pass.covers) {
        if (c.before > 0) break;
        if (c.rect.minX() <= area.minX() && c.rect.minY() <= area.minY() &&
            c.rect.maxX() >= area.maxX() && c.rect.maxY() >= area.maxY())
            return true;
    }
    return false;
}

void Occlusion::cut(Pass& pass) {
    if (pass.covers.empty()) return;
    out_.clear();
    out_.reserve(pass.vertices.size());
    size_t firstCover = 0, quad = 0;
    for (size_t& end : pass.runEnds) {
        for (; quad < end; ++quad) {
            while (firstCover < pass.covers.size() && pass.covers[firstCover].before <= quad)
                ++firstCover;
            const QuadVertex* v = &pass.vertices[quad * 4];
            if (firstCover == pass.covers.size())
                out_.insert(out_.end(), v, v + 4);
            else
                cutQuad(v, &pass.covers[firstCover], pass.covers.size() - firstCover, pass.scale,
                        out_);
        }
        end = out_.size() / 4;
    }
    pass.vertices.swap(out_);
}

void Occlusion::cutQuad(const QuadVertex* v, const Cover* covers, size_t coverCount, Vec2 scale,
                        std::vector<QuadVertex>& out) {
    float bx0 = v[0].pos.x, by0 = v[0].pos.y, bx1 = bx0, by1 = by0;
    for (int i = 1; i < 4; ++i) {
        bx0 = std::min(bx0, v[i].pos.x), bx1 = std::max(bx1, v[i].pos.x);
        by0 = std::min(by0, v[i].pos.y), by1 = std::max(by1, v[i].pos.y);
    }
    bool meets = false;
    for (size_t c = 0; c < coverCount && !meets; ++c) {
        const Rect& r = covers[c].rect;
        meets = r.minX() < bx1 && r.maxX() > bx0 && r.minY() < by1 && r.maxY() > by0;
    }
    if (!meets) {
        out.insert(out.end(), v, v + 4);
        return;
    }
    // Corners bottom-left, bottom-right, top-left, top-right: s runs from the
    // first to the second, t from the first to the third.
    const Vec2 p0 = v[0].pos, es = v[1].pos - p0, et = v[2].pos - p0;
    const bool sAlongX = es.y == 0 && et.x == 0 && es.x != 0 && et.y != 0;
    const bool sAlongY = es.x == 0 && et.y == 0 && es.y != 0 && et.x != 0;
    const Vec2 far = v[1].pos + et;
    const bool parallelogram = v[3].pos.x == far.x && v[3].pos.y == far.y;
    const Vec2 du = v[1].uv - v[0].uv, dv = v[2].uv - v[0].uv;
    const Vec2 uvFar = v[1].uv + dv;
    const bool even = near(v[3].uv.x, uvFar.x) && near(v[3].uv.y, uvFar.y) &&
                      sameColour(v[0].color, v[1].color) && sameColour(v[0].color, v[2].color) &&
                      sameColour(v[0].color, v[3].color);
    if (!(sAlongX || sAlongY) || !parallelogram || !even) {
        for (size_t c = 0; c < coverCount; ++c) {
            const Rect& r = covers[c].rect;
            if (r.containsPoint(v[0].pos) && r.containsPoint(v[1].pos) &&
                r.containsPoint(v[2].pos) && r.containsPoint(v[3].pos))
                return;
        }
        out.insert(out.end(), v, v + 4);
        return;
    }

    // Pixels a point of the pass, along x and y, and a piece's cost there.
    const float px = scale.x, py = scale.y, pixels = px * py;
    auto cost = [px, py](const Box& b) {
        const float tiles = ((b.x1 - b.x0) * px / kTile + 1) * ((b.y1 - b.y0) * py / kTile + 1);
        return kPieceCost + kTileCost * tiles;
    };
    pieces_.clear();
    pieces_.push_back(Box{bx0, by0, bx1, by1});
    for (size_t c = 0; c < coverCount && !pieces_.empty(); ++c) {
        const Rect& r = covers[c].rect;
        const float cx0 = r.minX(), cy0 = r.minY(), cx1 = r.maxX(), cy1 = r.maxY();
        next_.clear();
        float hidden = 0, dearer = 0;
        for (const Box& p : pieces_) {
            if (cx0 >= p.x1 || cx1 <= p.x0 || cy0 >= p.y1 || cy1 <= p.y0) {
                next_.push_back(p);
                continue;
            }
            const float ix0 = std::max(p.x0, cx0), ix1 = std::min(p.x1, cx1);
            const float iy0 = std::max(p.y0, cy0), iy1 = std::min(p.y1, cy1);
            hidden += (ix1 - ix0) * (iy1 - iy0) * pixels;
            dearer -= cost(p);
            const size_t from = next_.size();
            if (p.y0 < iy0) next_.push_back(Box{p.x0, p.y0, p.x1, iy0});
            if (iy1 < p.y1) next_.push_back(Box{p.x0, iy1, p.x1, p.y1});
            if (p.x0 < ix0) next_.push_back(Box{p.x0, iy0, ix0, iy1});
            if (ix1 < p.x1) next_.push_back(Box{ix1, iy0, p.x1, iy1});
            for (size_t k = from; k < next_.size(); ++k) dearer += cost(next_[k]);
        }
        // A cover not worth its pieces is passed over; later ones may still cut.
        if (next_.size() <= kMostPieces && hidden >= dearer) pieces_.swap(next_);
    }
    if (pieces_.size() == 1 && pieces_[0].x0 == bx0 && pieces_[0].x1 == bx1 &&
        pieces_[0].y0 == by0 && pieces_[0].y1 == by1) {
        out.insert(out.end(), v, v + 4);
        return;
    }
    // Each piece keeps the quad's corner order, so its two triangles turn the
    // same way, and its coordinates follow the quad's plane.
    for (const Box& b : pieces_) {
        const float xs[2] = {(sAlongX ? es.x : et.x) > 0 ? b.x0 : b.x1,
                             (sAlongX ? es.x : et.x) > 0 ? b.x1 : b.x0};
        const float ys[2] = {(sAlongX ? et.y : es.y) > 0 ? b.y0 : b.y1,
                             (sAlongX ? et.y : es.y) > 0 ? b.y1 : b.y0};
        for (int i = 0; i < 4; ++i) {
            const int si = i & 1, ti = i >> 1;
            QuadVertex q = v[0];
            q.pos = sAlongX ? Vec2(xs[si], ys[ti]) : Vec2(xs[ti], ys[si]);
            const float s = sAlongX ? (q.pos.x - p0.x) / es.x : (q.pos.y - p0.y) / es.y;
            const float t = sAlongX ? (q.pos.y - p0.y) / et.y : (q.pos.x - p0.x) / et.x;
            q.uv = v[0].uv + du * s + dv * t;
            out.push_back(q);
        }
    }
}

}  // namespace engine
