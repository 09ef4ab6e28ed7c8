/*
 * Scores how alike two RGBA pictures are by SSIM, channel by channel over overlapping windows.
 * Windows where both pictures are fully transparent are left out, and the channel with the lowest
 * mean gives the result. Colours are weighted by alpha first, so differences under full
 * transparency don't count.
 */
#include "likeness.h"

#include <algorithm>

namespace ag {

namespace {

// 8 x 8 windows every 4 pixels; the constants of the SSIM paper for 8-bit values.
constexpr int kWindow = 8;
constexpr int kStride = 4;
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);
constexpr int kChannels = 4;

// Alpha, channel 3, is returned as it is; a colour of 200 at alpha 128 counts as about 100.4.
double premultiplied(const uint8_t* p, int c) {
    return c == 3 ? p[3] : p[c] * (p[3] / 255.0);
}

}  // namespace

Likeness compareRgba(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h) {
    Likeness out;
    // Checked before any indexing, since the loops trust w and h for both buffers.
    if (w <= 0 || h <= 0 || a.size() != size_t(w) * h * 4 || b.size() != a.size()) {
        out.ssim = out.worstWindow = 0;
        return out;
    }
    double sum[kChannels] = {}, worst[kChannels] = {1, 1, 1, 1};
    // A picture smaller than a window is one window of its own size.
    const int ww = std::min(kWindow, w), wh = std::min(kWindow, h);
    for (int y0 = 0; y0 + wh <= h; y0 += kStride) {
        for (int x0 = 0; x0 + ww <= w; x0 += kStride) {
            bool visible = false;
            for (int y = y0; y < y0 + wh && !visible; ++y)
                for (int x = x0; x < x0 + ww && !visible; ++x) {
                    size_t i = (size_t(y) * w + x) * 4 + 3;
                    visible = a[i] || b[i];
                }
            // An empty window would score exactly 1 and lift the mean, hiding damage to a small
            // drawing on a large clear canvas.
            if (!visible) continue;
            ++out.windows;
            for (int c = 0; c < kChannels; ++c) {
                double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
                for (int y = y0; y < y0 + wh; ++y)
                    for (int x = x0; x < x0 + ww; ++x) {
                        size_t i = (size_t(y) * w + x) * 4;
                        double va = premultiplied(&a[i], c), vb = premultiplied(&b[i], c);
                        sa += va;
                        sb += vb;
                        saa += va * va;
                        sbb += vb * vb;
                        sab += va * vb;
                    }
                const double n = double(ww) * wh;
                double ma = sa / n, mb = sb / n;
                double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
                // The constants keep the divisor above zero on flat black windows. Flat windows of
                // 100 and 110 score 22006.5 / 22106.5, about 0.995.
                double s = ((2 * ma * mb + kC1) * (2 * cov + kC2)) /
                           ((ma * ma + mb * mb + kC1) * (va + vb + kC2));
                sum[c] += s;
                worst[c] = std::min(worst[c], s);
            }
        }
    }
    if (out.windows == 0) return out;  // nothing shows in either: alike
    // Above any possible SSIM, so the first channel is always taken. The worst window reported is
    // that of the chosen channel, not the lowest across all four.
    out.ssim = 2;
    for (int c = 0; c < kChannels; ++c) {
        double mean = sum[c] / out.windows;
        if (mean < out.ssim) {
            out.ssim = mean;
            out.worstWindow = worst[c];
        }
    }
    return out;
}

}  // namespace ag
