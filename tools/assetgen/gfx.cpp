/*
 * Implements the drawing layer: colour arithmetic, sprite-to-screen mapping, a canvas that owns
 * its cairo surface, and helpers for paths, fills, blurs and text. Path helpers only append to the
 * current path, and a fill or stroke then consumes it, so shapes can be combined before painting.
 * A canvas starts in y-up picture coordinates; local() and screen() replace the whole matrix, and
 * later drawing follows whichever was set last. Shadows and glows copy that matrix into a separate
 * mask, blur it in pixels and paint it back. Saving turns the finished pixels into straight alpha
 * and passes them on for storage.
 */
#include "gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "compact.h"

namespace ag {

// Takes 0xRRGGBB; for example 0xFF8000 gives r = 1, g = 128 / 255, b = 0. Bits above the low 24
// are ignored.
RGBA hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Interpolates alpha too, and does not clamp t: 0 gives x, 1 gives y.
RGBA mix(RGBA x, RGBA y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
RGBA lighter(RGBA c, double t) {
    // The white end borrows the colour's own alpha, so only the hue moves and transparency stays
    // put.
    return mix(c, {1, 1, 1, c.a}, t);
}
RGBA darker(RGBA c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
void setColor(cairo_t* cr, RGBA c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
// The given alpha replaces the colour's own; the two are not multiplied.
void setColor(cairo_t* cr, RGBA c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Exact inverse of toScreen: remove position and scale, undo the rotation, add the anchor back,
// then mirror. Scale must not be zero, as it is divided by.
Pt Frame::toLocal(Pt s) const {
    const double t = rot * M_PI / 180.0, c = std::cos(t), sn = std::sin(t);
    double dx = (s.x - x) / scale, dy = (s.y - y) / scale;
    Pt l{dx * c - dy * sn + ax * w, dx * sn + dy * c + ay * h};
    if (flipX) l.x = w - l.x;
    return l;
}
// Mirrors first, then scales and turns about the anchor. For a 100x100 picture at (200, 300)
// turned 90 degrees, local (50, 100) is 50 above the anchor and lands at (250, 300), to its right,
// which is clockwise.
Pt Frame::toScreen(Pt l) const {
    const double t = rot * M_PI / 180.0, c = std::cos(t), sn = std::sin(t);
    double lx = flipX ? w - l.x : l.x;
    double dx = (lx - ax * w) * scale, dy = (l.y - ay * h) * scale;
    return {x + dx * c + dy * sn, y - dx * sn + dy * c};
}

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    surf_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surf_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    local();
}
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surf_);
}
void Canvas::local() {
    cairo_matrix_t m;
    // Device y becomes h_ - y, so y = 0 is the bottom edge and y = h_ the top.
    cairo_matrix_init(&m, 1, 0, 0, -1, 0, h_);
    cairo_set_matrix(cr_, &m);
}
void Canvas::screen(const Frame& f) {
    // The mapping is affine, so three points define it: the image of the origin gives the offset,
    // and the steps to the images of (1, 0) and (0, 1) give the axes. The y terms are negated for
    // cairo's downward axis.
    Pt o = f.toLocal({0, 0}), ex = f.toLocal({1, 0}), ey = f.toLocal({0, 1});
    cairo_matrix_t m;
    cairo_matrix_init(&m, ex.x - o.x, -(ex.y - o.y), ey.x - o.x, -(ey.y - o.y), o.x, h_ - o.y);
    cairo_set_matrix(cr_, &m);
}
void mkdirsFor(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}
// Straight alpha from cairo's premultiplied pixels, handed to the pack's
// storing stage (compact.h), which picks the file's form.
void Canvas::save(const std::string& path) const {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surf_);
    const uint8_t* d = cairo_image_surface_get_data(surf_);
    int st = cairo_image_surface_get_stride(surf_);
    std::vector<uint8_t> rgba(size_t(w_) * h_ * 4);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            uint32_t px;
            // ARGB32 is a native-endian 32-bit word, so reading it whole makes the shifts right on
            // any byte order.
            std::memcpy(&px, d + y * st + x * 4, 4);
            uint32_t a = px >> 24;
            uint8_t* o = &rgba[(size_t(y) * w_ + x) * 4];
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (px >> (16 - 8 * c)) & 255;  // premultiplied R, G, B
                // Divides alpha out with rounding: v = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. Fully transparent pixels become black, which also avoids dividing by zero.
                o[c] = a ? uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a)) : 0;
            }
            o[3] = uint8_t(a);
        }
    writePicture(path, w_, h_, rgba);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts a fresh subpath, or the arc would be joined to the previous point by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring resets the matrix but keeps the path, so a later stroke has an even width instead
    // of one stretched by rx and ry. Neither radius may be zero, as cairo rejects such a scale.
    cairo_restore(cr);
}
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: 230x30 with r
    // = 20 uses 15.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        // Outer and inner points alternate every 180 / n degrees. With n = 5 and a start of 90,
        // the first tip points up and the first notch is at 126.
        double a = rotDeg * M_PI / 180 + i * M_PI / n;
        double r = (i % 2) ? ri : ro;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // In y-up space the tip is s below the centre and the notch 0.45 s above it.
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx - 1.3 * s, cy - 0.2 * s, cx - 1.0 * s, cy + 1.0 * s, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy + 1.0 * s, cx + 1.3 * s, cy - 0.2 * s, cx, cy - s);
    cairo_close_path(cr);
}
void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals) {
    for (int i = 0; i < petals; ++i) {
        double a = i * 2 * M_PI / petals + M_PI / 2;
        // Petal centres sit 0.55 r out with radius 0.45 r, so the flower reaches exactly r. The
        // petals are separate subpaths, wound alike, and merge under the winding rule.
        ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45, r * 0.45);
    }
}

