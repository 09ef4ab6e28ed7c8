/*
 * Runs the make-up screen, where lens, cheek shade, lipstick and earrings are chosen on four tool
 * screens that share one window. buildScreen creates the nodes of all four at once and shows only
 * the first; the arrows then change currentScreen, and showToolScreen swaps visibility and the
 * four on-flags. A touch goes to the strip whose flag is set, and stripTest passes the item's
 * number to a choose method. Lenses and earrings are put on at once, while cheek shades and
 * lipsticks are painted on by dragging a tool. The static choices carry the result to LastScene.
 */
#include "Classes/screens/MakeUpScene.h"

#include <cstdio>
#include <string>

#include "Classes/makeup/MaskLayer.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/LoadingScene.h"
#include "Classes/screens/MakeUpLayout.h"
#include "Classes/shell/NamedSprite.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ScrollView.h"

// LastScene builds file names from the lips and lens numbers without a range check, so they must
// always name an existing picture; starting at 1 covers a player who chooses nothing. Being
// static, they keep their value from one visit to the next.
int MakeUpScene::LipsSelected = 1;
int MakeUpScene::LensSelected = 1;
int MakeUpScene::CheekShadeSelected = 1;
int MakeUpScene::EarRingSelected = 1;
// 0 means none. Unlike the Selected numbers, the two Worn numbers are cleared by buildScreen, so
// the showcase puts on only what was chosen since then.
int MakeUpScene::CheekShadeWorn = 0;
int MakeUpScene::EarRingWorn = 0;
int MakeUpScene::EyeBrowSelected = 1;
int MakeUpScene::HairSelected = 1;
int MakeUpScene::TatooSelected = 1;
int MakeUpScene::LashesSelected = 1;
int MakeUpScene::LinerSelected = 1;
int MakeUpScene::EyeShadeSelected = 1;

using engine::Sprite;
using engine::Vec2;
namespace L = MakeUpLayout;

namespace {
constexpr const char* kChoiceSound = "sounds vanitoria/general_button3.mp3";

// The format must hold exactly one %d. A path of 128 characters or more would be cut short, as
// snprintf stops at the buffer's size.
std::string numbered(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// Takes the first visibility as an argument, so pictures of later tool screens can be created
// hidden and need only be switched on afterwards.
Sprite* prop(engine::Node* parent, const L::Prop& p, bool shown) {
    Sprite* s = addSprite(parent, p.name, p.picture, p.place, p.z);
    s->setVisible(shown);
    return s;
}

// Null and hidden nodes are never hit. The box is in the parent's space, so p has to be in that
// space too; the finish button, a child of the screen itself, can be tested with the touch point
// as it is.
bool hit(const engine::Node* n, Vec2 p) {
    return n && n->isVisible() && n->boundingBox().containsPoint(p);
}

// Skips null entries, so a caller may list nodes that do not exist.
void show(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* n : nodes)
        if (n) n->setVisible(shown);
}

// Switches sight and touch together, because hiding a strip and stopping it from taking touches
// are two separate settings.
void stripOn(engine::ScrollView* strip, bool on) {
    strip->setVisible(on);
    strip->setTouchEnabled(on);
}
}  // namespace

