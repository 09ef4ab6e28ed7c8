#include "Classes/styling/Comb.h"

#include "Classes/styling/StrokeGuide.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr float kStartRotation = 20;
// The tip's box is never tested; only its place on the comb's teeth matters.
const Vec2 kTipPlace{160, 106.760376f};
constexpr float kTipRotation = -35;
constexpr float kTipWidth = 100, kTipHeight = 80;
// The comb hangs to the right of the finger so the finger does not hide the teeth.
constexpr float kFingerOffsetX = 50;
}  // namespace

void Comb::create(engine::Node* screen) {
    comb = Sprite::create("hairstyle/comb.png");
    comb->setName("comb");
    comb->setPosition(kHomeX, kHomeY);
    screen->addChild(comb, kCombZ);
    comb->setRotation(kStartRotation);
    comb->setVisible(false);

    combTip = Sprite::create();
    combTip->setName("combTip");
    combTip->setTextureRect(engine::Rect(0, 0, kTipWidth, kTipHeight));
    combTip->setPosition(kTipPlace);
    combTip->setRotation(kTipRotation);
    comb->addChild(combTip);
    combTip->setVisible(false);
}

void Comb::addGuide(StrokeGuide* guide, std::function<void()> completed) {
    order_.push_back({guide, std::move(completed)});
}

void Comb::addCheck(std::function<void()> check) {
    order_.push_back({nullptr, std::move(check)});
}

void Comb::startStage(float rotation, bool comeHome) {
    comb->setVisible(true);
    if (comeHome) {
        combGrabbed = false;
        comb->setPosition(kHomeX, kHomeY);
    }
    comb->setRotation(rotation);
}

void Comb::hide() {
    comb->setVisible(false);
}
void Comb::setRotation(float degrees) {
    comb->setRotation(degrees);
}
float Comb::rotation() const {
    return comb->rotation();
}

bool Comb::touchBegan(Vec2 p) {
    if (!comb || !comb->boundingBox().containsPoint(p) || !comb->isVisible()) return false;
    engine::Audio::playEffect("btnclick.wav");
    combGrabbed = true;
    return true;
}

void Comb::touchMoved(Vec2 p) {
    if (!combGrabbed) return;
    comb->setPosition(p.x + kFingerOffsetX, p.y);
    // Visibility is read as each guide is reached: a completion may show a guide
    // further on, which is then tested with this same movement.
    for (Step& step : order_) {
        if (!step.guide) {
            if (step.run) step.run();
            continue;
        }
        StrokeGuide& g = *step.guide;
        if (!g.isShown()) continue;
        if (g.test(comb, combTip->position())) {
            if (step.run) step.run();
            if (g.dotCount > StrokeGuide::kDots - 1) g.resetDots();
        }
    }
}

void Comb::touchEnded() {
    if (!combGrabbed || !comb->isVisible()) return;
    combGrabbed = false;
    for (Step& step : order_)
        if (step.guide) step.guide->clearFlags();
    for (Step& step : order_)
        if (step.guide) step.guide->release();
}