// Three box blurs approximate a gaussian; enough for soft toy-like shadows.
static void blurA8(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int st = cairo_image_surface_get_stride(s);
    uint8_t* d = cairo_image_surface_get_data(s);
    std::vector<int> tmp(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uint8_t* row = d + y * st;
            int acc = 0;
            // Fills the window around pixel 0, repeating the edge pixel for positions outside the
            // image.
            for (int x = -radius; x <= radius; ++x) acc += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[x] = acc / (2 * radius + 1);
                // Slides the window by one pixel, so the cost does not grow with the radius.
                // Results go to tmp because the outgoing value must still be the unblurred one.
                // With radius 1, the row 0 0 90 0 0 becomes 0 30 30 30 0.
                acc += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            for (int x = 0; x < w; ++x) row[x] = (uint8_t)tmp[x];
        }
        for (int x = 0; x < w; ++x) {
            int acc = 0;
            for (int y = -radius; y <= radius; ++y) acc += d[std::clamp(y, 0, h - 1) * st + x];
            for (int y = 0; y < h; ++y) {
                tmp[y] = acc / (2 * radius + 1);
                acc += d[std::min(y + radius + 1, h - 1) * st + x] -
                       d[std::max(y - radius, 0) * st + x];
            }
            for (int y = 0; y < h; ++y) d[y * st + x] = (uint8_t)tmp[y];
        }
    }
    // Tells cairo the pixels were changed behind its back; it may otherwise use stale data.
    cairo_surface_mark_dirty(s);
}

static void blurred(Canvas& c, const PathFn& path, double dx, double dy, double blur, RGBA col) {
    cairo_t* cr = c.cr();
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, c.w(), c.h());
    cairo_t* mc = cairo_create(m);
    cairo_matrix_t mat;
    cairo_get_matrix(cr, &mat);
    // The mask has the canvas's size and matrix, so the path lands on the same pixels as if drawn
    // directly.
    cairo_set_matrix(mc, &mat);
    path(mc);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    // Blur radius is given in user units; scale it to pixels.
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    double k = std::hypot(ux, uy);
    // Half the blur in pixels is the box radius: 10 units at scale 1 give 5. Below one pixel it
    // rounds to 0 and the edge stays sharp.
    blurA8(m, (int)std::lround(blur * k / 2));
    double ddx = dx, ddy = dy;
    cairo_user_to_device_distance(cr, &ddx, &ddy);
    cairo_save(cr);
    // The mask is already in pixels, so it is painted without the user matrix, and its offset was
    // converted above. Under local() an offset of (0, -4) becomes 4 pixels down.
    cairo_identity_matrix(cr);
    setColor(cr, col);
    cairo_mask_surface(cr, m, ddx, ddy);
    cairo_restore(cr);
    cairo_surface_destroy(m);
}
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, double blur, RGBA col) {
    blurred(c, path, dx, dy, blur, col);
}
void glow(Canvas& c, const PathFn& path, double blur, RGBA col) {
    blurred(c, path, 0, 0, blur, col);
}

void fillV(cairo_t* cr, double y0, double y1, RGBA bottom, RGBA top, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_pattern_add_color_stop_rgba(p, 1, top.r, top.g, top.b, top.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference, so the pattern remains valid as its source.
    cairo_pattern_destroy(p);
}
void fillRadial(cairo_t* cr, double cx, double cy, double r, RGBA in, RGBA out, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, in.r, in.g, in.b, in.a);
    cairo_pattern_add_color_stop_rgba(p, 1, out.r, out.g, out.b, out.a);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Works in a unit circle stretched to the ellipse. The bright point sits a little above the
    // centre, and alpha reaches zero on the rim, so no edge shows. Call it with no path pending,
    // since the arc would join on to it.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.2, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

static void textPath(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, -1);  // undo the y-up flip so glyphs stand upright
    // Centres the inked box, not the advance. With width 40 and x_bearing 2 the pen starts at -22,
    // so the ink runs from -20 to 20.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    cairo_restore(cr);
}
// Measures ink only, so trailing spaces do not count. It leaves the font and size set on the
// context.
double textWidth(cairo_t* cr, const std::string& s, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.width;
}
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, RGBA fill,
          RGBA outline, double outlineW) {
    cairo_new_path(cr);
    textPath(cr, s, cx, cy, size);
    if (outlineW > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineW);
        // The outline is stroked first and the fill then covers its inner half, so about half of
        // outlineW stays visible.
        cairo_stroke_preserve(cr);
    }
    fillV(cr, cy - size / 2, cy + size / 2, fill, lighter(fill, 0.45));
}

}  // namespace ag
