/*
 * Turns pixels into the bytes of a whole PNG file in memory. Both encoders pack the pixels into
 * plain rows, imageData() chooses a row filter and deflates them, and file() wraps the result in
 * chunks. The filters and the deflate method change the size and never the pixels, so candidates
 * can be compared by length alone. The stride and bytes per pixel that an encoder passes on must
 * describe the rows it packed, or the picture decodes as noise. No state is kept between calls.
 */
#include "png_encode.h"

#include <zlib.h>
#include <zopfli/zopfli.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ag {

namespace {

enum ColourType : uint8_t { kRgb = 2, kIndexed = 3, kRgba = 6 };
// Filters 0 to 4; imageData also tries the row by row choice, as type -1.
constexpr int kFilterTypes = 5;
// Zopfli's passes over each block; past this the gain is a few bytes a picture.
// (What changes the bytes written here changes kRecipe in compact.cpp too.)
constexpr int kZopfliIterations = 8;

// Highest byte first, as PNG wants it: 640 is written as 0, 0, 2, 128.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // An index, not a pointer, since the inserts may move the buffer. The checksum covers the type
    // and the data but not the length before them.
    size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, out.data() + from, uInt(out.size() - from))));
}

uint8_t paeth(int a, int b, int c) {
    // Ties go to a, then b, then c, the order a decoder uses too. With a 10, b 20 and c 12, p is
    // 18, the distances are 8, 2 and 6, and b wins.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// One row filtered with `type` (0 to 4) into `out`, the type byte first.
void filterRow(const uint8_t* row, const uint8_t* above, size_t length, int bpp, int type,
               uint8_t* out) {
    out[0] = uint8_t(type);
    for (size_t i = 0; i < length; ++i) {
        // Neighbours outside the picture count as 0. The left one is a whole pixel back, so red is
        // compared with red.
        int a = i >= size_t(bpp) ? row[i - bpp] : 0;
        int b = above ? above[i] : 0;
        int c = above && i >= size_t(bpp) ? above[i - bpp] : 0;
        int predicted = 0;
        switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = paeth(a, b, c);
                break;
            default:
                break;
        }
        // Wraps modulo 256: 5 - 10 is stored as 251, and the decoder's 251 + 10 gives 5 again.
        out[i + 1] = uint8_t(row[i] - predicted);
    }
}

// The image data with every row filtered by one type, or (type < 0) each row
// by the type whose output has the least sum of absolute values.
std::vector<uint8_t> filtered(const std::vector<uint8_t>& raw, size_t stride, int rows, int bpp,
                              int type) {
    std::vector<uint8_t> out(size_t(rows) * (stride + 1));
    std::vector<uint8_t> trial(stride + 1);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = &raw[size_t(y) * stride];
        // The row above is read unfiltered, as the decoder has restored it by then.
        const uint8_t* above = y ? row - stride : nullptr;
        uint8_t* dest = &out[size_t(y) * (stride + 1)];
        if (type >= 0) {
            filterRow(row, above, stride, bpp, type, dest);
            continue;
        }
        long best = -1;
        for (int t = 0; t < kFilterTypes; ++t) {
            filterRow(row, above, stride, bpp, t, trial.data());
            long cost = 0;
            // Read as signed, so 251 costs 5: small differences either way count as cheap.
            for (size_t i = 1; i <= stride; ++i) cost += std::abs(int(int8_t(trial[i])));
            if (best < 0 || cost < best) {
                best = cost;
                std::memcpy(dest, trial.data(), stride + 1);
            }
        }
    }
    return out;
}

std::vector<uint8_t> zlibBest(const std::vector<uint8_t>& data) {
    // size goes in as the room there is and comes back as the length used, hence the resize.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(size);
    return out;
}

std::vector<uint8_t> zopfli(const std::vector<uint8_t>& data) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    options.numiterations = kZopfliIterations;
    // Zopfli appends to what these describe, so they start empty; the buffer comes from malloc and
    // is freed below.
    unsigned char* out = nullptr;
    size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, data.data(), data.size(), &out, &size);
    std::vector<uint8_t> result(out, out + size);
    std::free(out);
    return result;
}