bool MakeUpScene::buildScreen() {
    using namespace engine;
    // The starting state must agree with the visibility given below: only the lens table and lens
    // case are created shown.
    currentScreen = L::LensScreen;
    lensScreenOn = true;
    CheekShadeWorn = 0;  // her make-up starts bare
    EarRingWorn = 0;
    effects.attach(this);
    ShowStarParticle();

    // Holds the background and the girl except for her hair, which buildGirl adds to the screen
    // itself so that it can lie above the pictures at z 7.
    characterContainer = Layer::create();
    characterContainer->setName("characterContainer");
    addChild(characterContainer, 2);
    background = Sprite::create("makeup scene/bg.png");
    background->setName("background");
    background->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
    characterContainer->addChild(background, 0);
    buildGirl();

    // The lists must exist before the buildStrip calls, which fill them through the plain pointers
    // handed over; these members keep the ownership.
    lensItems.reset(ObjectList::create(L::kStripListCapacity));
    cheekItems.reset(ObjectList::create(L::kStripListCapacity));
    lipsItems.reset(ObjectList::create(L::kStripListCapacity));
    earringItems.reset(ObjectList::create(L::kStripListCapacity));

    lensTable = buildTable("lensTable", true);
    lensStrip = buildStrip(lensTable, lensItems.get(), L::LensScreen);
    lensCase = prop(this, L::kLensCase, true);

    cheekTable = buildTable("cheekTable", false);
    cheekStrip = buildStrip(cheekTable, cheekItems.get(), L::CheekScreen);
    // Collects the pictures the painting works with. It is complete only once area, tool and
    // shadow are set, and is handed over in the attach call at the end of this method.
    MakeUpTool::Table brushOnTable;
    brushOnTable.area = prop(this, L::kCheekArea, false);
    brushOnTable.area->setScale(L::kCheekAreaScale);
    brushOnTable.tool = prop(this, L::kCheekBrush, false);
    cheekTool = prop(this, L::kCheekTool, false);
    brushOnTable.shadow = prop(this, L::kCheekShadow, false);

    lipsTable = buildTable("lipsTable", false);
    lipsStrip = buildStrip(lipsTable, lipsItems.get(), L::LipsScreen);
    MakeUpTool::Table lipstickOnTable;
    lipstickOnTable.area = prop(this, L::kLipsArea, false);
    lipstickOnTable.area->setScale(L::kLipsAreaScale);
    lipstickOnTable.tool = prop(this, L::kLipstick, false);
    lipsTool = prop(this, L::kLipsTool, false);
    lipstickOnTable.shadow = prop(this, L::kLipsShadow, false);
    lipsCap = prop(this, L::kLipsCap, false);

    earringTable = buildTable("earringTable", false);
    earringStrip = buildStrip(earringTable, earringItems.get(), L::EarringScreen);
    earringCase = prop(this, L::kEarringCase, false);
    earringSprite = prop(this, L::kEarringSprite, false);
    earringSprite->setScale(L::kEarringScale);

    nextArrow = MenuItemImage::create(L::kArrow, L::kArrow, [this](Node* s) { menuNext(s); });
    nextArrow->setName("nextArrow");
    nextArrow->setPosition(L::kNextArrowPlace);
    backArrow = MenuItemImage::create(L::kArrow, L::kArrow, [this](Node* s) { menuBack(s); });
    backArrow->setName("backArrow");
    backArrow->setPosition(L::kBackArrowPlace);
    // Both arrows use one picture, so the back arrow is turned half round to point the other way.
    // It starts hidden because no tool screen comes before the lenses.
    backArrow->setRotation(-180);
    backArrow->setVisible(false);
    Menu* arrows = Menu::create();
    arrows->setName("arrows");
    arrows->addItem(nextArrow);
    arrows->addItem(backArrow);
    // With the menu at the origin, the arrows' places count as window points.
    arrows->setPosition(0, 0);
    addChild(arrows, L::kMenuZ);

    finishButton = Sprite::create(L::kFinish);
    finishButton->setName("finishButton");
    finishButton->setPosition(L::kFinishPlace);
    addChild(finishButton, L::kMenuZ);
    finishButton->runAction(
        repeatForever(sequence(make<ScaleTo>(0.8f, 1.0f), make<ScaleTo>(0.7f, 1.1f))));

    // Comes before the two tools are attached, since the stage they receive points to this object
    // and to effects, which was attached at the top.
    paint.attach(this, 4, characterContainer);
    const MakeUpTool::Stage stage{this, winSize, characterContainer, &effects, &paint};
    cheekPainting.attach(stage, L::kCheekSpec, brushOnTable);
    lipsPainting.attach(stage, L::kLipsSpec, lipstickOnTable);
    return true;
}

// A selection outside 1 to 3 adds no piece at all, which is why later code tests lensSprite before
// using it.
void MakeUpScene::buildGirl() {
    int girl = CharacterSelectionScene::charSelected;
    if (girl < 1 || girl > 3) return;
    // Pointers to the member pointers, in the row order of kGirl, so that the loop can store each
    // new sprite in its own member.
    Sprite** members[] = {&body, &face, &eyeBall, &lensSprite, &hair, &lips};
    for (size_t i = 0; i < sizeof L::kGirl / sizeof L::kGirl[0]; ++i) {
        const L::Piece& piece = L::kGirl[i];
        Sprite* s = Sprite::create(piece.picture[girl - 1]);
        s->setName(piece.name);
        s->setPosition(piece.place[girl - 1]);
        if (piece.inContainer)
            characterContainer->addChild(s, piece.z);
        else
            addChild(s, piece.z);
        *members[i] = s;
    }
}

// All four tables share one place and z, so no more than one should be visible at a time.
Sprite* MakeUpScene::buildTable(const char* name, bool shown) {
    Sprite* table = addSprite(this, name, L::kTable, L::kTablePlace, L::kTableZ);
    table->setVisible(shown);
    return table;
}

