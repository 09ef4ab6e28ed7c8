#include "engine/render/CoverHoles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool clear(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v == 0;
}

// Points of a strip, [x0, x1).
struct Hole {
    int x0 = 0, x1 = 0;
    int w() const { return x1 - x0; }
};

// Rows [r0, r1) of a strip that share a hole (none: drawn whole).
struct Band {
    int r0, r1;
    Hole hole;
};

// Each row's widest run of points no filter reads colour at, between points
// that are needed; `filled` and `needed` are room the caller keeps.
std::vector<Hole> holesOf(const CoverBox& st, const Image& image, std::vector<char>& filled,
                          std::vector<char>& needed) {
    const int width = image.width, height = image.height;
    // Pixels not clear, over the rows and columns the strip's filter reaches.
    const int fw = st.w + 2, fh = st.h + 2;
    filled.assign(size_t(fw) * fh, 0);
    for (int y = std::max(0, st.y - 1); y <= std::min(height - 1, st.y + st.h); ++y) {
        const unsigned char* row = &image.rgba[size_t(y) * width * 4];
        for (int x = std::max(0, st.x - 1); x <= std::min(width - 1, st.x + st.w); ++x)
            filled[size_t(y - st.y + 1) * fw + size_t(x - st.x + 1)] = !clear(row + size_t(x) * 4);
    }
    std::vector<Hole> holes(size_t(st.h));
    needed.assign(size_t(st.w), 0);
    for (int r = 0; r < st.h; ++r) {
        for (int c = 0; c < st.w; ++c) {
            char n = 0;
            for (int dy = 0; dy < 3 && !n; ++dy) {
                const char* f = &filled[size_t(r + dy) * fw + size_t(c)];
                n = f[0] || f[1] || f[2];
            }
            needed[size_t(c)] = n;
        }
        Hole best;
        for (int c = 0; c < st.w;) {
            if (needed[size_t(c)]) {
                ++c;
                continue;
            }
            int e = c;
            while (e < st.w && needed[size_t(e)] == 0) ++e;
            if (c > 0 && e < st.w && e - c > best.w()) best = Hole{c, e};
            c = e;
        }
        holes[size_t(r)] = best;
    }
    return holes;
}

// Bands of rows that share a hole: a row joins while the points the band
// leaves out do not shrink.
std::vector<Band> bandsOf(const std::vector<Hole>& holes) {
    std::vector<Band> bands;
    for (int r = 0; r < int(holes.size()); ++r) {
        if (!bands.empty()) {
            Band& b = bands.back();
            const Hole both{std::max(b.hole.x0, holes[size_t(r)].x0),
                            std::min(b.hole.x1, holes[size_t(r)].x1)};
            if (both.w() > 0 && long(both.w()) * (r + 1 - b.r0) >= long(b.hole.w()) * (r - b.r0)) {
                b.r1 = r + 1;
                b.hole = both;
                continue;
            }
        }
        bands.push_back(Band{r, r + 1, holes[size_t(r)]});
    }
    return bands;
}

// Keeps the holes worth more than a quad; while the parts would not fit in
// `room`, the hole that leaves out least goes.
void keepWorthyHoles(std::vector<Band>& bands, long quadCost, int room) {
    auto saves = [](const Band& b) { return long(b.hole.w()) * (b.r1 - b.r0); };
    for (Band& b : bands)
        if (saves(b) <= quadCost) b.hole = Hole{};
    auto parts = [&bands] {
        int n = 0;
        for (size_t k = 0; k < bands.size(); ++k)
            n += bands[k].hole.w() > 0 ? 2 : (k == 0 || bands[k - 1].hole.w() > 0);
        return n;
    };
    while (parts() > room) {
        Band* least = nullptr;
        for (Band& b : bands)
            if (b.hole.w() > 0 && (!least || saves(b) < saves(*least))) least = &b;
        if (!least) break;
        least->hole = Hole{};
    }
}

// The strip's parts: a band with a hole as the parts on either side of it,
// rows drawn whole joined to the part above.
void appendParts(const CoverBox& st, const std::vector<Band>& bands, std::vector<CoverBox>& out) {
    for (size_t k = 0; k < bands.size(); ++k) {
        const Band& b = bands[k];
        if (b.hole.w() > 0) {
            out.push_back(CoverBox{st.x, st.y + b.r0, b.hole.x0, b.r1 - b.r0});
            out.push_back(CoverBox{st.x + b.hole.x1, st.y + b.r0, st.w - b.hole.x1, b.r1 - b.r0});
        } else if (k > 0 && bands[k - 1].hole.w() == 0) {
            out.back().h += b.r1 - b.r0;
        } else {
            out.push_back(CoverBox{st.x, st.y + b.r0, st.w, b.r1 - b.r0});
        }
    }
}

}  // namespace

void splitAtHoles(std::vector<CoverBox>& strips, const Image& image, long quadCost, int maxParts) {
    std::vector<CoverBox> out;
    std::vector<char> filled, needed;
    for (size_t i = 0; i < strips.size(); ++i) {
        const CoverBox st = strips[i];
        if (long(st.w) * st.h <= quadCost) {
            out.push_back(st);
            continue;
        }
        std::vector<Band> bands = bandsOf(holesOf(st, image, filled, needed));
        // Room for this strip's parts, one kept for each strip after it.
        const int room = maxParts - int(out.size() + strips.size() - i - 1);
        keepWorthyHoles(bands, quadCost, room);
        appendParts(st, bands, out);
    }
    strips = std::move(out);
}

}  // namespace engine
