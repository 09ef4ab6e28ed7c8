/*
 * Builds a hair-styling screen from a lesson table and then drives it. buildShell binds the
 * components to the screen and walks the creation list; after that the rail's callback starts the
 * stage behind a pressed button, and the touch handlers offer each point to the tray, the pins and
 * the comb in a fixed order. Comb stages, pin effects and the hand-off list are read later through
 * lesson_, so buildShell must run before a press or a touch. The last step gathers the nodes to
 * leave out of the picture and gives them to the snapshot.
 */
#include "Classes/styling/StylingShell.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

using engine::Sprite;
using engine::Vec2;
using namespace lesson;

namespace {
const Vec2 kLightsPlace{328.56842f, 713.911f};
const Vec2 kBodyPlace{318, 308.45068f};
const Vec2 kNextPlace{70, 149.15489f};
constexpr int kNextZ = 10;
const Vec2 kHairPlace{326, 401.40845f};
// Above the backdrop (0) and the lights and body (1), below the next button (10).
constexpr int kHairZ = 2;
const char* const kUnbrushedPicture = "hairstyle/hairstyle1/1.png";
// Added to the rotation of a stage's first guide: a guide at 30 starts the comb at 45.
constexpr float kCombTurnPastGuide = 15;
// The rail buttons as the finished braid enables and spins them.
constexpr int kDecoratingButtons[] = {ToolRail::CatchersButton, ToolRail::JewelsButton,
                                      ToolRail::ClipButton};
// The rail buttons (and their backgrounds) in the order the hand-off hides them.
constexpr int kHandOffOrder[] = {ToolRail::CombButton,     ToolRail::SprayButton,
                                 ToolRail::CatchersButton, ToolRail::HairpinButton,
                                 ToolRail::JewelsButton,   ToolRail::ClipButton};

// One object shared by all shells and handed out as a writable reference, so a change made through
// one bad number shows through the next.
StrokeGuide noGuide;  // what guide(n) gives for a number the lesson has no guide for
}  // namespace

// Takes 1 to 16; 0 and 17 both give noGuide. A number in range that the lesson never created gives
// its own slot, still unbuilt.
StrokeGuide& StylingShell::guide(int n) {
    return n >= 1 && n <= kMaxGuide ? guides_[n] : noGuide;
}
const StrokeGuide& StylingShell::guide(int n) const {
    return n >= 1 && n <= kMaxGuide ? guides_[n] : noGuide;
}

// --- building --------------------------------------------------------------------------------

bool StylingShell::buildShell(engine::Node* screen, engine::Size winSize, const Lesson& lesson,
                              int girl, unsigned char* jewelFlags, size_t jewelFlagCount) {
    // These fields come first because the create functions below read the screen, the size, the
    // girl and the lesson from them.
    screen_ = screen;
    girl_ = girl;
    winSize_ = winSize;
    // Only the address is kept, so the table must live as long as the shell.
    lesson_ = &lesson;
    feedback.attach(screen, winSize);
    pins.attach(screen, &feedback);
    // A placed pin leads back to combing: the comb button spins and can be pressed again, then the
    // table's effects for that slot run in table order. Two entries for one slot both run.
    pins.placed = [this](int slot) {
        rail.toolSpin(ToolRail::CombButton);
        rail.enable(ToolRail::CombButton);
        for (const PinPlaced& p : lesson_->pinPlaced)
            if (p.slot == slot) play(p.effects);
    };
    tray.attach(screen, winSize, {nullptr, [this] { showParticle(); }, [this] { PlaySound(); }},
                jewelFlags, jewelFlagCount);
    tray.loadAccessoryPictures();

    // The list has to contain a Next entry, because styleTouchBegan reads nextButton without
    // testing it for null.
    for (const Creation& c : lesson.creation) create(c);
    player_.listGuideOrder();
    snapshot.makeTargetAhead(screen);
    return true;
}

void StylingShell::create(const Creation& c) {
    switch (c.kind) {
        case Creation::Backdrop:
            createBackdrop();
            break;
        case Creation::Hair:
            createHair(c);
            break;
        case Creation::Unbrushed:
            // The entry names only the brushed picture; the unbrushed one is the same for all
            // lessons. Both share one place and z, and both go through createHair to get the
            // girl's colour.
            createHair(hair(&StylingState::hairBase, c.picture, kHairZ, kHairPlace, Transparent));
            createHair(hair(&StylingState::hairStart, kUnbrushedPicture, kHairZ, kHairPlace));
            break;
        case Creation::RailAndComb:
            rail.create(screen_, [this](engine::Node* sender) { menuNextBack(sender); });
            // The guides are made in two lots around the comb, so those in overComb join the
            // screen after it.
            tray.createControls();
            createGuides(c.guides);
            combing.create(screen_);
            createGuides(c.overComb);
            break;
        case Creation::Guides:
            createGuides(c.guides);
            break;
        case Creation::PinSlot:
            if (c.scale != 1) {
                pins.createSlot(c.at, c.rotation)->setScale(c.scale);
            } else {
                pins.createSlot(c.at, c.rotation);
            }
            break;
        case Creation::Tools:
            tray.createGrids();
            pins.createPin();
            tray.createClip();
            break;
        case Creation::Next:
            createNextButton();
            break;
    }
}