engine::ScrollView* MakeUpScene::buildStrip(Sprite* table, engine::ObjectList* items, int screen) {
    // By tool screen, from the first.
    static const L::Strip* const kStrips[] = {&L::kLensStrip, &L::kCheekStrip, &L::kLipsStrip,
                                              &L::kEarringStrip};
    // Screens count from 1 and the array from 0, so LipsScreen (3) picks entry 2. Any value
    // outside 1 to 4 would read beyond the array.
    const L::Strip& s = *kStrips[screen - L::LensScreen];
    // The sizes below are relative to this picture: with a table 240 high the view is 120 high,
    // and the lens content 170.
    engine::Size t = table->contentSize();
    engine::ScrollView* strip = engine::ScrollView::create(
        engine::Size(t.width, t.height + L::kViewHeightOverTable), nullptr);
    strip->setName(s.name);
    strip->setContentSize(
        engine::Size(winSize.width * s.contentWidthOfW, t.height + s.contentHeightOverTable));
    strip->setDirectionHorizontal();
    strip->setBounceable(true);
    strip->setPosition(0, 0);
    table->addChild(strip, L::kStripZ);
    float x = winSize.width * s.firstXOfW;
    float y = winSize.height * s.itemYOfH;
    for (int n = 1; n <= s.items; ++n) {
        if (s.logsItems) engine::log("i %d", n);
        Sprite* item = Sprite::create(numbered(s.itemPicture, n));
        item->setName(s.itemName + std::to_string(n));
        item->setPosition(x, y);
        // The tag is the choice number that stripTest later hands to the choose method, and it
        // matches the number in the picture's file name.
        item->setTag(n);
        strip->container()->addChild(item, L::kItemZ);
        items->add(item);
        // Steps by the width of the item just placed, so pictures of different widths do not need
        // places of their own.
        x += item->boundingBox().size.width + L::kItemGap;
    }
    // Only the lens strip answers touches at first.
    strip->setTouchEnabled(screen == L::LensScreen);
    return strip;
}

// --- stepping between the tool screens ----------------------------------------------------------

void MakeUpScene::menuNext(engine::Node* sender) {
    // No range check follows: currentScreen stays within 1 to 4 because showToolScreen hides this
    // arrow on the last screen and the back arrow on the first.
    if (sender != nextArrow) return;
    engine::Audio::playEffect(kChoiceSound);
    ++currentScreen;
    engine::log("current Screen in Next %d", currentScreen);
    nextArrow->setEnabled(false);
    backArrow->setEnabled(false);
    // The screen just left goes along as the second argument: stepping from cheeks to lips calls
    // showToolScreen(3, 2).
    showToolScreen(currentScreen, currentScreen - 1);
}

void MakeUpScene::menuBack(engine::Node* sender) {
    if (sender != backArrow) return;
    --currentScreen;
    engine::Audio::playEffect(kChoiceSound);
    nextArrow->setEnabled(false);
    backArrow->setEnabled(false);
    engine::log("current Screen in back %d", currentScreen);
    showToolScreen(currentScreen, currentScreen + 1);
}

