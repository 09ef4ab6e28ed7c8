#pragma once
// Plays a styling screen as a player would: grabs the comb and drags its tip
// along a guide, through the start marker, the four dots and the end marker.
// Every touch point is worked out from the live transforms of the guide and the
// comb at the time of the stroke, so the helper follows the comb's turns and the
// guides' moves through the lesson.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Classes/screens/HairStyleScene.h"
#include "Classes/styling/StylingShell.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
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

using HairSprite = engine::Sprite* StylingState::*;

// One stroke of a lesson as its table says: the guide to stroke, the sprite whose
// picture it sets and that picture. Optional checks: how many times the brush
// sounds, and the comb's rotation after the stroke.
struct Stroke {
    int guide;
    HairSprite sprite;
    std::string picture;
    int brushes = -1;            // -1: not checked
    float comb = std::nanf("");  // NaN: not checked
};
using Strokes = std::vector<Stroke>;

// `count` strokes over the three strands of a braid starting at `firstGuide`,
// stroked in turn, setting `pictures` in order on `sprite`; each brushes once.
void addBraid(Strokes& out, int firstGuide, HairSprite sprite, const std::string& set,
              const std::vector<int>& pictures);
// "hairstyle/hairstyle<style>/<n>.png".
std::string picture(int style, int n);

// The hand-off's picture in `writable`, once its write has finished: a whole
// 640 x 960 frame (the test stops here when it is not).
void snapshotPicture(const std::string& writable, engine::Image& image);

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

    // Reads the hand-off's picture: 640 x 960, and how many of its pixels are drawn
    // (not fully transparent).
    void readSnapshot(size_t* drawnPixels);

    // --- whole lessons --------------------------------------------------------------
    // The picture every hair sprite should show; the tests set the pictures the
    // screen is created with, the strokes played update them.
    std::vector<std::pair<strokes::HairSprite, std::string>> expectedPictures;
    void expectPicture(strokes::HairSprite sprite, const std::string& picture);

    // Rail button 1, then every stroke of the comb stage in order: after each
    // stroke every sprite of `expectedPictures` shows its picture, the stroked
    // one visible. The stage ends with no guide and no comb on screen.
    void playCombStage(int stage, const strokes::Strokes& strokes);
    // Rail button 4, then the hairpin dropped on every other slot it can cover
    // without covering slot k (refused, back home), then on slot k (placed).
    void playPinStage(int k);
    // A place for the pin whose box holds slot j's point but not slot k's.
    bool pinPointCovering(int j, int k, engine::Vec2* out) const;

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
