// A labelled grid of every picture in the pack, for reviewing it at a glance.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/BorrowedPalette.h"
#include "gfx.h"
#include "jobs.h"
#include "manifest.h"

namespace ag {

namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, because the
// stream iterator then starts at its end. Callers treat empty as the failure signal.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

// Read cursor over bytes it does not own; the vector must outlive the decoding.
struct Reading {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

// Gives cairo exactly n bytes or fails, never a partial read. The cursor never passes the end, so
// the subtraction cannot wrap round.
cairo_status_t readFrom(void* closure, unsigned char* out, unsigned int n) {
    auto* r = static_cast<Reading*>(closure);
    if (r->bytes->size() - r->at < n) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
    return CAIRO_STATUS_SUCCESS;
}

// A picture of the pack as the game shows it: one that borrows its pixels in
// its base's (an error surface when either cannot be read).
cairo_surface_t* picture(const std::string& root, const std::string& rel) {
    std::vector<unsigned char> bytes = readAll(root + "/" + rel);
    // On failure the bytes are dropped, so the decoder fails at its first request and the caller
    // gets an error surface.
    if (!engine::BorrowedPalette::resolve(
            bytes,
            [&root](const std::string& base, std::vector<unsigned char>& out) {
                out = readAll(root + "/" + base);
                return !out.empty();
            },
            nullptr))
        bytes.clear();
    Reading reading{&bytes};
    // Decoding finishes inside this call, so the locals it reads from may go away afterwards. The
    // caller owns the returned surface, error surface or not.
    return cairo_image_surface_create_from_png_stream(readFrom, &reading);
}

}  // namespace

void writeContactSheet(const std::string& root, const std::string& out) {
    std::vector<std::string> pics;
    for (const Entry& e : manifest())
        if (e.kind == Kind::Picture) pics.push_back(e.path);
    const int cell = 150, label = 30, cols = 14;
    // Rounds up to whole rows: 14 pictures give 27 / 14 = 1 row, 15 give 28 / 14 = 2.
    const int rows = int(pics.size() + cols - 1) / cols;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (size_t i = 0; i < pics.size(); ++i) {
        // Rows are 180 apart, 150 of picture and 30 of label. Picture 15 lands in column 1 of row
        // 1, at (150, 180), with y running down.
        double x = double(i % cols) * cell, y = double(i / cols) * (cell + label);
        // Checks show transparency.
        for (int a = 0; a < cell / 10; ++a)
            for (int b = 0; b < cell / 10; ++b) {
                double g = ((a + b) % 2) ? 0.86 : 0.97;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_rectangle(cr, x + a * 10, y + b * 10, 10, 10);
                cairo_fill(cr);
            }
        cairo_surface_t* p = picture(root, pics[i]);
        if (cairo_surface_status(p) == CAIRO_STATUS_SUCCESS) {
            double w = cairo_image_surface_get_width(p), h = cairo_image_surface_get_height(p);
            // Fits the picture inside a 4-pixel margin without ever enlarging it. At 284x142 the
            // factor is min(0.5, 1, 1) = 0.5, so it is drawn 142x71.
            double k = std::min({(cell - 8) / w, (cell - 8) / h, 1.0});
            cairo_save(cr);
            cairo_translate(cr, x + (cell - w * k) / 2, y + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, p, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", int(w), int(h));
            cairo_set_source_rgb(cr, 0.4, 0.4, 0.5);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 9);
            // The size sits on the lower label line, 26 below the cell; the path goes 12 below it.
            cairo_move_to(cr, x + 3, y + cell + label - 4);
            cairo_show_text(cr, size);
        } else {
            // A red block marks a picture that could not be read, and the sheet carries on.
            cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
            cairo_rectangle(cr, x + 4, y + 4, cell - 8, cell - 8);
            cairo_fill(cr);
        }
        cairo_surface_destroy(p);
        // Label: the path, shortened from the left if needed.
        std::string name = pics[i];
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 9.5);
        cairo_text_extents_t e;
        cairo_text_extents(cr, name.c_str(), &e);
        while (e.width > cell - 6 && name.size() > 4) {
            // Drops three characters and puts two dots back, so each turn is one shorter:
            // "images/a.png" becomes "..ges/a.png", then "..es/a.png". The length test guarantees
            // an end.
            name = ".." + name.substr(3);
            cairo_text_extents(cr, name.c_str(), &e);
        }
        cairo_set_source_rgb(cr, 0.25, 0.1, 0.3);
        cairo_move_to(cr, x + 3, y + cell + 12);
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    cairo_surface_write_to_png(s, out.c_str());
    cairo_surface_destroy(s);
}

}  // namespace ag
