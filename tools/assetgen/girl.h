// The three girls seen from the front, drawn once in the make-up screen's points
// (face centre near (320, 500)); every screen's picture of a girl is this drawing
// mapped through that screen's placement, so each girl looks the same everywhere.
#pragma once
#include "gfx.h"

namespace ag::girl {

// Make-up screen layout of the face: eyes, lips, cheeks and ear lobes.
constexpr double kEyeY = 511, kEyeDx = 70, kEyeCx = 316;
constexpr double kLipX = 319, kLipY = 338;
constexpr double kCheekY = 428, kCheekDx = 108, kCheekCx = 318;
constexpr double kLobeY = 432, kLobeDx = 170, kLobeCx = 320;

void body(cairo_t* cr, int n, bool fullLength);
// Waist-up variant cut at `cutY` (girl units, below the default waist) and,
// without the left arm, for a girl who raises that arm.
void bodyCut(cairo_t* cr, int n, double cutY, bool leftArm);
// An upper arm from the left shoulder down to `elbow` (girl units).
void leftUpperArm(cairo_t* cr, int n, double elbowX, double elbowY);
void face(cairo_t* cr, int n);  // skin, ears, brows, nose; the eyes left open
void eyeWhites(cairo_t* cr);
void irises(cairo_t* cr, RGBA col, double cx, double cy);  // both irises around (cx, cy)
void closedEyes(cairo_t* cr, int n);
void lipsShape(cairo_t* cr);  // path only
void lips(cairo_t* cr, RGBA col);
void hair(cairo_t* cr, int style);  // front hair; style = girl number
void cheekBlush(cairo_t* cr, RGBA col, double alpha);

}  // namespace ag::girl
