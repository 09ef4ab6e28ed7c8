#include "quantise.h"

#include <libimagequant.h>

#include <cstring>
#include <memory>
#include <unordered_map>

namespace ag {

namespace {
constexpr size_t kMostColours = 256;
// libimagequant's trade of time for quality (1 best, 10 fastest); 3 is its own default
// for files, within a few per cent of the best at a fraction of its time.
// (What changes the colours chosen here changes kRecipe in compact.cpp too.)
constexpr int kQuantiserSpeed = 3;
// Half dithering: over the pack it scores a little more alike than full
// dithering (least alike 0.9937 against 0.9906) and deflates 1 % smaller, its
// noise being finer; none at all risks bands in the rooms' long gradients.
constexpr float kDithering = 0.5f;
}  // namespace

std::vector<uint8_t> Paletted::rgba() const {
    std::vector<uint8_t> out(indices.size() * 4);
    for (size_t i = 0; i < indices.size(); ++i)
        std::memcpy(&out[i * 4], palette.at(indices[i]).data(), 4);
    return out;
}

std::optional<Paletted> exactPalette(const std::vector<uint8_t>& rgba, int w, int h) {
    Paletted p;
    p.indices.resize(size_t(w) * h);
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < p.indices.size(); ++i) {
        uint32_t key;
        std::memcpy(&key, &rgba[i * 4], 4);
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (seen.size() == kMostColours) return std::nullopt;
            it = seen.emplace(key, uint8_t(seen.size())).first;
            p.palette.push_back({rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]});
        }
        p.indices[i] = it->second;
    }
    return p;
}

std::optional<Paletted> quantised(const std::vector<uint8_t>& rgba, int w, int h) {
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr) return std::nullopt;
    liq_set_speed(attr.get(), kQuantiserSpeed);
    std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0), liq_image_destroy);
    if (!image) return std::nullopt;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw) return std::nullopt;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), kDithering);
    Paletted p;
    p.indices.resize(size_t(w) * h);
    if (liq_write_remapped_image(result.get(), image.get(), p.indices.data(), p.indices.size()) !=
        LIQ_OK)
        return std::nullopt;
    const liq_palette* colours = liq_get_palette(result.get());
    for (unsigned i = 0; i < colours->count; ++i) {
        const liq_color& c = colours->entries[i];
        p.palette.push_back({c.r, c.g, c.b, c.a});
    }
    return p;
}

}  // namespace ag