void MakeUpScene::showToolScreen(int reached, int from) {
    nextArrow->setEnabled(true);
    backArrow->setEnabled(true);
    // The arrays behind these braced lists live as long as the variables, so both switches below
    // can use them.
    auto lensNodes = {static_cast<engine::Node*>(lensCase), static_cast<engine::Node*>(lensTable)};
    auto cheekNodes = {
        static_cast<engine::Node*>(cheekShadow()), static_cast<engine::Node*>(cheekBrush()),
        static_cast<engine::Node*>(cheekTool), static_cast<engine::Node*>(cheekTable)};
    auto lipsNodes = {static_cast<engine::Node*>(lipsCap), static_cast<engine::Node*>(lipsShadow()),
                      static_cast<engine::Node*>(lipsTool), static_cast<engine::Node*>(lipsTable),
                      static_cast<engine::Node*>(lipstick())};
    auto earringNodes = {static_cast<engine::Node*>(earringCase),
                         static_cast<engine::Node*>(earringTable)};
    // The screen left behind goes first, so a node both rows name ends up shown.
    switch (from) {
        case L::LensScreen:
            stripOn(lensStrip, false);
            show(lensNodes, false);
            break;
        case L::CheekScreen:
            stripOn(cheekStrip, false);
            show(cheekNodes, false);
            break;
        case L::LipsScreen:
            stripOn(lipsStrip, false);
            show(lipsNodes, false);
            break;
        case L::EarringScreen:
            stripOn(earringStrip, false);
            show(earringNodes, false);
            break;
    }
    // Clearing all four before one is set keeps at most one flag on, and the touch methods rely on
    // that to serve a single tool screen.
    lensScreenOn = cheekScreenOn = lipsScreenOn = earringScreenOn = false;
    switch (reached) {
        case L::LensScreen:
            backArrow->setVisible(false);
            stripOn(lensStrip, true);
            show(lensNodes, true);
            lensScreenOn = true;
            break;
        case L::CheekScreen:
            // Only the lens screen hides the back arrow, so coming from the lips it is visible
            // already. The next arrow is handled likewise when stepping back from the earrings.
            if (from == L::LensScreen) backArrow->setVisible(true);
            stripOn(cheekStrip, true);
            show(cheekNodes, true);
            cheekScreenOn = true;
            break;
        case L::LipsScreen:
            if (from == L::EarringScreen) nextArrow->setVisible(true);
            stripOn(lipsStrip, true);
            show(lipsNodes, true);
            lipsScreenOn = true;
            break;
        case L::EarringScreen:
            nextArrow->setVisible(false);
            stripOn(earringStrip, true);
            show(earringNodes, true);
            earringScreenOn = true;
            break;
    }
}

// --- touches -------------------------------------------------------------------------------------

void MakeUpScene::stripTest(engine::ObjectList* items, Vec2 p,
                            void (MakeUpScene::*choose)(int, Vec2)) {
    for (size_t i = 0; i < items->count(); ++i) {
        Sprite* item = items->itemAt<Sprite>(i);
        // Items move with the strip's scrolled container, so the window point is first turned into
        // the container's space, where their boxes are measured.
        Vec2 local = item->parent() ? item->parent()->convertToNodeSpace(p) : p;
        // Passes on p and not the local point, because the glance is judged in window coordinates.
        // The loop does not stop at a hit: if boxes overlapped, the later item would have the last
        // word.
        if (item->boundingBox().containsPoint(local)) (this->*choose)(item->tag(), p);
    }
}

void MakeUpScene::chooseLens(int n, Vec2 p) {
    engine::Audio::playEffect(kChoiceSound);
    // Must come before the glance: ShowLens replaces the sprite and sets the new one at rest,
    // which would undo a glance made earlier.
    ShowLens(n);
    glanceToward(p);
}

void MakeUpScene::chooseEarring(int n, Vec2 p) {
    engine::Audio::playEffect(kChoiceSound);
    ShowEarRing(n);
    glanceToward(p);
}

// The unnamed point is not used, but it keeps the signature that stripTest's member pointer
// requires.
void MakeUpScene::chooseCheekShade(int n, Vec2) {
    cheekPainting.choose(n);
    setMaskingParamsForCheekShade(n);
}

void MakeUpScene::chooseLipstick(int n, Vec2) {
    lipsPainting.choose(n);
    setMaskingParamsForLips(n);
}

void MakeUpScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    Vec2 p = touchLocation(touches);
    if (hit(finishButton, p)) {
        engine::Audio::playEffect("btnclick.wav");
        // Makes the loading screen lead on to the showcase instead of the girl choice.
        LoadingScene::sceneNum = 2;
        SceneFlow::changeTo<LoadingScene>(0);
    }
    if (lensTable->isVisible() && lensScreenOn)
        stripTest(lensItems.get(), p, &MakeUpScene::chooseLens);
    if (cheekTable->isVisible() && cheekScreenOn)
        stripTest(cheekItems.get(), p, &MakeUpScene::chooseCheekShade);
    if (lipsTable->isVisible() && lipsScreenOn)
        stripTest(lipsItems.get(), p, &MakeUpScene::chooseLipstick);
    if (earringTable->isVisible() && earringScreenOn)
        stripTest(earringItems.get(), p, &MakeUpScene::chooseEarring);
    // The flag keeps a tool from being picked up while its own screen is not showing, even where
    // the touch falls on its place.
    if (cheekScreenOn) cheekPainting.pickUp(p);
    if (lipsScreenOn) lipsPainting.pickUp(p);
    if (hit(finishButton, p)) engine::Audio::playEffect("sounds vanitoria/button_tap_new.mp3");
}

void MakeUpScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    Vec2 p = touchLocation(touches);
    // Her eyes follow the finger only while a tool is held; a drag with empty hands leaves the
    // lens where it is.
    if (cheekPainting.held()) glanceToward(p);
    if (cheekScreenOn) cheekPainting.paint(p, lensSprite);
    if (lipsPainting.held()) glanceToward(p);
    if (lipsScreenOn) lipsPainting.paint(p, lensSprite);
}

void MakeUpScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    (void)touches;
    // Ends any glance, whether it came from a choice in a strip or from a drag with a tool.
    if (lensSprite) lensSprite->setPosition(L::kLensRest);
    cheekPainting.release();
    lipsPainting.release();
}

void MakeUpScene::glanceToward(Vec2 p) {
    if (!lensSprite) return;
    // In a window of 640 by 960 the band runs from 170 to 490 and the middle is 480. A touch at
    // exactly that height passes none of the tests, so the lens stays where it was.
    float left = winSize.width * 0.5f - L::kGlanceHalfBand;
    float right = winSize.width * 0.5f + L::kGlanceHalfBand;
    float middle = winSize.height * 0.5f;
    // Six tests in a fixed order; where several hold, the later one wins.
    if (p.x >= left && p.x <= right && p.y < middle) lensSprite->setPosition(L::kGlanceBandLow);
    if (p.x > right && p.y < middle) lensSprite->setPosition(L::kGlanceRightLow);
    if (p.x <= left && p.y < middle) lensSprite->setPosition(L::kGlanceLeftLow);
    if (p.x <= left && p.y > middle) lensSprite->setPosition(L::kGlanceLeftHigh);
    if (p.x >= right && p.y > middle) lensSprite->setPosition(L::kGlanceRightHigh);
    // The edges of the band belong to two tests. At (170, 300) both the band and the left test
    // hold and kGlanceLeftLow wins; at (170, 700) this last test overrides kGlanceLeftHigh.
    if (p.x >= left && p.x <= right && p.y > middle) lensSprite->setPosition(L::kGlanceBandHigh);
}

// --- choices
// ---------------------------------------------------------------------------------------

void MakeUpScene::ShowLens(int n) {
    // Copied before the old sprite is removed, as it may not outlive its removal; the new lens
    // then keeps the same node name.
    std::string name = lensSprite ? lensSprite->name() : "lensSprite";
    if (lensSprite) lensSprite->removeFromParent();
    lensSprite = Sprite::create(numbered("makeup scene/lense/%d.png", n));
    lensSprite->setName(name);
    lensSprite->setPosition(L::kLensRest);
    // 2 is the z of lensSprite in kGirl, which keeps a new lens over the eyeball and under the
    // face.
    characterContainer->addChild(lensSprite, 2);
    LensSelected = n;
    ShowStarParticle();
    PlaySound();
}

void MakeUpScene::ShowEarRing(int n) {
    // The first choice takes away the hidden starter picture, later ones the pair worn before, so
    // pairs do not pile up.
    if (earringSprite) earringSprite->removeFromParent();
    earringSprite = Sprite::create(numbered("makeup scene/ear rings/%d.png", n));
    earringSprite->setName("earringSprite");
    earringSprite->setPosition(L::kEarringSprite.place);
    addChild(earringSprite, L::kEarringSprite.z);
    earringSprite->setScale(L::kEarringScale);
    EarRingSelected = n;
    EarRingWorn = n;
    ShowStarParticle();
    PlaySound();
}

void MakeUpScene::setMaskingParamsForCheekShade(int n) {
    // CheekShadeSelected changes only when the painting returns true, while CheekShadeWorn takes
    // the number on each call.
    if (cheekPainting.setMaskingParams(n, L::kCheekSpec.shadePlace)) CheekShadeSelected = n;
    CheekShadeWorn = n;
}

void MakeUpScene::setMaskingParamsForLips(int n) {
    // Lipsticks 1 and 2 keep this place. The two ranges below do not overlap, so at most one
    // replaces it: 4 gives (318, 350.70416) and 7 gives (319, 343.94348).
    Vec2 place = L::kLipsSpec.shadePlace;
    engine::log("tag of lipstick %d", n);
    if (n >= 3 && n <= 5) {
        engine::log("in Condition tag");
        place = L::kLipsShade3To5;
    }
    if (n >= 6) {
        engine::log("in Condition tag");
        place = L::kLipsShade6Up;
    }
    // LipsSelected, from which the showcase picks its lips picture, keeps its old number when the
    // painting returns false.
    if (lipsPainting.setMaskingParams(n, place)) LipsSelected = n;
}
