#pragma once
// Within a strip of a picture's cover, clear points between the sides of its
// rows (the middle of a ring of lights, which the rows' first and last pixels
// cannot show): rows that share such a run, worth more than a quad, are drawn
// as the parts on either side of it. Parts never overlap, so a pixel is still
// drawn once.

#include <vector>

#include "engine/render/CoverBox.h"
#include "engine/render/Image.h"

namespace engine {

// Splits `strips` (points of `image`, the whole picture) around such runs,
// `quadCost` the points one more quad is worth, into `maxParts` at most.
void splitAtHoles(std::vector<CoverBox>& strips, const Image& image, long quadCost, int maxParts);

}  // namespace engine
