#pragma once
// The screen every styling screen shares: background, lights and body, the tool
// rail with its spins, the comb and guides, the hairpin and its slots, the zoom,
// rotate and delete controls, the grids, the clip and the next button, and the
// order in which the three touch handlers run their tests. What differs between
// the screens is their lesson table (what they create and in which order, what
// each stroke does), so a screen is its table and a few lines.
//
// A styling screen derives from StylingScreen<Itself> (StylingScreen.h), which
// gives it this shell's members under their designed names. The shell adds every
// node to the screen (the tree owns them) and keeps plain pointers.

#include <string>
#include <vector>

#include "Classes/services/HairColour.h"
#include "Classes/styling/AccessoryTray.h"
#include "Classes/styling/Comb.h"
#include "Classes/styling/HairFeedback.h"
#include "Classes/styling/HairSnapshot.h"
#include "Classes/styling/LessonPlayer.h"
#include "Classes/styling/LessonStage.h"
#include "Classes/styling/LessonTable.h"
#include "Classes/styling/PinStage.h"
#include "Classes/styling/StrokeGuide.h"
#include "Classes/styling/ToolRail.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StylingShell : public StylingState, public LessonStage {
public:
    static constexpr int kMaxGuide = 16;

    StylingShell() = default;
    StylingShell(const StylingShell&) = delete;
    StylingShell& operator=(const StylingShell&) = delete;

    // Builds `screen` from the lesson's creation list, its hair in `girl`'s colour.
    // Jewel choices are recorded in `jewelFlags` (`jewelFlagCount` slots, by jewel
    // number) when given.
    bool buildShell(engine::Node* screen, engine::Size winSize, const lesson::Lesson& lesson,
                    int girl, unsigned char* jewelFlags, size_t jewelFlagCount);

    // --- the designed member functions --------------------------------------------------
    // The callback of all six rail buttons.
    void menuNextBack(engine::Node* sender);
    void changetexture(engine::Sprite* sprite, const std::string& path) override {
        HairFeedback::changetexture(sprite, HairColour::picture(path, girl_));
    }
    void showParticle() override { feedback.showParticle(); }
    void PlaySound() override { feedback.PlaySound(); }
    void HairBrushSound() override { feedback.HairBrushSound(); }
    void showDiamonds(int n) { tray.showDiamonds(n); }
    void showcatchers(int n) { tray.showcatchers(n); }
    void zoomIn() { tray.zoomIn(); }
    void zoomOut() { tray.zoomOut(); }
    void rotateClockWise() { tray.rotateClockWise(); }
    void rotateAntiClockWise() { tray.rotateAntiClockWise(); }
    // The snapshot hand-off to the make-up screen.
    void goToNextScene();

    // --- touches, in design points, in the styling screens' order ----------------------
    void styleTouchBegan(engine::Vec2 p);
    void styleTouchMoved(engine::Vec2 p);
    void styleTouchEnded();

    // Guide n as the lesson numbers it; a number the lesson has no guide for gives
    // a guide with no arrow, never shown.
    StrokeGuide& guide(int n) override;
    const StrokeGuide& guide(int n) const;
    const lesson::Lesson& lessonTable() const override { return *lesson_; }
    // Runs effects of the lesson's kind, as a stroke would.
    void play(const lesson::Effects& effects) { player_.run(effects); }

    // --- components and kept nodes (read by tests and the state dump) -------------------
    HairFeedback feedback;
    Comb combing;
    PinStage pins;
    ToolRail rail;
    AccessoryTray tray;
    HairSnapshot snapshot;

    engine::Sprite* background = nullptr;
    engine::Sprite* lights = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* nextButton = nullptr;

private:
    // --- what the lesson player acts on besides the above ---------------------------
    StylingState& styling() override { return *this; }
    Comb& comb() override { return combing; }
    void clearPins() override { pins.clear(); }
    void handToHairpin() override;
    void openDecorating() override;

    void create(const lesson::Creation& c);
    void createBackdrop();
    void createHair(const lesson::Creation& c);
    void createGuides(const std::vector<int>& numbers);
    void createNextButton();
    void startCombStage();

    engine::Node* screen_ = nullptr;
    engine::Size winSize_;
    const lesson::Lesson* lesson_ = nullptr;
    int girl_ = 0;  // whose hair colour the pictures are drawn in
    LessonPlayer player_{*this};
    StrokeGuide guides_[kMaxGuide + 1];  // by number; 0 is never used
};
