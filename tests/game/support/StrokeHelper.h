#pragma once
// Plays the first styling screen as a player would: grabs the comb and drags its
// tip along a guide, through the start marker, the four dots and the end marker.
// Every touch point is worked out from the live transforms of the guide and the
// comb at the time of the stroke, so the helper follows the comb's turns and the
// guides' moves through the lesson.

#include <vector>

#include "Classes/screens/HairStyleScene.h"
#include "engine/base/Geometry.h"
#include "tests/support/GameTestEnv.h"

namespace strokes {

// The touch location that puts the comb tip on `arrowPoint` (a point of the
// guide's arrow space), with the comb turned as it is now.
engine::Vec2 touchFor(const Comb& comb, const StrokeGuide& guide, engine::Vec2 arrowPoint);

// The touch locations of one whole stroke: start marker, dots 1 to 4, end marker.
std::vector<engine::Vec2> strokePath(const Comb& comb, const StrokeGuide& guide);

// The arrow-space places a stroke passes, in stroke order.
engine::Vec2 startPoint(const StrokeGuide& guide);
engine::Vec2 dotPoint(const StrokeGuide& guide, int i);  // 0-based
engine::Vec2 endPoint(const StrokeGuide& guide);

}  // namespace strokes

// The first styling screen running on its own, with the generated asset pack.
class HairStyleTest : public testenv::GameTestEnv {
protected:
    void SetUp() override;

    HairStyleScene& screen() const { return *screen_; }
    StrokeGuide& guide(int n) const { return screen_->guide(n); }
    const Comb& comb() const { return screen_->combing; }

    // Taps rail button n at its centre.
    void tapRail(int n);
    // A touch that begins on the comb where it stands now.
    void grabComb();
    // Moves the grabbed comb so its tip lands on `arrowPoint` of guide n.
    void tipTo(int n, engine::Vec2 arrowPoint);
    // One whole stroke along guide n, from grab to lift.
    void stroke(int n);
    // Drags the hairpin from its home to `to` and lifts it there.
    void dropHairpin(engine::Vec2 to);

    // Every guide shown now, by number.
    std::vector<int> shownGuides() const;

private:
    HairStyleScene* screen_ = nullptr;
};
