#pragma once
// The make-up screen: the chosen girl over the vanity room and four tool screens
// on a table, stepped through with two arrows: lenses, cheek shades, lipsticks
// and earrings, each with a scrolling strip of choices. Lenses and earrings go on
// at once; a cheek shade or lipstick loads a tool that is rubbed onto the girl.
// The pulsing finish button leaves for the showcase.
//
// The mechanics are components (the two rub-on tools, the paint folding, the
// effects); the screen keeps the designed member functions as thin calls into
// them, and asks each tool for the nodes and choice it keeps. Node pointers are
// plain: the tree owns the nodes.

#include <vector>

#include "Classes/makeup/MakeUpEffects.h"
#include "Classes/makeup/MakeUpTool.h"
#include "Classes/makeup/PaintStack.h"
#include "Classes/shell/ScreenShell.h"
#include "engine/base/ObjectList.h"
#include "engine/base/Ref.h"

class MaskLayer;
namespace engine {
class Layer;
class MenuItemImage;
class ScrollView;
class Sprite;
}  // namespace engine

class MakeUpScene : public Screen<MakeUpScene> {
public:
    static constexpr const char* kName = "MakeUpScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int LipsSelected;
    static int LensSelected;
    static int CheekShadeSelected;
    static int EarRingSelected;
    // What the showcase puts on: the cheek shade and earrings chosen on this
    // play-through's one visit here, 0 for none (the choices above outlive the
    // play-through). The screen clears them when it is built, which comes after
    // the girl choice, so no screen before it needs to know them.
    static int CheekShadeWorn;
    static int EarRingWorn;
    static int EyeBrowSelected;
    static int HairSelected;  // not the hair style: nothing uses it
    static int TatooSelected;
    static int LashesSelected;
    static int LinerSelected;
    static int EyeShadeSelected;

    bool buildScreen();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void menuNext(engine::Node* sender);
    void menuBack(engine::Node* sender);
    // Turns the lens toward a point: down or up, left or right of the face.
    void glanceToward(engine::Vec2 p);

    void ShowLens(int n);
    void ShowEarRing(int n);
    void ShowGliter() { effects.ShowGliter(); }
    void ShowStarParticle() { effects.ShowStarParticle(); }
    void PlaySound() { effects.PlaySound(); }
    void setMaskingParamsForCheekShade(int n);
    void setMaskingParamsForLips(int n);

    // --- state -------------------------------------------------------------------
    int currentScreen = 0;
    bool lensScreenOn = false, cheekScreenOn = false, lipsScreenOn = false, earringScreenOn = false;
    bool cheekShadePicked() const { return cheekPainting.picked(); }
    bool lipstickPicked() const { return lipsPainting.picked(); }
    engine::RefPtr<engine::ObjectList> lensItems, cheekItems, lipsItems, earringItems;

    // --- nodes, in the order they are made -----------------------------------------
    engine::Layer* characterContainer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite *body = nullptr, *face = nullptr, *eyeBall = nullptr, *lensSprite = nullptr,
                   *hair = nullptr, *lips = nullptr;
    engine::Sprite* lensTable = nullptr;
    engine::ScrollView* lensStrip = nullptr;
    engine::Sprite* lensCase = nullptr;
    engine::Sprite* cheekTable = nullptr;
    engine::ScrollView* cheekStrip = nullptr;
    engine::Sprite* cheekArea() const { return cheekPainting.area(); }
    engine::Sprite* cheekBrush() const { return cheekPainting.onTable(); }
    engine::Sprite* cheekTool = nullptr;
    engine::Sprite* cheekShadow() const { return cheekPainting.shadow(); }
    engine::Sprite* lipsTable = nullptr;
    engine::ScrollView* lipsStrip = nullptr;
    engine::Sprite* lipsArea() const { return lipsPainting.area(); }
    engine::Sprite* lipstick() const { return lipsPainting.onTable(); }
    engine::Sprite* lipsTool = nullptr;
    engine::Sprite* lipsShadow() const { return lipsPainting.shadow(); }
    engine::Sprite* lipsCap = nullptr;
    engine::Sprite* earringTable = nullptr;
    engine::ScrollView* earringStrip = nullptr;
    engine::Sprite *earringCase = nullptr, *earringSprite = nullptr;
    engine::MenuItemImage *nextArrow = nullptr, *backArrow = nullptr;
    engine::Sprite* finishButton = nullptr;

    engine::Sprite* brushInHand() const { return cheekPainting.inHand(); }
    engine::Sprite* lipstickInHand() const { return lipsPainting.inHand(); }
    MaskLayer* cheekMaskLayer() const { return cheekPainting.layer(); }
    MaskLayer* lipsMaskLayer() const { return lipsPainting.layer(); }

    MakeUpEffects effects;
    MakeUpTool cheekPainting, lipsPainting;
    PaintStack paint;

private:
    void buildGirl();
    engine::Sprite* buildTable(const char* name, bool shown);
    // The strip of tool screen `screen` (a MakeUpLayout::ToolScreen).
    engine::ScrollView* buildStrip(engine::Sprite* table, engine::ObjectList* items, int screen);
    void showToolScreen(int reached, int from);
    void stripTest(engine::ObjectList* items, engine::Vec2 p,
                   void (MakeUpScene::*choose)(int, engine::Vec2));
    void chooseLens(int n, engine::Vec2 p);
    void chooseCheekShade(int n, engine::Vec2 p);
    void chooseLipstick(int n, engine::Vec2 p);
    void chooseEarring(int n, engine::Vec2 p);
};
