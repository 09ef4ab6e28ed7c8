/*
 * Decodes an indexed PNG held in memory while keeping its indices, then works out new colours for
 * those indices from another drawing. Bytes reach libpng through a read callback and come out as
 * one index per pixel plus an RGBA palette. The averaging step returns one colour per base palette
 * entry, so the base's indices fit the new palette unchanged.
 */
#include "borrow.h"

#include <png.h>

#include <cmath>
#include <cstring>

namespace ag {

namespace {

struct Reading {
    const std::vector<uint8_t>* bytes;
    size_t at = 8;  // past the signature, which is checked first
};

void readFrom(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in readPaletted. The subtraction cannot
    // wrap, because at starts at 8 and shorter input is refused before any read.
    if (r->bytes->size() - r->at < n) png_error(png, "cut short");
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
}

}  // namespace

std::optional<Paletted> readPaletted(const std::vector<uint8_t>& bytes, int& w, int& h) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8)) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Reading reading{&bytes};
    Paletted p;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reading, readFrom);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // Indices of 1, 2 or 4 bits are unpacked to a byte each, so a row fills exactly the w bytes
    // its pointer is given below.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    w = int(png_get_image_width(png, info));
    h = int(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int seeThrough = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_get_tRNS(png, info, &alphas, &seeThrough, nullptr);
    // tRNS may cover only the first entries: with 2 alphas for 5 colours, entries 2 to 4 become
    // opaque.
    for (int i = 0; i < count; ++i)
        p.palette.push_back({colours[i].red, colours[i].green, colours[i].blue,
                             uint8_t(i < seeThrough ? alphas[i] : 255)});
    p.indices.resize(size_t(w) * h);
    rows.resize(size_t(h));
    for (int y = 0; y < h; ++y) rows[size_t(y)] = &p.indices[size_t(y) * w];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return p;
}

std::vector<Colour> paletteOver(const Paletted& base, const std::vector<uint8_t>& rgba) {
    struct Sum {
        double r = 0, g = 0, b = 0, a = 0;
        size_t n = 0;
    };
    std::vector<Sum> sums(base.palette.size());
    for (size_t i = 0; i < base.indices.size() && i * 4 + 3 < rgba.size(); ++i) {
        if (base.indices[i] >= sums.size()) continue;
        Sum& s = sums[base.indices[i]];
        const uint8_t* p = &rgba[i * 4];
        // Red 200 at alpha 255 and red 100 at alpha 51 sum to 56100 over 306, giving red 183,
        // while the plain mean alpha is 153.
        s.r += p[0] * double(p[3]);
        s.g += p[1] * double(p[3]);
        s.b += p[2] * double(p[3]);
        s.a += p[3];
        ++s.n;
    }
    std::vector<Colour> out(sums.size(), Colour{0, 0, 0, 0});
    auto channel = [](double v) { return uint8_t(std::lround(std::min(255.0, v))); };
    for (size_t k = 0; k < sums.size(); ++k) {
        const Sum& s = sums[k];
        // An index no pixel uses gets alpha 0. Skipping alpha 0 also keeps the divisions by s.a
        // below from dividing by zero.
        const uint8_t alpha = s.n ? channel(s.a / double(s.n)) : 0;
        // Clear colours are stored black, as drawn.
        if (alpha == 0) continue;
        out[k] = {channel(s.r / s.a), channel(s.g / s.a), channel(s.b / s.a), alpha};
    }
    return out;
}

}  // namespace ag