// Follows the order of the numbers, not of the table. A number without a place creates nothing,
// and the range test keeps the index inside guides_, whose last slot is 16. Guide 3 is named
// "guide3".
void StylingShell::createGuides(const std::vector<int>& numbers) {
    for (int n : numbers) {
        for (const GuidePlace& place : lesson_->guides)
            if (place.guide == n && n >= 1 && n <= kMaxGuide)
                guides_[n].create(screen_, place.position, place.rotation,
                                  "guide" + std::to_string(n));
    }
}

void StylingShell::createBackdrop() {
    using namespace engine;
    background = Sprite::create("hairstyle/bg.png");
    background->setName("background");
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    screen_->addChild(background, 0);

    lights = Sprite::create("main Scene/lights.png");
    lights->setName("lights");
    lights->setPosition(kLightsPlace);
    screen_->addChild(lights, 1);
    // One pulse takes two seconds: one to fade out, one to fade back in.
    lights->runAction(repeatForever(sequence(make<FadeOut>(1), make<FadeIn>(1))));

    body = Sprite::create(HairColour::picture("hairstyle/body.png", girl_));
    body->setName("body");
    body->setPosition(kBodyPlace);
    screen_->addChild(body, 1);
}

// The entry's pointer to member decides which StylingState field receives the sprite, so the table
// can fill any hair field without a case here. A second entry for the same field replaces the
// pointer, while the first sprite stays on the screen.
void StylingShell::createHair(const Creation& c) {
    Sprite* s = Sprite::create(HairColour::picture(c.picture, girl_));
    this->*c.sprite = s;
    // The member's name, for the state dump.
    static const struct {
        HairSprite member;
        const char* name;
    } kNames[] = {
        {&StylingState::hairBase, "hairBase"},   {&StylingState::hairStart, "hairStart"},
        {&StylingState::braidA, "braidA"},       {&StylingState::braidB, "braidB"},
        {&StylingState::braidB1, "braidB1"},     {&StylingState::braidB2, "braidB2"},
        {&StylingState::braidB3, "braidB3"},     {&StylingState::braidC, "braidC"},
        {&StylingState::braidC1, "braidC1"},     {&StylingState::braidC2, "braidC2"},
        {&StylingState::braidC3, "braidC3"},     {&StylingState::braidD, "braidD"},
        {&StylingState::hairFinal, "hairFinal"}, {&StylingState::pinnedPiece, "pinnedPiece"}};
    for (const auto& n : kNames)
        if (n.member == c.sprite) s->setName(n.name);
    s->setPosition(c.at);
    screen_->addChild(s, c.z);
    if (c.rotation != 0) s->setRotation(c.rotation);
    if (c.look & Mirrored) s->setFlipX(true);
    if (c.scale != 1) s->setScale(c.scale);
    // Hidden clears the visible flag, while Transparent leaves it set and takes the opacity to
    // zero. Code that brings a sprite back has to undo the one that was used.
    if (c.look & Hidden) s->setVisible(false);
    // Waits, transparent, under the unbrushed picture.
    if (c.look & Transparent) s->runAction(engine::make<engine::FadeOut>(0));
}

void StylingShell::createNextButton() {
    using namespace engine;
    nextButton = Sprite::create("next.png");
    nextButton->setName("nextButton");
    nextButton->setPosition(kNextPlace);
    screen_->addChild(nextButton, kNextZ);
    nextButton->runAction(
        repeatForever(sequence(make<ScaleTo>(0.8f, 1.0f), make<ScaleTo>(0.7f, 1.1f))));
}

// --- the rail --------------------------------------------------------------------------------

