#include "Classes/screens/HairStyleScene.h"

#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/ui/MenuItemImage.h"

using engine::Sprite;
using engine::Vec2;

unsigned char HairStyleScene::diamonds[6] = {1, 0, 0, 0, 0, 0};

namespace {

// --- where things are --------------------------------------------------------------------

const Vec2 kHairPlace{326, 401.40845f};
const Vec2 kFinalPlace{326, 401.40842f};
const Vec2 kLightsPlace{328.56842f, 713.911f};
const Vec2 kBodyPlace{318, 308.45068f};
const Vec2 kNextPlace{70, 149.15489f};

struct GuidePlace {
    Vec2 position;
    float rotation;
};

// Guides 1 to 14 as the screen builds them.
const GuidePlace kGuidePlaces[HairStyleScene::kGuides] = {
    /*  1 */ {{331, 616.47894f}, 0},
    /*  2 */ {{332, 284.36624f}, 0},
    /*  3 */ {{222, 365.49292f}, -60},
    /*  4 */ {{435, 354.50702f}, 60},
    /*  5 */ {{326, 185.49301f}, 10},
    /*  6 */ {{362, 178.7324f}, -10},
    /*  7 */ {{288, 163.52121f}, 30},
    /*  8 */ {{393, 617.3239f}, 30},
    /*  9 */ {{427, 601.2678f}, 0},
    /* 10 */ {{378, 646.7608f}, 35},
    /* 11 */ {{271, 632.5352f}, -20},
    /* 12 */ {{240, 614.7887f}, 5},
    /* 13 */ {{318, 610.56335f}, -30},
    /* 14 */ {{397, 195.63382f}, -90},
};

// The guide whose arrow comb stages 2 to 5 begin with (stage 1 shows guides 1 and 2).
const int kFirstGuideOfCombStage[6] = {0, 1, 11, 8, 11, 14};

// --- the braids ----------------------------------------------------------------------------

// Each braid is three strands stroked in turn; a finished stroke shows the next
// strand's guide and turns the comb to suit it.
struct BraidStrand {
    int guide;
    int nextGuide;
    int turnLikeGuide;  // the comb takes this guide's rotation ...
    float turnOffset;   // ... plus this
    int pictureBase;    // stroke k shows picture 3k + base
};

const BraidStrand kStrands[] = {
    // braid A on braidA
    {5, 6, 6, 10, 5},
    {6, 7, 7, 20, 6},
    {7, 5, 5, 10, 7},
    // braid B on braidB1, then braidB2
    {8, 9, 9, 15, 30},
    {9, 10, 10, 15, 31},
    {10, 8, 10, 15, 32},  // NOTE: its own rotation, not that of guide 8 it shows
    // braid C on braidC1, then braidC2
    {11, 12, 12, 15, 30},
    {12, 13, 13, 15, 31},
    {13, 11, 11, 15, 32},
};

constexpr int kKeepPicture = 0;

// Strokes whose picture breaks the 3k + base rule.
struct PictureException {
    int guide;
    int k;
    int picture;  // kKeepPicture: the braid sprite is only shown
};

const PictureException kPictureExceptions[] = {
    {5, 1, kKeepPicture},  // braid A appears with its first picture, 8
    {7, 8, 32},           {10, 11, 66}, {10, 13, 72}, {13, 11, 66}, {13, 13, 72},
};

enum class Pass { Any, First, Second };

// What else a braid stroke does, by guide and stroke number, in the order listed.
struct StrokeChange {
    int guide;
    int k;
    Pass pass;
    enum { MoveBy, MoveTo, Turn, Run } kind;
    float x, y;  // the move; for a turn x is the rotation
    void (HairStyleScene::*run)();
};

using S = StrokeChange;
const StrokeChange kStrokeChanges[] = {
    // braid A, stroked once
    {5, 5, Pass::Any, S::MoveBy, 0, -100, nullptr},
    {6, 5, Pass::Any, S::MoveBy, 0, -100, nullptr},
    {7, 4, Pass::Any, S::MoveBy, 0, -100, nullptr},
    {7, 8, Pass::Any, S::Run, 0, 0, &HairStyleScene::beginBraidB},

    // braid B
    {8, 6, Pass::Second, S::Turn, 60, 0, nullptr},
    {8, 6, Pass::Second, S::MoveTo, 328, 514.22534f, nullptr},
    {8, 7, Pass::First, S::MoveTo, 363, 607.3239f, nullptr},
    {8, 10, Pass::First, S::MoveTo, 343, 597.3239f, nullptr},
    {8, 10, Pass::First, S::Turn, 80, 0, nullptr},
    {8, 10, Pass::Second, S::Turn, 70, 0, nullptr},
    {8, 10, Pass::Second, S::MoveTo, 298, 474.22534f, nullptr},
    {9, 6, Pass::First, S::MoveBy, -40, -40, nullptr},
    {9, 6, Pass::Second, S::MoveTo, 355, 481.26764f, nullptr},
    {9, 10, Pass::First, S::MoveTo, 345, 525.49304f, nullptr},
    {10, 6, Pass::Second, S::MoveTo, 289, 532.8169f, nullptr},
    {10, 7, Pass::First, S::MoveTo, 336, 614.78864f, nullptr},
    {10, 7, Pass::First, S::Turn, 60, 0, nullptr},
    {10, 13, Pass::First, S::Run, 0, 0, &HairStyleScene::endCombStage1},
    {10, 13, Pass::Second, S::Run, 0, 0, &HairStyleScene::endCombStage3},

    // braid C
    {11, 2, Pass::Second, S::MoveBy, 30, -10, nullptr},
    {11, 5, Pass::Second, S::MoveBy, 50, -20, nullptr},
    {11, 8, Pass::First, S::Turn, -70, 0, nullptr},
    {11, 8, Pass::First, S::MoveBy, 50, -10, nullptr},
    {11, 10, Pass::First, S::Turn, -80, 0, nullptr},
    {11, 10, Pass::First, S::MoveBy, 70, -50, nullptr},
    {11, 10, Pass::Second, S::Turn, -80, 0, nullptr},
    {11, 10, Pass::Second, S::MoveBy, 70, -30, nullptr},
    {12, 6, Pass::First, S::MoveTo, 280, 594.7887f, nullptr},
    {12, 6, Pass::Second, S::MoveTo, 315, 448.3097f, nullptr},
    {12, 10, Pass::First, S::MoveTo, 310, 564.7887f, nullptr},
    {13, 6, Pass::Second, S::Turn, -80, 0, nullptr},
    {13, 6, Pass::Second, S::MoveTo, 381, 529.4365f, nullptr},
    {13, 13, Pass::First, S::Run, 0, 0, &HairStyleScene::endCombStage2},
    {13, 13, Pass::Second, S::Run, 0, 0, &HairStyleScene::endCombStage4},
};

// Guide 14 is stroked four times in place; the first three strokes walk it up the
// braid and turn it further each time.
struct FinalStroke {
    float rotation;
    float rise;
    int picture;
};
const FinalStroke kFinalStrokes[3] = {
    {-120, 50, 205},
    {-160, 50, 206},
    {-180, 50, 207},
};
constexpr int kFinishedPicture = 208;
constexpr float kCombTurnAlongGuide14 = -15;

// --- pin slots -------------------------------------------------------------------------------

struct SlotPlace {
    Vec2 position;
    float rotation;
};
const SlotPlace kSlots[4] = {
    {{333, 576.33795f}, 40},
    {{353, 564.5069f}, 130},
    {{347, 526.4789f}, 40},
    {{348, 507.8873f}, 130},
};

std::string hairPicture(int n) {
    char path[48];
    std::snprintf(path, sizeof path, "hairstyle/hairstyle1/%d.png", n);
    return path;
}

const BraidStrand* strandOf(int guide) {
    for (const BraidStrand& s : kStrands)
        if (s.guide == guide) return &s;
    return nullptr;
}

int pictureFor(const BraidStrand& strand, int k) {
    for (const PictureException& e : kPictureExceptions)
        if (e.guide == strand.guide && e.k == k) return e.picture;
    return 3 * k + strand.pictureBase;
}

}  // namespace

