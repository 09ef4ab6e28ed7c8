#pragma once
// Blend factors carry the graphics API's own enum values so game code can name them
// as it always has (GL_ZERO, GL_ONE_MINUS_SRC_ALPHA) without including GL.

#include <cstdint>

namespace engine {

namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

// Alpha factors that say "derive from the colour pair" (see the renderer).
constexpr uint32_t kAlphaFromColour = 0xFFFFFFFFu;

struct BlendFunc {
    uint32_t src = blend::SRC_ALPHA;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    // Separate alpha factors; unless both are given, the renderer derives them.
    uint32_t srcAlpha = kAlphaFromColour;
    uint32_t dstAlpha = kAlphaFromColour;
    bool operator==(const BlendFunc& o) const {
        return src == o.src && dst == o.dst && srcAlpha == o.srcAlpha && dstAlpha == o.dstAlpha;
    }
    bool hasSeparateAlpha() const {
        return srcAlpha != kAlphaFromColour && dstAlpha != kAlphaFromColour;
    }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // Whether a source of full alpha leaves exactly itself, colour and alpha,
    // whatever lies below (alpha factors derived as the renderer does).
    bool replacesWhereOpaque() const {
        auto takesSource = [](uint32_t f) { return f == blend::ONE || f == blend::SRC_ALPHA; };
        auto dropsDest = [](uint32_t f) {
            return f == blend::ZERO || f == blend::ONE_MINUS_SRC_ALPHA;
        };
        if (!takesSource(src) || !dropsDest(dst)) return false;
        return !hasSeparateAlpha() || (takesSource(srcAlpha) && dropsDest(dstAlpha));
    }

    // Textures hold straight (not premultiplied) alpha.
    static constexpr BlendFunc normal() { return {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blend::SRC_ALPHA, blend::ONE}; }
    // For colours already multiplied by their alpha (render targets).
    static constexpr BlendFunc premultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    // The source as it is, alpha too: the renderer turns blending off.
    static constexpr BlendFunc replace() {
        return {blend::ONE, blend::ZERO, blend::ONE, blend::ZERO};
    }
    // Colour and alpha blended with pairs of their own.
    static constexpr BlendFunc separate(uint32_t src, uint32_t dst, uint32_t srcAlpha,
                                        uint32_t dstAlpha) {
        return {src, dst, srcAlpha, dstAlpha};
    }
};

}  // namespace engine