// The filtering that zlib deflates smallest, deflated as asked.
std::vector<uint8_t> imageData(const std::vector<uint8_t>& raw, size_t stride, int rows, int bpp,
                               Deflate deflate) {
    std::vector<uint8_t> bestInput, bestOutput;
    for (int type = -1; type < kFilterTypes; ++type) {
        std::vector<uint8_t> input = filtered(raw, stride, rows, bpp, type);
        std::vector<uint8_t> output = zlibBest(input);
        // A tie keeps the earlier filtering. Its input is kept as well, for zopfli to deflate
        // again.
        if (bestOutput.empty() || output.size() < bestOutput.size()) {
            bestInput.swap(input);
            bestOutput.swap(output);
        }
    }
    // The slow search runs once, on the winner, and its result is used only when smaller.
    if (deflate == Deflate::Thorough) {
        std::vector<uint8_t> thorough = zopfli(bestInput);
        if (thorough.size() < bestOutput.size()) bestOutput.swap(thorough);
    }
    return bestOutput;
}

// `before` holds the palette, then the alphas, matching kNames; both must precede the image data.
// An empty list writes no chunk.
std::vector<uint8_t> file(int w, int h, int depth, ColourType type,
                          const std::vector<std::vector<uint8_t>>& before,
                          const std::vector<uint8_t>& data) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {uint8_t(depth), type, 0, 0, 0});
    chunk(out, "IHDR", header);
    static const char* kNames[] = {"PLTE", "tRNS"};
    for (size_t i = 0; i < before.size(); ++i)
        if (!before[i].empty()) chunk(out, kNames[i], before[i]);
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

std::vector<uint8_t> encodeTruecolour(const std::vector<uint8_t>& rgba, int w, int h,
                                      Deflate deflate) {
    bool opaque = true;
    // Stops at the first pixel that is not opaque.
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    const int bpp = opaque ? 3 : 4;
    std::vector<uint8_t> raw;
    if (opaque) {
        raw.reserve(size_t(w) * h * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) raw.insert(raw.end(), &rgba[i], &rgba[i + 3]);
    } else {
        raw = rgba;
    }
    return file(w, h, 8, opaque ? kRgb : kRgba, {},
                imageData(raw, size_t(w) * bpp, h, bpp, deflate));
}

std::vector<uint8_t> encodePalette(const std::vector<uint8_t>& indices,
                                   const std::vector<Colour>& palette, int w, int h,
                                   Deflate deflate) {
    if (palette.empty() || palette.size() > 256)
        throw std::runtime_error("a palette of " + std::to_string(palette.size()) + " colours");
    // See-through entries first, so the transparency chunk stops at the last of them.
    std::vector<int> order(palette.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return (palette[a][3] < 255) > (palette[b][3] < 255); });
    // From old index to new: alphas 255, 0, 255, 128 give the order 1, 3, 0, 2, so newIndex is 2,
    // 0, 3, 1 and alphas holds 0, 128.
    std::vector<uint8_t> newIndex(palette.size());
    std::vector<uint8_t> colours, alphas;
    for (size_t i = 0; i < order.size(); ++i) {
        const Colour& c = palette[order[i]];
        newIndex[order[i]] = uint8_t(i);
        colours.insert(colours.end(), {c[0], c[1], c[2]});
        if (c[3] < 255) alphas.push_back(c[3]);
    }
    const int depth = palette.size() <= 2    ? 1
                      : palette.size() <= 4  ? 2
                      : palette.size() <= 16 ? 4
                                             : 8;
    // Rows end on a whole byte: 10 pixels of 2 bits take (20 + 7) / 8 = 3 bytes.
    const size_t stride = (size_t(w) * depth + 7) / 8;
    std::vector<uint8_t> raw(stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // at() throws for an index beyond the palette.
            uint8_t v = newIndex.at(indices[size_t(y) * w + x]);
            size_t bit = size_t(x) * depth;
            // The leftmost pixel takes the highest bits: at depth 2, pixel 5 starts at bit 10, so
            // it goes into byte 1 shifted by 4.
            raw[y * stride + bit / 8] |= uint8_t(v << (8 - depth - bit % 8));
        }
    return file(w, h, depth, kIndexed, {colours, alphas}, imageData(raw, stride, h, 1, deflate));
}

}  // namespace ag
