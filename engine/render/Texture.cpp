#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/BorrowedPalette.h"
#include "engine/render/CoreFinder.h"
#include "engine/render/CoverHoles.h"
#include "engine/render/PendingPixels.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool trimming = true;

bool clearPixel(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v == 0;
}

// Picture points a filter reading pixel (x, y) of the picture can touch: the
// pixel grown by one on every side.
struct Span {
    int x0 = 0, x1 = 0;  // empty when x0 >= x1
    bool empty() const { return x0 >= x1; }
};

// Strips of whole rows of points, [y, y + h), that hold every point where a
// filter reads a pixel that is not clear; rows that need nothing are left out.
// A strip takes the next row while the clear points it draws in all stay
// under the cost of one more quad (`quadCost`). Strips never overlap, so a
// pixel is drawn once.
std::vector<Texture::Strip> stripsOf(const std::vector<Span>& need, int top, long quadCost) {
    std::vector<Texture::Strip> strips;
    Texture::Strip open;
    long needed = 0;  // points the open strip's rows need
    for (size_t i = 0; i <= need.size(); ++i) {
        const Span s = i < need.size() ? need[i] : Span{};
        if (open.h > 0 && !s.empty()) {
            const int x0 = std::min(open.x, s.x0), x1 = std::max(open.x + open.w, s.x1);
            const long waste = long(x1 - x0) * (open.h + 1) - (needed + (s.x1 - s.x0));
            if (waste <= quadCost) {
                open.x = x0, open.w = x1 - x0, ++open.h;
                needed += s.x1 - s.x0;
                continue;
            }
        }
        if (open.h > 0) strips.push_back(open);
        open = Texture::Strip{};
        if (!s.empty()) open.x = s.x0, open.y = top + int(i), open.w = s.x1 - s.x0, open.h = 1;
        needed = s.x1 - s.x0;
    }
    return strips;
}

// Cutting a rectangle's corners adds up to two quads of setup; below this many
// points saved (picture points at load, screen points when drawn) the
// rectangle is drawn whole.
constexpr float kOutlineWorth = 1024;

void addCorner(Texture::Outline& o, Vec2 p) {
    if (o.count < Texture::Outline::kMaxCorners) o.corner[o.count++] = p;
}