// --- building --------------------------------------------------------------------------------

Sprite* HairStyleScene::addHairPicture(int picture, Vec2 at, int z, float rotation, bool mirrored,
                                       const char* name) {
    Sprite* s = Sprite::create(hairPicture(picture));
    s->setName(name);
    s->setPosition(at);
    addChild(s, z);
    if (rotation != 0) s->setRotation(rotation);
    if (mirrored) s->setFlipX(true);
    return s;
}

void HairStyleScene::createGuide(int n) {
    const GuidePlace& place = kGuidePlaces[n - 1];
    guide(n).create(this, place.position, place.rotation, "guide" + std::to_string(n));
}

bool HairStyleScene::buildScreen() {
    using namespace engine;
    feedback.attach(this, winSize);
    pins.attach(this, &feedback);
    pins.placed = [this](int slot) { pinPlaced(slot); };
    tray.attach(this, winSize, {nullptr, [this] { showParticle(); }, [this] { PlaySound(); }},
                diamonds, sizeof diamonds);

    background = Sprite::create("hairstyle/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);

    lights = Sprite::create("main Scene/lights.png");
    lights->setName("lights");
    lights->setPosition(kLightsPlace);
    addChild(lights, 1);
    lights->runAction(repeatForever(sequence(make<FadeOut>(1), make<FadeIn>(1))));

    body = Sprite::create("hairstyle/body.png");
    body->setName("body");
    body->setPosition(kBodyPlace);
    addChild(body, 1);

    // The brushed hair waits, transparent, under the unbrushed picture.
    hairBase = addHairPicture(1, kHairPlace, 2, 0, false, "hairBase");
    hairBase->runAction(make<FadeOut>(0));
    hairStart = addHairPicture(1, kHairPlace, 2, 0, false, "hairStart");
    braidA = addHairPicture(8, {296, 184.22531f}, 2, 0, false, "braidA");
    braidA->setVisible(false);
    hairFinal = addHairPicture(204, kFinalPlace, 4, 0, false, "hairFinal");
    hairFinal->setVisible(false);

    rail.create(this, [this](Node* sender) { menuNextBack(sender); });
    tray.createControls();

    for (int n : {1, 2, 3}) createGuide(n);
    combing.create(this);
    for (int n : {4, 5, 6, 7}) createGuide(n);

    braidB1 = addHairPicture(35, {314, 623.66187f}, 2, 0, false, "braidB1");
    braidB1->setVisible(false);
    pins.createSlot(kSlots[0].position, kSlots[0].rotation);
    for (int n : {8, 9, 10}) createGuide(n);
    braidC1 = addHairPicture(33, {350, 622.817f}, 2, 0, true, "braidC1");
    braidC1->setVisible(false);
    pins.createSlot(kSlots[1].position, kSlots[1].rotation);
    braidB2 = addHairPicture(33, {320, 577.1829f}, 2, 20, false, "braidB2");
    braidB2->setVisible(false);
    pins.createSlot(kSlots[2].position, kSlots[2].rotation);
    for (int n : {11, 12, 13}) createGuide(n);
    braidC2 = addHairPicture(33, {332, 570.42255f}, 2, -20, true, "braidC2");
    braidC2->setVisible(false);
    pins.createSlot(kSlots[3].position, kSlots[3].rotation);
    createGuide(14);

    tray.createGrids();
    pins.createPin();
    tray.createClip();

    nextButton = Sprite::create("next.png");
    nextButton->setName("nextButton");
    nextButton->setPosition(kNextPlace);
    addChild(nextButton, 10);
    nextButton->runAction(
        repeatForever(sequence(make<ScaleTo>(0.8f, 1.0f), make<ScaleTo>(0.7f, 1.1f))));

    listGuideOrder();
    return true;
}

void HairStyleScene::listGuideOrder() {
    combing.addGuide(&guide(1), [this] { guide1Done(); });
    combing.addGuide(&guide(2), [this] { guide2Done(); });
    combing.addCheck([this] { splitCheck(); });
    combing.addGuide(&guide(3), [this] { guide3Done(); });
    combing.addGuide(&guide(4), [this] { guide4Done(); });
    for (int n = 5; n <= 13; ++n) combing.addGuide(&guide(n), [this, n] { braidStrokeDone(n); });
    combing.addGuide(&guide(14), [this] { guide14Done(); });
}

// --- the rail --------------------------------------------------------------------------------

void HairStyleScene::menuNextBack(engine::Node* sender) {
    if (sender == rail.button(1)) {
        engine::Audio::playEffect("btnclick.wav");
        rail.stopSpin(1);
        rail.disable(1);
        ++combStage;
        if (combStage == 1) {
            guide(1).show();
            guide(2).show();
            combing.startStage(guide(1).rotation() + 15, false);
        } else if (combStage <= 5) {
            StrokeGuide& first = guide(kFirstGuideOfCombStage[combStage]);
            first.show();
            combing.startStage(first.rotation() + 15, true);
        }
    }
    if (sender == rail.button(4)) {
        engine::Audio::playEffect("btnclick.wav");
        pins.begin();  // the next stage, and the hairpin shown
        rail.stopSpin(4);
        rail.disable(4);
    }
    if (sender == rail.button(3)) {
        engine::Audio::playEffect("btnclick.wav");
        rail.stopSpin(3);
        rail.disable(3);
        tray.showClip();
    }
    if (sender == rail.button(6) && tray.openJewels()) rail.stopSpin(6);
    if (sender == rail.button(5) && tray.openCatchers()) rail.stopSpin(5);
}

// --- touches ---------------------------------------------------------------------------------

void HairStyleScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    Vec2 p = touchLocation(touches);
    if (nextButton->isVisible() && nextButton->boundingBox().containsPoint(p)) goToNextScene();
    tray.touchBeganClip(p);
    pins.touchBegan(p);
    tray.touchBeganZoom(p);
    tray.touchBeganRotate(p);
    tray.touchBeganDelete(p);
    combing.touchBegan(p);
    tray.touchBeganGrids(p);
    tray.touchBeganSelection(p);
}

void HairStyleScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    Vec2 p = touchLocation(touches);
    tray.touchMoved(p);
    combing.touchMoved(p);
    pins.touchMoved(p);
}

void HairStyleScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    (void)touches;
    tray.touchEndedClip();
    pins.touchEnded();
    tray.touchEndedAccessory();
    tray.clearHolds();
    combing.touchEnded();
}

// --- the lesson: brushing --------------------------------------------------------------------

void HairStyleScene::guide1Done() {
    guide(1).hide();
    changetexture(hairStart, hairPicture(2));
    HairBrushSound();
}

void HairStyleScene::guide2Done() {
    guide(2).hide();
    changetexture(hairStart, hairPicture(2));
    HairBrushSound();
}

// Guides 1 and 2 may be finished in either order; once both are, the hair is
// parted and guide 3 takes over.
void HairStyleScene::splitCheck() {
    if (guide(1).isShown() || guide(2).isShown() || stageDone) return;
    stageDone = true;
    combing.setRotation(-50);
    guide(2).hide();
    guide(1).hide();
    changetexture(hairBase, hairPicture(3));
    HairBrushSound();
    guide(3).show();
    guide(1).clearFlags();
    guide(2).clearFlags();
    hairStart->runAction(engine::make<engine::FadeOut>(1));
    hairBase->runAction(engine::make<engine::FadeIn>(1));
    showParticle();
    PlaySound();
}

