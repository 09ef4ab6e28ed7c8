#pragma once
// The first styling screen: the player combs and braids the first hair style
// stroke by stroke, pins each finished section, then decorates the braid and
// hands the decorations on to the make-up screen.
//
// The screen owns its mechanics as components (comb and guides, pin stages, rail,
// accessory tray, snapshot, feedback) and keeps the designed member functions as
// thin calls into them. Node pointers are plain: the tree owns the nodes.

#include <vector>

#include "Classes/shell/ScreenShell.h"
#include "Classes/styling/AccessoryTray.h"
#include "Classes/styling/Comb.h"
#include "Classes/styling/HairFeedback.h"
#include "Classes/styling/HairSnapshot.h"
#include "Classes/styling/PinStage.h"
#include "Classes/styling/StrokeGuide.h"
#include "Classes/styling/ToolRail.h"

namespace engine {
class Sprite;
}

class HairStyleScene : public Screen<HairStyleScene> {
public:
    static constexpr const char* kName = "HairStyleScene";
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;
    static constexpr int kGuides = 14;

    // Jewel choices made, by jewel number; slot 5 exists so the fifth jewel of the
    // grid is recorded inside the array.
    static unsigned char diamonds[6];

    bool buildScreen();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // The callback of all six rail buttons.
    void menuNextBack(engine::Node* sender);

    // Feedback, accessories and the hand-off, by their designed names.
    void changetexture(engine::Sprite* sprite, const std::string& path);
    void showParticle();
    void PlaySound();
    void HairBrushSound();
    void showDiamonds(int n);
    void showcatchers(int n);
    void zoomIn();
    void zoomOut();
    void rotateClockWise();
    void rotateAntiClockWise();
    void goToNextScene();

    // Turning points of the lesson, named by its tables of strokes.
    void beginBraidB();
    void endCombStage1();
    void endCombStage2();
    void endCombStage3();
    void endCombStage4();

    // 1-based, guide 1 to guide 14.
    StrokeGuide& guide(int n) { return guides_[n - 1]; }

    // --- components and kept nodes (read by tests and the state dump) -----------------------
    HairFeedback feedback;
    Comb combing;
    PinStage pins;
    ToolRail rail;
    AccessoryTray tray;
    HairSnapshot snapshot;

    engine::Sprite* background = nullptr;
    engine::Sprite* lights = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* hairBase = nullptr;
    engine::Sprite* hairStart = nullptr;
    engine::Sprite* braidA = nullptr;
    engine::Sprite* braidB1 = nullptr;
    engine::Sprite* braidB2 = nullptr;
    engine::Sprite* braidC1 = nullptr;
    engine::Sprite* braidC2 = nullptr;
    engine::Sprite* hairFinal = nullptr;
    engine::Sprite* nextButton = nullptr;

    int combStage = 0;       // times rail button 1 was used
    bool stageDone = false;  // guides 1 and 2 have given way to guide 3
    bool braidBPass2 = false;
    bool braidCPass2 = false;

private:
    void createGuide(int n);
    void listGuideOrder();
    engine::Sprite* addHairPicture(int picture, engine::Vec2 at, int z, float rotation = 0,
                                   bool mirrored = false, const char* name = "");

    // The lesson.
    void guide1Done();
    void guide2Done();
    void splitCheck();
    void guide3Done();
    void guide4Done();
    void braidStrokeDone(int guideNumber);
    void guide14Done();
    void endPinnedCombStage();
    void pinPlaced(int slot);

    StrokeGuide guides_[kGuides];
};
