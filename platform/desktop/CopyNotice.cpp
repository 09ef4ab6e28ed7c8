/*
 * Builds a panel that shows a file path as a picture of text. create() passes the path to words(),
 * which has lines() break it into rows, draws them with cairo and converts the pixels for a
 * texture. Measuring and drawing use separate cairo contexts, which must have the same font and
 * size or the rows would not fit as measured. A release that was not cancelled closes the panel.
 */
#include "platform/desktop/CopyNotice.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace desktop {

namespace {
constexpr int kTextWidth = 460;
constexpr double kFontSize = 24;
constexpr double kLineHeight = 32;
constexpr int kMaxLines = 6;

// Lines that fit `width`: whole pieces after each "/" while they fit, a piece
// wider than a line cut where it must.
std::vector<std::string> lines(cairo_t* cr, const std::string& text, int width) {
    auto fits = [&](const std::string& s) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        return e.x_advance <= width;
    };
    // Each piece keeps its leading slash, because the search starts one past it:
    // "/home/ann/pic.png" gives "/home", "/ann" and "/pic.png".
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t slash = text.find('/', start + 1);
        size_t end = slash == std::string::npos ? text.size() : slash;
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    std::vector<std::string> out;
    std::string line;
    for (std::string piece : pieces) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // n stays at 1 or more, so each pass shortens the piece and the loop ends even when
        // nothing fits the width. What is left starts the next line, and later pieces may join it.
        while (!fits(piece) && piece.size() > 1) {
            size_t n = piece.size() - 1;
            while (n > 1 && !fits(piece.substr(0, n))) --n;
            out.push_back(piece.substr(0, n));
            piece = piece.substr(n);
        }
        line = piece;
    }
    if (!line.empty()) out.push_back(line);
    // Too many rows lose those after the first, so the start of the path and the file name at its
    // end stay. With 8 rows, rows 1 and 2 (counted from 0) go and 6 remain.
    if (out.size() > size_t(kMaxLines)) out.erase(out.begin() + 1, out.end() - (kMaxLines - 1));
    return out;
}
}  // namespace

engine::Image CopyNotice::words(const std::string& text, int width) {
    // The height depends on the number of rows, and measuring text needs a context, so a 1x1
    // surface serves until the rows are known.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(probe);
    cairo_select_font_face(measure, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(measure, kFontSize);
    const std::vector<std::string> rows = lines(measure, text, width);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);

    // Half a line is added below the last baseline for letters that hang under it: 2 rows give 2 *
    // 32 + 16 = 80 pixels, with baselines at 32 and 64. Empty text still gives a 16-pixel image.
    const int height = std::max(1, int(rows.size() * kLineHeight + kLineHeight / 2));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kFontSize);
    cairo_set_source_rgb(cr, 0.48, 0.23, 0.41);
    for (size_t i = 0; i < rows.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, rows[i].c_str(), &e);
        cairo_move_to(cr, (width - e.x_advance) / 2, kLineHeight * (i + 1));
        cairo_show_text(cr, rows[i].c_str());
    }
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);

    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so the source steps by stride while the image is packed at width * 4
    // bytes a row.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied 0xAARRGGBB words.
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const unsigned a = px >> 24;
            unsigned char* o = &image.rgba[(size_t(y) * width + x) * 4];
            // c runs over red, green and blue at shifts 16, 8 and 0. Dividing by alpha undoes the
            // premultiplication: v = 61 at a = 128 gives 61 * 255 / 128 = 121. Clear pixels become
            // 0, which avoids dividing by zero.
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (px >> (16 - 8 * c)) & 0xff;
                o[c] = static_cast<unsigned char>(a ? std::min(255u, v * 255 / a) : 0);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

CopyNotice* CopyNotice::create(const std::string& path) {
    auto* n = new CopyNotice();
    n->autorelease();
    n->setName("copyNotice");
    n->addBackdrop("host/panel.png");
    engine::Sprite* sign = engine::Sprite::create("host/copy-kept.png");
    sign->setName("copyKept");
    sign->setPosition(320, 600);
    n->addChild(sign, 2);
    engine::Sprite* where = engine::Sprite::createWithTexture(
        engine::Texture::createFromImage(words(path, kTextWidth), path));
    where->setName("copyPath");
    where->setPosition(320, 390);
    n->addChild(where, 2);
    return n;
}

// A cancelled release leaves the panel open. The click sounds only here, as dismiss() goes
// straight to close().
void CopyNotice::released(engine::Vec2, bool cancelled) {
    if (cancelled) return;
    hostui::playClick();
    engine::RefPtr<CopyNotice> keep(this);  // closing drops the overlay's reference
    close();
}

}  // namespace desktop
