/*
 * Flies three hair-style cards in from outside the screen and lets a touch choose one. The card's
 * number n ties everything together: its picture, its row in kCards, the value kept in
 * `HairSelected` and the screen opened next. The pictures also depend on
 * CharacterSelectionScene::charSelected, so that must be set before buildScreen runs.
 */
#include "Classes/screens/HairSelectionScene.h"

#include <cstdio>

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/services/HairColour.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

// Static, so the chosen style can still be read after this screen is gone.
int HairSelectionScene::HairSelected = 1;

namespace {
struct StyleCard {
    Vec2 start, end;     // the start lies outside the screen
    const char* screen;  // opened through the registry by name
};
// Row n - 1 belongs to style n. Each card travels about 500 points: from the left, from the right
// and from below.
const StyleCard kCards[3] = {
    {{-356, 539.15f}, {144, 539.15f}, "HairStyleScene"},
    {{987, 542.53f}, {487, 542.53f}, "HairStyle2Scene"},
    {{325, -307.32f}, {325, 192.67f}, "HairStyle3Scene"},
};

// One step of the touch response; both axes are given, so each step also undoes the squash of the
// one before.
ActionPtr squashStep(float sx, float sy) {
    return make<EaseExponentialInOut>(make<ScaleTo>(0.1f, sx, sy));
}
}  // namespace

bool HairSelectionScene::buildScreen() {
    background = Sprite::create("Character Selection/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);

    for (int n = 1; n <= 3; ++n) {
        char picture[32], name[16];
        std::snprintf(picture, sizeof picture, "hair selection/%d.png", n);
        std::snprintf(name, sizeof name, "style%d", n);
        Sprite* s =
            Sprite::create(HairColour::picture(picture, CharacterSelectionScene::charSelected));
        s->setName(name);
        s->setPosition(kCards[n - 1].start);
        s->setScale(0.2f);
        addChild(s, 1);
        styles[n - 1] = s;
    }
    heading = Sprite::create("hair selection/text.png");
    heading->setName("heading");
    heading->setPosition(327, 779.15f);
    addChild(heading, 1);

    // Swings between 5 and -5 degrees of skew without end, one second a cycle.
    heading->runAction(
        repeatForever(sequence(make<SkewTo>(0.5f, 5.0f, 0.0f), make<SkewTo>(0.5f, -5.0f, 0.0f))));
    for (int n = 1; n <= 3; ++n) {
        style(n)->setScale(0.2f);
        // Move and growth run side by side for one second, from 0.2 to full size.
        style(n)->runAction(spawn(make<EaseExponentialOut>(make<MoveTo>(1.0f, kCards[n - 1].end)),
                                  make<EaseExponentialOut>(make<ScaleTo>(1.0f, 1.0f))));
    }
    return true;
}

void HairSelectionScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 location = touchLocation(touches);
    for (int n = 1; n <= 3; ++n) {
        // Where the picture is now, flying in or not.
        if (!style(n)->boundingBox().containsPoint(location)) continue;
        // Narrower, then flatter, then back to full size, 0.3 seconds in all.
        style(n)->runAction(
            sequence(squashStep(0.9f, 1.0f), squashStep(1.0f, 0.9f), squashStep(1.0f, 1.0f)));
        Audio::playEffect("btnclick.wav");
        HairSelected = n;
        log("HairSelectionScene::HairSelected %d", HairSelected);
        SceneFlow::changeTo(kCards[n - 1].screen, 0.5f);
    }
}
