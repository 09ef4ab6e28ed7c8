#pragma once
// The make-up screen opened in-process for a chosen girl, with the moves a
// player makes on it: stepping between tool screens, tapping strip items,
// rubbing a tool over the girl, and reading what the screen shows.

#include <string>
#include <vector>

#include "Classes/screens/MakeUpScene.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "tests/support/GameTestEnv.h"

namespace makeup {

struct RGBA {
    int r, g, b, a;
};

class MakeUpTest : public testenv::GameTestEnv {
protected:
    // Builds the screen for `girl` as the first scene and runs one frame.
    MakeUpScene* open(int girl = 1);
    MakeUpScene* screen() const { return screen_; }

    // Touches of the helpers below run one frame each, as the driver's do,
    // unless `quick`: then only the handlers run (painting needs no frame), and
    // a long session costs a frame per choice instead of one per touch.
    bool quick = false;
    void touch(int phase, float x, float y);

    // Through the arrows, from the tool screen shown now.
    void stepTo(int toolScreen);
    // Taps item n of a strip at its middle, as a finger would.
    void tapItem(engine::ObjectList* items, int n);
    void chooseCheekShade(int n);
    void chooseLipstick(int n);
    // Picks the tool up from `from`, moves the finger over `path`, lifts it.
    void rub(engine::Vec2 from, const std::vector<engine::Vec2>& path);
    void rubCheek(const std::vector<engine::Vec2>& path);
    void rubLips(const std::vector<engine::Vec2>& path);

    // Takes the running bursts and puffs off the screen, so a shot shows only
    // what stays (they run out by themselves within seconds of frames).
    void clearEffects();
    // The frame as shown (draws one), and a pixel of it at a design point.
    engine::Image shot();

private:
    MakeUpScene* screen_ = nullptr;
};

// A finger path whose tool tip (40 left, 70 up of the finger) sweeps the box of
// tips from (x0, y0) to (x1, y1) in rows `step` apart.
std::vector<engine::Vec2> sweepTips(float x0, float y0, float x1, float y1, float step = 6);
bool near(RGBA a, RGBA b, int tolerance);
// A pixel of a 640 × 960 picture at a design point.
RGBA pixelAt(const engine::Image& image, float x, float y);
// The largest difference of any channel of any pixel.
int maxDifference(const engine::Image& a, const engine::Image& b);

}  // namespace makeup