// The part of `in` where n · p <= c (one edge of Sutherland-Hodgman): convex
// stays convex, one corner more at most.
Texture::Outline clipped(const Texture::Outline& in, Vec2 n, float c) {
    Texture::Outline out;
    for (int i = 0; i < in.count; ++i) {
        const Vec2 a = in.corner[i], b = in.corner[(i + 1) % in.count];
        const float da = n.x * a.x + n.y * a.y - c, db = n.x * b.x + n.y * b.y - c;
        if (da <= 0) addCorner(out, a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            addCorner(out, a + (b - a) * (da / (da - db)));
    }
    return out;
}

Texture::Outline rectangle(float x0, float y0, float x1, float y1) {
    Texture::Outline o;
    addCorner(o, Vec2(x0, y0));
    addCorner(o, Vec2(x1, y0));
    addCorner(o, Vec2(x1, y1));
    addCorner(o, Vec2(x0, y1));
    return o;
}

Texture::Outline clippedTo(const Texture::Outline& o, float x0, float y0, float x1, float y1) {
    Texture::Outline r = clipped(o, Vec2(-1, 0), -x0);
    r = clipped(r, Vec2(1, 0), x1);
    r = clipped(r, Vec2(0, -1), -y0);
    return clipped(r, Vec2(0, 1), y1);
}

float areaOf(const Texture::Outline& o) {
    float twice = 0;
    for (int i = 0; i < o.count; ++i) {
        const Vec2 a = o.corner[i], b = o.corner[(i + 1) % o.count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// The rectangle x0..x1 × y0..y1 (points) cut along both diagonals as close as
// the needed cells of rows y0..y1 - 1 allow (`need` starts at row `top`);
// no corners when that saves too little.
Texture::Outline outlineOf(const std::vector<Span>& need, int top, int x0, int y0, int x1, int y1) {
    const float inf = 1e30f;
    float sumMin = inf, sumMax = -inf, diffMin = inf, diffMax = -inf;  // of x + y, x - y
    for (int y = y0; y < y1; ++y) {
        const Span s = need[size_t(y - top)];
        if (s.empty()) continue;
        sumMin = std::min(sumMin, float(s.x0 + y));
        sumMax = std::max(sumMax, float(s.x1 + y + 1));
        diffMin = std::min(diffMin, float(s.x0 - y - 1));
        diffMax = std::max(diffMax, float(s.x1 - y));
    }
    Texture::Outline o;
    if (sumMin == inf) return o;
    const Texture::Outline rect = rectangle(float(x0), float(y0), float(x1), float(y1));
    o = clipped(rect, Vec2(-1, -1), -sumMin);
    o = clipped(o, Vec2(1, 1), sumMax);
    o = clipped(o, Vec2(-1, 1), -diffMin);
    o = clipped(o, Vec2(1, -1), diffMax);
    o.saves = areaOf(rect) - areaOf(o);
    if (o.saves < kOutlineWorth) o.count = 0;
    return o;
}

// The cover of a kept part (x0..x1, y0..y1 inclusive), from each row's first
// and last pixel that is not clear (-1 for none); `holes`, the picture, where
// clear points may lie between them (not in a solid one).
std::vector<Texture::Strip> coverOf(const Image* holes, const std::vector<int>& first,
                                    const std::vector<int>& last, int x0, int y0, int x1, int y1,
                                    Texture::Outline* whole) {
    const int height = int(first.size());
    std::vector<Span> need(size_t(y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y) {
        Span& n = need[size_t(y - y0)];
        n = Span{x1 + 1, x0};
        for (int r = std::max(0, y - 1); r <= std::min(height - 1, y + 1); ++r) {
            if (first[size_t(r)] < 0) continue;
            n.x0 = std::min(n.x0, std::max(x0, first[size_t(r)] - 1));
            n.x1 = std::max(n.x1, std::min(x1 + 1, last[size_t(r)] + 2));
        }
    }
    // One quad costs its setup on the game's thread; a few thousand pixels of
    // fill cost about as much.
    std::vector<Texture::Strip> strips;
    long cost = 2048;
    for (;; cost *= 2) {
        strips = stripsOf(need, y0, cost);
        if (int(strips.size()) <= Texture::kMaxStrips) break;
    }
    if (holes) {
        std::vector<CoverBox> boxes;
        for (const Texture::Strip& st : strips) boxes.push_back(CoverBox{st.x, st.y, st.w, st.h});
        splitAtHoles(boxes, *holes, cost, Texture::kMaxStrips);
        strips.clear();
        for (const CoverBox& b : boxes) strips.push_back(Texture::Strip{b.x, b.y, b.w, b.h, {}});
    }
    if (whole) *whole = outlineOf(need, y0, x0, y0, x1 + 1, y1 + 1);
    const bool one = strips.size() == 1 && strips[0].x == x0 && strips[0].y == y0 &&
                     strips[0].w == x1 - x0 + 1 && strips[0].h == y1 - y0 + 1;
    if (one) strips.clear();
    for (Texture::Strip& st : strips)
        st.outline = outlineOf(need, y0, st.x, st.y, st.x + st.w, st.y + st.h);
    return strips;
}

// Picture points map onto a quad's plane affinely: along x from its bottom-left
// corner to its bottom-right one, along y from bottom-left to top-left.
class QuadPlane {
public:
    QuadPlane(const Quad& quad, const Vec2 corners[4])
        : bl_(corners[0]),
          dx_(corners[1].x - corners[0].x),
          dy_(corners[2].y - corners[0].y),
          w0_(quad.v[0].pos),
          ex_(quad.v[1].pos - w0_),
          ey_(quad.v[2].pos - w0_) {}
    bool flat() const { return dx_ == 0 || dy_ == 0; }
    // Screen points a picture point covers.
    float areaScale() const {
        return std::fabs(ex_.x * ey_.y - ex_.y * ey_.x) / std::fabs(dx_ * dy_);
    }
    Vec2 at(Vec2 p) const {
        return w0_ + ex_ * ((p.x - bl_.x) / dx_) + ey_ * ((p.y - bl_.y) / dy_);
    }
    // Sets `q`'s corners (in the quad's own order) to those of the picture
    // rectangle x0..x1 × y0..y1, and their texture coordinates to uv(point).
    template <class UV>
    void place(Quad& q, float x0, float y0, float x1, float y1, UV uv) const {
        const float xs[2] = {dx_ > 0 ? x0 : x1, dx_ > 0 ? x1 : x0};
        const float ys[2] = {dy_ > 0 ? y0 : y1, dy_ > 0 ? y1 : y0};
        for (int i = 0; i < 4; ++i) {
            const Vec2 p(xs[i & 1], ys[i >> 1]);
            q.v[i].pos = at(p);
            q.v[i].uv = uv(p);
        }
    }

private:
    Vec2 bl_;
    float dx_, dy_;
    Vec2 w0_, ex_, ey_;
};

}  // namespace

void Texture::setTrimming(bool on) {
    trimming = on;
}

Texture* Texture::createFromImage(Image image, const std::string& path) {
    auto* t = new Texture();
    t->path_ = path;
    t->keep(std::move(image));
    return autoreleased(t);
}

Texture* Texture::createFromFile(Image image, const std::string& path,
                                 const std::string& fullPath) {
    Texture* t = createFromImage(std::move(image), path);
    t->fullPath_ = fullPath;
    return t;
}

Texture* Texture::createTarget(int pixelWidth, int pixelHeight) {
    auto* t = new Texture();
    t->width_ = t->keptW_ = pixelWidth;
    t->height_ = t->keptH_ = pixelHeight;
    t->target_ = true;
    return autoreleased(t);
}

Texture* Texture::createPage(int size) {
    auto* t = new Texture();
    t->width_ = t->keptW_ = size;
    t->height_ = t->keptH_ = size;
    t->pageSize_ = size;
    t->path_ = "atlas page";
    return autoreleased(t);
}

Texture::~Texture() {
    if (page_)
        page_->freePlaces_.push_back(Strip{pageX_ - 1, pageY_ - 1, keptW_ + 2, keptH_ + 2, {}});
}

void Texture::placeInPage(Texture* page, int x, int y) {
    page_.reset(page);
    pageX_ = x;
    pageY_ = y;
}

Texture* Texture::createLoading(int pixelWidth, int pixelHeight, const std::string& path,
                                const std::string& fullPath, PendingPixels* decoder) {
    auto* t = new Texture();
    t->width_ = t->keptW_ = pixelWidth;
    t->height_ = t->keptH_ = pixelHeight;
    t->path_ = path;
    t->fullPath_ = fullPath;
    t->loading_ = true;
    t->decoder_ = decoder;
    return autoreleased(t);
}

bool Texture::trimmingOn() {
    return trimming;
}

void Texture::waitForLoad() const {
    if (decoder_) decoder_->finishLoads(this);
}

void Texture::finishLoad(Kept kept, bool reloadable) {
    if (!reloadable) fullPath_.clear();
    apply(std::move(kept));
    loading_ = false;
    decoder_ = nullptr;
}

void Texture::keep(Image image) {
    apply(cut(std::move(image), trimming));
}

void Texture::apply(Kept kept) {
    width_ = kept.width;
    height_ = kept.height;
    keptX_ = kept.x;
    keptY_ = kept.y;
    keptW_ = kept.w;
    keptH_ = kept.h;
    clearTexel_ = kept.clearTexel;
    opaquePixels_ = kept.opaque;
    solid_ = kept.solid;
    cover_ = std::move(kept.cover);
    outline_ = kept.outline;
    cores_ = std::move(kept.cores);
    pixels_ = std::move(kept.pixels);
}

Texture::Kept Texture::cut(Image image, bool trim) {
    Kept k;
    const int width = image.width, height = image.height;
    k.width = k.w = width;
    k.height = k.h = height;
    if (image.empty() || image.rgba.size() < size_t(width) * height * 4) {
        k.pixels = std::move(image);
        return k;
    }
    // Bounds of everything that is not 0, 0, 0, 0, and the opaque count.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    size_t opaque = 0, solid = 0;
    int contentX0 = 0, contentY0 = 0;
    std::vector<int> firsts(size_t(height), -1), lasts(size_t(height), -1);
    CoreFinder core(width, height);
    const unsigned char* row = image.rgba.data();
    for (int y = 0; y < height; ++y, row += size_t(width) * 4) {
        int first = -1, last = -1;
        const size_t solidBefore = solid;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + size_t(x) * 4;
            opaque += p[3] != 0;
            solid += p[3] == 255;
            if (clearPixel(p)) continue;
            if (first < 0) first = x;
            last = x;
        }
        core.addRow(y, row, solid > solidBefore);
        if (first < 0) continue;
        firsts[size_t(y)] = first;
        lasts[size_t(y)] = last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    k.opaque = opaque;
    k.solid = solid == size_t(width) * size_t(height);
    for (const CoverBox& c : core.cores(kMaxCores))
        k.cores.push_back(Strip{c.x, c.y, c.w, c.h, {}});
    if (!trim) {
        x0 = y0 = 0;
        x1 = width - 1;
        y1 = height - 1;
    } else if (x1 < 0) {
        // Nothing at all: keep one clear pixel, so there is still a texture to bind.
        x0 = y0 = x1 = y1 = 0;
    } else {
        contentX0 = x0, contentY0 = y0;
        // NOTE: an outline's corners on the sides of a turned quad are the
        // rasteriser's to snap, apart from the quad's own: a pixel whose centre
        // lies on such a side may fall the other way. That is harmless only
        // where the picture's outermost pixels are clear, so a picture with
        // content on its rim is not outlined.
        const bool clearRim = x0 >= 1 && y0 >= 1 && x1 <= width - 2 && y1 <= height - 2;
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(width - 1, x1 + 1);
        y1 = std::min(height - 1, y1 + 1);
        k.cover = coverOf(k.solid ? nullptr : &image, firsts, lasts, x0, y0, x1, y1,
                          clearRim ? &k.outline : nullptr);
    }
    k.x = x0;
    k.y = y0;
    k.w = x1 - x0 + 1;
    k.h = y1 - y0 + 1;
    // A padding column or row is wholly clear (the content's left or top one if
    // there is one, else its right or bottom one); the centre of its corner
    // texel stands in for every clear pixel that was cut off.
    k.clearTexel =
        x0 < contentX0 || y0 < contentY0 ? Vec2(x0 + 0.5f, y0 + 0.5f) : Vec2(x1 + 0.5f, y1 + 0.5f);
    if (k.w == width && k.h == height) {
        k.pixels = std::move(image);
        return k;
    }
    Image part;
    part.width = k.w;
    part.height = k.h;
    part.rgba.resize(size_t(k.w) * k.h * 4);
    for (int y = 0; y < k.h; ++y)
        std::memcpy(&part.rgba[size_t(y) * k.w * 4],
                    &image.rgba[(size_t(y + k.y) * width + k.x) * 4], size_t(k.w) * 4);
    k.pixels = std::move(part);
    return k;
}

const Image* Texture::pixels() {
    settled();
    if (target_ || isPage()) return nullptr;
    if (!pixels_.empty()) return &pixels_;
    if (fullPath_.empty() || reloadFailed_) return nullptr;
    std::vector<unsigned char> bytes;
    Image image;
    std::string error;
    if (!FileSystem::readFile(fullPath_, bytes) ||
        !BorrowedPalette::resolve(bytes, FileSystem::readAsset, &error) ||
        !Image::decode(bytes.data(), bytes.size(), image, &error) || image.width != width_ ||
        image.height != height_) {
        log("picture cannot be read again: %s", path_.c_str());
        reloadFailed_ = true;
        return nullptr;
    }
    const int x = keptX_, y = keptY_, w = keptW_, h = keptH_;
    std::vector<Strip> cover = cover_;
    const Outline outline = outline_;
    std::vector<Strip> cores = cores_;
    keep(std::move(image));
    if (keptX_ != x || keptY_ != y || keptW_ != w || keptH_ != h) {
        // The file changed under us: its kept part no longer matches the quads
        // already clipped to the old one.
        log("picture changed on disk: %s", path_.c_str());
        reloadFailed_ = true;
        pixels_ = Image{};
        keptX_ = x, keptY_ = y, keptW_ = w, keptH_ = h;
        cover_ = std::move(cover);
        outline_ = outline;
        cores_ = std::move(cores);
        return nullptr;
    }
    return &pixels_;
}

void Texture::dropPixels() {
    settled();
    if (fullPath_.empty()) return;
    pixels_ = Image{};
}

int Texture::clipQuad(const Quad& quad, const Vec2 corners[4], BlendFunc blend,
                      Quad out[kMaxClipped]) const {
    settled();
    const float kx0 = float(keptX_), ky0 = float(keptY_);
    const float kx1 = float(keptX_ + keptW_), ky1 = float(keptY_ + keptH_);
    const Vec2 &bl = corners[0], &br = corners[1], &tl = corners[2];
    const float minX = std::min(bl.x, br.x), maxX = std::max(bl.x, br.x);
    const float minY = std::min(bl.y, tl.y), maxY = std::max(bl.y, tl.y);
    out[0] = quad;
    const bool keepsDest = blendKeepsDestWhereClear(blend) || isTarget();
    const QuadPlane plane(quad, corners);
    // The outline's part inside the quad's picture rectangle, as a fan from its
    // first corner, two triangles a quad (the last one's second may be empty).
    auto fan = [&](const Outline& outline, int n) {
        const Outline o = clippedTo(outline, minX, minY, maxX, maxY);
        for (int k = 1; k + 1 < o.count; k += 2) {
            // Triangles (0, 1, 2) and (2, 1, 3) of the quad: the fan's
            // (k, 0, k + 1) and (k + 1, 0, k + 2).
            const int at[4] = {k, 0, k + 1, std::min(k + 2, o.count - 1)};
            out[n] = quad;
            for (int i = 0; i < 4; ++i) {
                out[n].v[i].pos = plane.at(o.corner[at[i]]);
                out[n].v[i].uv = uvOf(o.corner[at[i]]);
            }
            ++n;
        }
        return n;
    };
    if (!cover_.empty() && keepsDest && alongAxes(quad)) {
        if (plane.flat()) return 0;
        int n = 0;
        for (const Strip& b : cover_) {
            const float x0 = std::max(minX, float(b.x)), x1 = std::min(maxX, float(b.x + b.w));
            const float y0 = std::max(minY, float(b.y)), y1 = std::min(maxY, float(b.y + b.h));
            if (x0 >= x1 || y0 >= y1) continue;
            if (b.outline.count > 0 && b.outline.saves * plane.areaScale() >= kOutlineWorth) {
                n = fan(b.outline, n);
                continue;
            }
            out[n] = quad;
            plane.place(out[n++], x0, y0, x1, y1, [&](Vec2 p) { return uvOf(p); });
        }
        return n;
    }
    // Only where the rectangle shown holds the whole kept part, so the fan has
    // no corner on the quad's sides; and not for a small quad (a particle, an
    // accessory scaled down), which saves less fill than its triangles cost.
    if (keepsDest && outline_.count > 0 && minX <= kx0 && maxX >= kx1 && minY <= ky0 &&
        maxY >= ky1 && !plane.flat() && outline_.saves * plane.areaScale() >= kOutlineWorth)
        return fan(outline_, 0);
    if (minX >= kx0 && maxX <= kx1 && minY >= ky0 && maxY <= ky1) {
        // Wholly inside: the corners stay exactly where they are.
        for (int i = 0; i < 4; ++i) out[0].v[i].uv = uvOf(corners[i]);
        return 1;
    }
    if (plane.flat()) return 0;
    auto place = [&](Quad& q, float x0, float y0, float x1, float y1, bool clear) {
        // A band reads one clear texel at its centre, whatever the filter.
        plane.place(q, x0, y0, x1, y1, [&](Vec2 p) { return uvOf(clear ? clearTexel_ : p); });
    };
    int n = 0;
    const float ix0 = std::max(minX, kx0), ix1 = std::min(maxX, kx1);
    const float iy0 = std::max(minY, ky0), iy1 = std::min(maxY, ky1);
    const bool inside = ix0 < ix1 && iy0 < iy1;
    if (inside) place(out[n++], ix0, iy0, ix1, iy1, false);
    if (keepsDest) return n;
    // NOTE: in a page the clear texel is the part's own padding, never a
    // neighbour: the kept part always holds it when it was cut at all.
    // The bands around the kept part, which the whole picture would have drawn
    // with clear pixels: below, above, then left and right of the middle.
    const float my0 = inside ? iy0 : minY, my1 = inside ? iy1 : minY;
    if (minY < my0) out[n] = quad, place(out[n++], minX, minY, maxX, my0, true);
    if (my1 < maxY) out[n] = quad, place(out[n++], minX, std::max(my1, minY), maxX, maxY, true);
    if (inside && minX < ix0) out[n] = quad, place(out[n++], minX, iy0, ix0, iy1, true);
    if (inside && ix1 < maxX) out[n] = quad, place(out[n++], ix1, iy0, maxX, iy1, true);
    return n;
}

bool Texture::alongAxes(const Quad& quad) {
    // Then the strips' shared edges are exactly the same line in each strip, so
    // no pixel on one is drawn twice or missed.
    const Vec2 ex = quad.v[1].pos - quad.v[0].pos, ey = quad.v[2].pos - quad.v[0].pos;
    return (ex.y == 0 && ey.x == 0) || (ex.x == 0 && ey.y == 0);
}

}  // namespace engine
