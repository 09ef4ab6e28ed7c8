#pragma once
// Where the 640 x 960 portrait design space sits in a browser window: the largest
// box of that shape that fits, centred, in CSS pixels, and the drawing buffer
// behind it in device pixels so it stays sharp on high-density screens.

namespace web {

struct Letterbox {
    double cssX = 0, cssY = 0;  // top-left corner of the canvas in the window
    double cssWidth = 0, cssHeight = 0;
    int pixelWidth = 0, pixelHeight = 0;  // the drawing buffer
};

// windowWidth/Height in CSS pixels; devicePixelRatio as the browser reports it
// (anything not positive counts as 1). A window too small still gets a 2 x 3 buffer.
Letterbox fitPortrait(double windowWidth, double windowHeight, double devicePixelRatio);

// A point in CSS pixels relative to the canvas, into the drawing buffer's pixels.
struct ViewPoint {
    float x, y;
};
ViewPoint toView(const Letterbox& box, double cssX, double cssY);

}  // namespace web