void HairStyleScene::guide3Done() {
    StrokeGuide& g = guide(3);
    engine::log("arrow3Count %d", ++g.strokeCount);
    if (g.strokeCount == 1) {
        changetexture(hairBase, hairPicture(4));
        HairBrushSound();
        g.clearFlags();  // stays shown for its second stroke
    } else if (g.strokeCount == 2) {
        combing.setRotation(40);
        g.hide();
        changetexture(hairBase, hairPicture(5));
        HairBrushSound();
        g.clearFlags();
        guide(4).show();
        showParticle();
        PlaySound();
    }
}

void HairStyleScene::guide4Done() {
    guide(4).hide();
    changetexture(hairBase, hairPicture(6));
    HairBrushSound();
    guide(5).show();
    combing.setRotation(40);
    showParticle();
    PlaySound();
}

// --- the lesson: the three braids ------------------------------------------------------------

void HairStyleScene::braidStrokeDone(int guideNumber) {
    const BraidStrand* strand = strandOf(guideNumber);
    if (!strand) return;
    StrokeGuide& g = guide(guideNumber);

    g.hide();
    guide(strand->nextGuide).show();

    engine::log("arrow%dCount %d", guideNumber, ++g.strokeCount);
    g.clearFlags();
    const int k = g.strokeCount;

    combing.setRotation(guide(strand->turnLikeGuide).rotation() + strand->turnOffset);
    g.resetDots();

    const bool braidB = guideNumber >= 8 && guideNumber <= 10;
    const bool braidC = guideNumber >= 11;
    const bool secondPass = (braidB && braidBPass2) || (braidC && braidCPass2);
    Sprite* picture = braidB   ? (braidBPass2 ? braidB2 : braidB1)
                      : braidC ? (braidCPass2 ? braidC2 : braidC1)
                               : braidA;
    const int n = pictureFor(*strand, k);
    if (n == kKeepPicture || ((braidB || braidC) && k == 1)) picture->setVisible(true);
    if (n != kKeepPicture) changetexture(picture, hairPicture(n));
    HairBrushSound();

    for (const StrokeChange& c : kStrokeChanges) {
        if (c.guide != guideNumber || c.k != k) continue;
        if (c.pass == Pass::First && secondPass) continue;
        if (c.pass == Pass::Second && !secondPass) continue;
        switch (c.kind) {
            case S::MoveBy:
                g.moveBy({c.x, c.y});
                break;
            case S::MoveTo:
                g.setPosition({c.x, c.y});
                break;
            case S::Turn:
                g.setRotation(c.x);
                break;
            case S::Run:
                (this->*c.run)();
                break;
        }
    }
}

