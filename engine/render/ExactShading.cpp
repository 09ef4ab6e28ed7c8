#include "engine/render/ExactShading.h"

#include <cmath>

namespace engine {

namespace {

// Far below the 1/512 of a texel at which llvmpipe's 8-bit filter weights start
// to read the neighbour too, and far above what float texture coordinates of a
// few thousand texels lose.
constexpr double kTexelSlack = 1.0 / 4096;

bool whole(double v) {
    return std::fabs(v - std::round(v)) <= kTexelSlack;
}

// Texels = sign × pixels + shift along both axes, the shift whole, for all four corners.
bool quadOnPixels(const QuadVertex* v, double sx, double sy, double tw, double th) {
    for (int signs = 0; signs < 4; ++signs) {
        const double gx = (signs & 1) ? -1 : 1, gy = (signs & 2) ? -1 : 1;
        const double kx = v[0].uv.x * tw - gx * v[0].pos.x * sx;
        const double ky = v[0].uv.y * th - gy * v[0].pos.y * sy;
        if (!whole(kx) || !whole(ky)) continue;
        bool same = true;
        for (int i = 1; i < 4 && same; ++i) {
            same = std::fabs(v[i].uv.x * tw - gx * v[i].pos.x * sx - kx) <= kTexelSlack &&
                   std::fabs(v[i].uv.y * th - gy * v[i].pos.y * sy - ky) <= kTexelSlack;
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

bool allOpaqueWhite(const QuadVertex* v, size_t quads) {
    for (size_t i = 0; i < quads * 4; ++i) {
        const Color4B& c = v[i].color;
        if ((c.r & c.g & c.b & c.a) != 255) return false;
    }
    return true;
}

bool texelsOnPixels(const QuadVertex* v, size_t quads, Vec2 pixelsPerPoint, int texelsW,
                    int texelsH) {
    if (texelsW <= 0 || texelsH <= 0) return false;
    for (size_t q = 0; q < quads; ++q)
        if (!quadOnPixels(v + q * 4, pixelsPerPoint.x, pixelsPerPoint.y, texelsW, texelsH))
            return false;
    return true;
}

float pixelArea(const QuadVertex* v, size_t quads, Vec2 pixelsPerPoint) {
    double area = 0;
    for (size_t q = 0; q < quads; ++q) {
        const QuadVertex* c = v + q * 4;
        const double ax = c[1].pos.x - c[0].pos.x, ay = c[1].pos.y - c[0].pos.y;
        const double bx = c[2].pos.x - c[0].pos.x, by = c[2].pos.y - c[0].pos.y;
        area += std::fabs(ax * by - ay * bx);
    }
    return float(area * pixelsPerPoint.x * pixelsPerPoint.y);
}

}  // namespace engine
