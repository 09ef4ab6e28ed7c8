// Cairo drawing helpers shared by every picture family.
// All drawing is done in y-up coordinates (origin bottom-left), the way the game
// places sprites, so positions can be copied straight from the layout tables.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace ag {

struct RGBA {
    double r = 0, g = 0, b = 0, a = 1;
};
RGBA hex(unsigned rgb, double a = 1.0);
RGBA mix(RGBA x, RGBA y, double t);
RGBA lighter(RGBA c, double t);  // towards white
RGBA darker(RGBA c, double t);   // towards black
void setColor(cairo_t* cr, RGBA c);
void setColor(cairo_t* cr, RGBA c, double alpha);

struct Pt {
    double x = 0, y = 0;
};

// Where a sprite sits on screen; maps screen (design) points into the sprite's
// own picture so that a shape drawn in screen points lands where the game shows it.
struct Frame {
    double w = 0, h = 0;  // picture size in pixels
    double x = 0, y = 0;  // sprite position on screen
    double rot = 0;       // degrees clockwise, as the engine rotates
    double scale = 1;
    bool flipX = false;
    double ax = 0.5, ay = 0.5;    // anchor
    Pt toScreen(Pt local) const;  // local picture point (y-up) to screen
    Pt toLocal(Pt screen) const;
};

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surf_; }
    int w() const { return w_; }
    int h() const { return h_; }
    // Resets the matrix to picture coordinates, y up.
    void local();
    // Sets the matrix so that drawing happens in screen points for a sprite at `f`.
    void screen(const Frame& f);
    void save(const std::string& path) const;

private:
    int w_, h_;
    cairo_surface_t* surf_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points,
              double rotDeg = 90);
void heartPath(cairo_t* cr, double cx, double cy, double s);
void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals);

// Soft drop shadow of a path, blurred, drawn under what follows.
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, double blur, RGBA col);
// Soft glow: the path blurred and drawn with `col` (additive-looking halo).
void glow(Canvas& c, const PathFn& path, double blur, RGBA col);

// Fills the current path with a vertical gradient from top colour to bottom colour
// between y0 (bottom) and y1 (top), in current user coordinates.
void fillV(cairo_t* cr, double y0, double y1, RGBA bottom, RGBA top, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, RGBA inner, RGBA outer,
                bool preserve = false);
// Glossy highlight: a white ellipse fading out, for buttons and jewels.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

// Text centred at (cx, cy) in y-up user space, DejaVu Sans Bold, with outline.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, RGBA fill,
          RGBA outline, double outlineW);
double textWidth(cairo_t* cr, const std::string& s, double size);

void mkdirsFor(const std::string& path);

}  // namespace ag
