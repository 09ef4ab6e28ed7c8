/*
 * Seats three numbered girls at three places and turns them one step for each press of the forward
 * arrow. `carouselIndex` picks a row of kArrangements, and moveTo derives from it who goes where.
 * The arrows are locked when a turn starts and freed by a callback at the end of one girl's move.
 * A touch on the full-size girl stores her number in the static `charSelected`, which the hair
 * choice reads, and changes the screen.
 */
#include "Classes/screens/CharacterSelectionScene.h"

#include <cstdio>

#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using namespace engine;

// Static, so the choice outlives this screen; 3 stands until a girl is touched.
int CharacterSelectionScene::charSelected = 3;

namespace {
struct Place {
    Vec2 position;
    float scale;
    int z;
};
// These index both kPlaces and the columns of kArrangements, so the three must keep the same
// order.
enum { kCentre, kRight, kLeft };
const Place kPlaces[3] = {
    {{320, 347.32f}, 1.0f, 5},
    {{499, 404.78f}, 0.7f, 4},
    {{125, 404.78f}, 0.7f, 4},
};
// The girl at each place (centre, right, left) for arrangements 1 to 3.
const int kArrangements[3][3] = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};

// `open` and `shut` are seconds, counted for the eyes themselves: the closed-eyes sprite is hidden
// during `open` and shown during `shut`.
struct Blink {
    Vec2 position;  // in her girl's space
    float open, shut;
};
const Blink kBlinks[3] = {
    {{240, 795.21f}, 3.0f, 0.3f},
    {{247, 795.21f}, 4.0f, 0.3f},
    {{242, 794.36f}, 3.0f, 0.2f},
};

// Shared by moves and scalings, so that a girl reaches her place and her size together.
constexpr float kTurnSeconds = 1.0f;

ActionPtr easedMove(Vec2 to) {
    return make<EaseExponentialOut>(make<MoveTo>(kTurnSeconds, to));
}
ActionPtr easedScale(float to) {
    return make<EaseExponentialOut>(make<ScaleTo>(kTurnSeconds, to));
}
}  // namespace

bool CharacterSelectionScene::buildScreen() {
    background = Sprite::create("Character Selection/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);

    for (int n = 1; n <= 3; ++n) {
        const Place& place = kPlaces[n - 1];  // arrangement 1 puts girl n at place n-1
        char picture[64], name[16];
        std::snprintf(picture, sizeof picture, "Character Selection/%d.png", n);
        std::snprintf(name, sizeof name, "girl%d", n);
        Sprite* g = Sprite::create(picture);
        g->setName(name);
        g->setPosition(place.position);
        g->setScale(place.scale);
        addChild(g, place.z);
        girls[n - 1] = g;

        std::snprintf(picture, sizeof picture, "Character Selection/closeEyes%d.png", n);
        std::snprintf(name, sizeof name, "closedEyes%d", n);
        Sprite* eyes = Sprite::create(picture);
        eyes->setName(name);
        eyes->setPosition(kBlinks[n - 1].position);
        // As a child of the girl, the eyes move and scale with her during a turn.
        g->addChild(eyes, 5);
        closedEyes[n - 1] = eyes;
    }
    // The cycles last 3.4, 4.4 and 3.3 seconds (0.1 of fading plus open and shut), so the girls do
    // not keep blinking together. FadeIn(0) shuts the eyes at once.
    for (int n = 0; n < 3; ++n)
        closedEyes[n]->runAction(
            repeatForever(sequence(make<FadeOut>(0.1f), make<DelayTime>(kBlinks[n].open),
                                   make<FadeIn>(0), make<DelayTime>(kBlinks[n].shut))));

    auto callback = [this](Node* sender) { menuNextBack(sender); };
    backArrow = MenuItemImage::create("Character Selection/backward1.png",
                                      "Character Selection/backward1.png", callback);
    backArrow->setName("backArrow");
    backArrow->setPosition(43.19f, 770.16f);
    forwardArrow = MenuItemImage::create("Character Selection/forward1.png",
                                         "Character Selection/forward1.png", callback);
    forwardArrow->setName("forwardArrow");
    forwardArrow->setPosition(594.19f, 770.16f);
    backArrow->setVisible(false);
    menu = Menu::create();
    menu->setName("menu");
    menu->addItem(forwardArrow);
    menu->addItem(backArrow);
    // At the origin, the arrows' positions are read as screen points.
    menu->setPosition(0, 0);
    addChild(menu, 20);
    return true;
}

void CharacterSelectionScene::menuNextBack(Node* sender) {
    if (sender != forwardArrow) return;  // the back arrow is never shown
    Audio::playEffect("btnclick.wav");
    // The index may stand at 4 for a moment, and is logged so, before it wraps to 1; moveTo needs
    // 1 to 3.
    ++carouselIndex;
    log("%d", carouselIndex);
    forwardArrow->setEnabled(false);
    backArrow->setEnabled(false);
    if (carouselIndex == 4) carouselIndex = 1;
    moveTo(carouselIndex);
}

// `arrangement` is the one to reach, and the girls are expected to stand in the one before it.
void CharacterSelectionScene::moveTo(int arrangement) {
    const int* at = kArrangements[arrangement - 1];
    Sprite* arriving = girl(at[kCentre]);
    // Done at once rather than at the end, so the arriving girl passes in front of the others.
    for (Sprite* g : girls) reorderChild(g, g == arriving ? 5 : 4);
    // The girls keep their order round the carousel: centre goes right, right goes
    // left, left comes to the centre.
    const int* was = kArrangements[(arrangement + 1) % 3];
    // The previous row: 1 gives index 2, 2 gives 0, 3 gives 1. Turning to 2 starts from {1, 2, 3}:
    // girl 1 goes right, 2 left and 3 to the centre, which is row {3, 1, 2}.
    girl(was[kCentre])
        ->runAction(spawn(easedMove(kPlaces[kRight].position), easedScale(kPlaces[kRight].scale)));
    // Both side places have scale 0.7, so this girl only moves. Her sequence also carries the
    // callback that frees the arrows.
    girl(was[kRight])
        ->runAction(
            sequence(easedMove(kPlaces[kLeft].position), make<CallFunc>([this] { setEnable(); })));
    girl(was[kLeft])
        ->runAction(
            spawn(easedMove(kPlaces[kCentre].position), easedScale(kPlaces[kCentre].scale)));
}

void CharacterSelectionScene::setEnable() {
    forwardArrow->setEnabled(true);
    backArrow->setEnabled(true);
}

void CharacterSelectionScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 location = touchLocation(touches);
    for (int n = 1; n <= 3; ++n) {
        Sprite* g = girl(n);
        // Full scale marks the girl in the centre. In mid-turn the one leaving has shrunk and the
        // one arriving has not yet grown to 1.0, so a touch chooses nobody.
        if (g->scale() >= 1.0f && g->boundingBox().containsPoint(location)) {
            Audio::playEffect("btnclick.wav");
            // Stored before the change, because the next screen picks its pictures by it while
            // being built.
            charSelected = n;
            // By name: the style choice reads the girl chosen here, so it
            // includes this screen.
            SceneFlow::changeTo("HairSelectionScene", 0.5f);
        }
    }
}