void HairStyleScene::beginBraidB() {
    guide(5).hide();
    guide(8).show();
    showParticle();
    PlaySound();
}

void HairStyleScene::endCombStage1() {
    guide(8).hide();
    rail.enable(4);
    rail.hairpinSpin(4);
    combing.hide();
    showParticle();
    PlaySound();
}

void HairStyleScene::endCombStage2() {
    guide(11).hide();
    guide(8).hide();
    // Braid B's second pass starts lower down the hair.
    guide(8).setPosition({406, 553.0985f});
    for (int n : {8, 9, 10}) guide(n).strokeCount = 0;
    guide(9).setRotation(20);
    guide(9).setPosition({423, 536.19727f});
    guide(10).setRotation(65);
    guide(10).setPosition({349, 560.70416f});
    braidBPass2 = true;
    showParticle();
    PlaySound();
    endPinnedCombStage();
}

void HairStyleScene::endCombStage3() {
    guide(8).hide();
    guide(11).hide();
    for (int n : {11, 12, 13}) guide(n).strokeCount = 0;
    guide(11).setPosition({245, 543.8028f});
    guide(12).setRotation(-20);
    guide(12).setPosition({231, 516.7605f});
    guide(13).setRotation(-50);
    guide(13).setPosition({353, 541.9718f});
    braidCPass2 = true;
    showParticle();
    PlaySound();
    endPinnedCombStage();
}