void StylingShell::menuNextBack(engine::Node* sender) {
    using R = ToolRail;
    // The buttons are told apart by pointer, and the spray button has no branch. The comb button
    // is disabled before its stage starts, so a second press cannot skip a stage; pins.placed
    // enables it again.
    if (sender == rail.button(R::CombButton)) {
        engine::Audio::playEffect("btnclick.wav");
        rail.stopSpin(R::CombButton);
        rail.disable(R::CombButton);
        // Raised before the call because startCombStage counts from 1: a value of 1 picks
        // stages[0].
        ++combStage;
        startCombStage();
    }
    if (sender == rail.button(R::HairpinButton)) {
        engine::Audio::playEffect("btnclick.wav");
        pins.begin();  // the next stage, and the hairpin shown
        rail.stopSpin(R::HairpinButton);
        rail.disable(R::HairpinButton);
    }
    if (sender == rail.button(R::ClipButton)) {
        engine::Audio::playEffect("btnclick.wav");
        rail.stopSpin(R::ClipButton);
        rail.disable(R::ClipButton);
        tray.showClip();
    }
    // These two buttons stay enabled, so their grids can be opened again. The spin stops only when
    // the tray reports success, and the tray is asked only if the sender matches.
    if (sender == rail.button(R::JewelsButton) && tray.openJewels()) rail.stopSpin(R::JewelsButton);
    if (sender == rail.button(R::CatchersButton) && tray.openCatchers())
        rail.stopSpin(R::CatchersButton);
}

// Reached through the LessonStage interface when a lesson passes from combing to pinning.
void StylingShell::handToHairpin() {
    rail.enable(ToolRail::HairpinButton);
    rail.hairpinSpin(ToolRail::HairpinButton);
    combing.hide();
}

void StylingShell::openDecorating() {
    for (int n : kDecoratingButtons) rail.enable(n);
    for (int n : kDecoratingButtons) rail.toolSpin(n);
}

// The rail enables button 1 only between stages, so the count stays within the
// lesson's stages.
void StylingShell::startCombStage() {
    // With three stages, a combStage of 0 or 4 returns here and shows nothing.
    const std::vector<CombStage>& stages = lesson_->combStages;
    if (combStage < 1 || combStage > int(stages.size())) return;
    const CombStage& stage = stages[size_t(combStage - 1)];
    for (int n : stage.show) guide(n).show();
    // front() below needs at least one guide, so a stage without guides leaves the comb as it is.
    if (stage.show.empty()) return;
    combing.startStage(guide(stage.show.front()).rotation() + kCombTurnPastGuide, combStage > 1);
}

// --- touches ---------------------------------------------------------------------------------

void StylingShell::styleTouchBegan(Vec2 p) {
    // No call reports that it took the touch, so each one sees the point. The rest still run after
    // goToNextScene, which means the nodes must outlast that call.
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

void StylingShell::styleTouchMoved(Vec2 p) {
    tray.touchMoved(p);
    combing.touchMoved(p);
    pins.touchMoved(p);
}

// No point is passed, so the components work from what the earlier touch calls left. clearHolds
// stays after the tray's two end calls, which may still need the holds.
void StylingShell::styleTouchEnded() {
    tray.touchEndedClip();
    pins.touchEnded();
    tray.touchEndedAccessory();
    tray.clearHolds();
    combing.touchEnded();
}

// --- the hand-off ----------------------------------------------------------------------------

void StylingShell::goToNextScene() {
    // Filled in table order. Entries can be null, since a guide that was never created has no
    // arrow, so handOff has to accept null.
    std::vector<engine::Node*> hidden;
    for (const Unseen& u : lesson_->handOff) {
        switch (u.kind) {
            case Unseen::Hair:
                hidden.push_back(this->*u.sprite);
                break;
            case Unseen::Background:
                hidden.push_back(background);
                break;
            case Unseen::Lights:
                hidden.push_back(lights);
                break;
            case Unseen::Body:
                hidden.push_back(body);
                break;
            case Unseen::PinSlots:
                // Slots count from 1, so the last one is slotCount() itself.
                for (int j = 1; j <= pins.slotCount(); ++j) hidden.push_back(pins.slot(j));
                break;
            case Unseen::Tools:
                // Eighteen nodes in all: the hairpin and four tray controls, six backgrounds, six
                // buttons and the comb.
                hidden.insert(hidden.end(),
                              {pins.hairpin, tray.zoomBar(), tray.deleteButton(),
                               tray.rotateAntiClockWiseButton(), tray.rotateClockWiseButton()});
                for (int n : kHandOffOrder) hidden.push_back(rail.background(n));
                for (int n : kHandOffOrder) hidden.push_back(rail.button(n));
                hidden.push_back(combing.comb);
                break;
            case Unseen::Next:
                hidden.push_back(nextButton);
                break;
        }
    }
    // The picture holds only what the player made: the lesson's guides (their dots
    // and markers are children of the arrow) and the pin target are left out too.
    for (int n = 1; n <= kMaxGuide; ++n) hidden.push_back(guides_[n].arrow);
    hidden.push_back(pins.targetRing);
    snapshot.handOff(hidden, hairStart);
}
