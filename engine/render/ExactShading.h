#pragma once
// Where a cheaper way of shading a run of quads gives exactly the pixels of the
// general one (texture × vertex colour, filtered linearly). On a software GL
// the multiply and the filter are a good part of each pixel's cost.
// Pure: no GL.

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Whether every vertex of `quads` quads at `v` is opaque white: the colour
// multiply then leaves the texture's colour as it is.
bool allOpaqueWhite(const QuadVertex* v, size_t quads);

// Whether each of the quads puts the texels of a `texelsW` × `texelsH` texture
// onto the pass's pixels (`pixelsPerPoint` along x and y) one to one, shifted by
// whole texels (mirrored along either axis or not, never turned): every pixel's
// centre then samples a texel's centre, where a linear filter reads that texel
// alone, so nearest sampling reads the same. The shift may be off a whole texel
// by far less than the linear filter's weights can tell apart.
bool texelsOnPixels(const QuadVertex* v, size_t quads, Vec2 pixelsPerPoint, int texelsW,
                    int texelsH);

// Pixels the quads cover (their corners' parallelograms; a fan's quads are convex).
float pixelArea(const QuadVertex* v, size_t quads, Vec2 pixelsPerPoint);

}  // namespace engine