void HairStyleScene::endCombStage4() {
    guide(11).hide();
    showParticle();
    PlaySound();
    endPinnedCombStage();
}

// Comb stages 2 to 4 end alike: the next pin stage gets a fresh hairpin.
void HairStyleScene::endPinnedCombStage() {
    pins.clear();
    rail.enable(4);
    rail.hairpinSpin(4);
    combing.hide();
}

// --- the lesson: the last strokes and the pins -----------------------------------------------

void HairStyleScene::guide14Done() {
    StrokeGuide& g = guide(14);
    engine::log("arrow14Count %d", ++g.strokeCount);
    g.clearFlags();
    g.resetDots();
    const int k = g.strokeCount;
    if (k >= 1 && k <= 3) {
        const FinalStroke& s = kFinalStrokes[k - 1];
        g.setRotation(s.rotation);
        g.moveBy({0, s.rise});
        changetexture(hairFinal, hairPicture(s.picture));
        HairBrushSound();
        combing.setRotation(g.rotation() + kCombTurnAlongGuide14);
    } else if (k == 4) {
        showParticle();
        PlaySound();
        changetexture(hairFinal, hairPicture(kFinishedPicture));
        HairBrushSound();
        g.hide();
        combing.hide();
        // Decorating opens: clip, catchers and jewels.
        for (int n : {5, 6, 3}) rail.enable(n);
        for (int n : {5, 6, 3}) rail.toolSpin(n);
    }
}

void HairStyleScene::pinPlaced(int slot) {
    rail.toolSpin(1);
    rail.enable(1);
    if (slot == 4) {
        // The last pin: the finished braid replaces the braid pictures.
        hairFinal->setPosition(kFinalPlace);
        hairFinal->setVisible(true);
        for (Sprite* s : {braidA, hairBase, braidB2, braidB1, braidC2, braidC1})
            s->setVisible(false);
    }
}

// --- thin calls ------------------------------------------------------------------------------

void HairStyleScene::changetexture(Sprite* sprite, const std::string& path) {
    HairFeedback::changetexture(sprite, path);
}
void HairStyleScene::showParticle() {
    feedback.showParticle();
}
void HairStyleScene::PlaySound() {
    feedback.PlaySound();
}
void HairStyleScene::HairBrushSound() {
    feedback.HairBrushSound();
}
void HairStyleScene::showDiamonds(int n) {
    tray.showDiamonds(n);
}
void HairStyleScene::showcatchers(int n) {
    tray.showcatchers(n);
}
void HairStyleScene::zoomIn() {
    tray.zoomIn();
}
void HairStyleScene::zoomOut() {
    tray.zoomOut();
}
void HairStyleScene::rotateClockWise() {
    tray.rotateClockWise();
}
void HairStyleScene::rotateAntiClockWise() {
    tray.rotateAntiClockWise();
}

void HairStyleScene::goToNextScene() {
    std::vector<engine::Node*> hidden = {hairStart, background};
    for (int j = 1; j <= pins.slotCount(); ++j) hidden.push_back(pins.slot(j));
    hidden.insert(hidden.end(), {pins.hairpin, tray.zoomBar(), tray.deleteButton(),
                                 tray.rotateAntiClockWiseButton(), tray.rotateClockWiseButton()});
    for (int n : {1, 2, 5, 4, 6, 3}) hidden.push_back(rail.background(n));
    for (int n : {1, 2, 5, 4, 6, 3}) hidden.push_back(rail.button(n));
    hidden.insert(hidden.end(), {combing.comb, hairFinal, hairBase, lights, body, braidA, braidC2,
                                 braidC1, braidB2, braidB1, nextButton});
    snapshot.handOff(hidden, hairStart);
}
