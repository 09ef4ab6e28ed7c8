#include "engine/particles/PictureReach.h"

#include <algorithm>
#include <cmath>

namespace engine {

float pictureReach(const Image& kept, int keptX, int keptY, int width, int height) {
    const float cx = width * 0.5f, cy = height * 0.5f;
    float reach2 = 0;
    for (int y = 0; y < kept.height; ++y) {
        const unsigned char* row = &kept.rgba[size_t(y) * kept.width * 4];
        for (int x = 0; x < kept.width; ++x) {
            const unsigned char* px4 = row + x * 4;
            // Clear is all four at 0: colour under no alpha still adds under (ONE, ONE).
            if ((px4[0] | px4[1] | px4[2] | px4[3]) == 0) continue;
            // A linear sample reads pixel (px, py) anywhere within one pixel
            // of its centre, up to the picture's side.
            const float px = float(keptX + x), py = float(keptY + y);
            const float x0 = std::max(px - 0.5f, 0.0f), x1 = std::min(px + 1.5f, float(width));
            const float y0 = std::max(py - 0.5f, 0.0f), y1 = std::min(py + 1.5f, float(height));
            const float dx = std::max(std::fabs(x0 - cx), std::fabs(x1 - cx));
            const float dy = std::max(std::fabs(y0 - cy), std::fabs(y1 - cy));
            reach2 = std::max(reach2, dx * dx + dy * dy);
        }
    }
    return std::sqrt(reach2);
}

}  // namespace engine
