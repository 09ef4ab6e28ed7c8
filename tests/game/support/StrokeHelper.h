#pragma once
// Plays a styling screen as a player would: grabs the comb and drags its tip
// along a guide, through the start marker, the four dots and the end marker.
// Every touch point is worked out from the live transforms of the guide and the
// comb at the time of the stroke, so the helper follows the comb's turns and the
// guides' moves through the lesson.

#include <vector>

#include "Classes/screens/HairStyleScene.h"
#include "Classes/styling/StylingShell.h"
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

// A styling screen running on its own, with the generated asset pack.
class StylingTest : public testenv::GameTestEnv {
protected:
    // Runs the scene and finds its screen; skips the test without the asset pack.
    void start(engine::Scene* (*makeScene)());

    StylingShell& shell() const { return *shell_; }
    engine::Node* screenNode() const { return node_; }
    StrokeGuide& guide(int n) const { return shell_->guide(n); }
    const Comb& comb() const { return shell_->combing; }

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
    // The rail buttons enabled now.
    std::vector<int> enabledButtons() const;

private:
    StylingShell* shell_ = nullptr;
    engine::Node* node_ = nullptr;
};

// The same for one screen class, reachable by its own type.
template <class S>
class StylingScreenTest : public StylingTest {
protected:
    void SetUp() override {
        StylingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        start(&S::scene);
        if (IsSkipped() || HasFatalFailure()) return;
        screen_ = dynamic_cast<S*>(screenNode());
        ASSERT_NE(screen_, nullptr);
    }
    S& screen() const { return *screen_; }

private:
    S* screen_ = nullptr;
};

using HairStyleTest = StylingScreenTest<HairStyleScene>;
