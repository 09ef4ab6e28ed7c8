/*
 * Lets the player drag the hairpin onto the slot named by pinStage and reports the hit through
 * `placed`. attach must come first, then the slots, then createPin, which puts the ring at slot 1
 * and hides the slots made so far. begin opens a stage but leaves the two flags alone, so after a
 * placement clear has to run before the pin can be grabbed again.
 */
#include "Classes/styling/PinStage.h"

#include "Classes/styling/HairFeedback.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;
using engine::Vec2;

namespace {
constexpr int kSlotZ = 2;
constexpr int kPinZ = 6;
}  // namespace

void PinStage::attach(engine::Node* screen, HairFeedback* feedback) {
    screen_ = screen;
    feedback_ = feedback;
}

Sprite* PinStage::createSlot(Vec2 position, float rotation) {
    Sprite* s = Sprite::create("hairstyle/hairpin1.png");
    // Named before the push, so the first slot is "pinSlot1", matching the 1-based numbers of
    // slot().
    s->setName("pinSlot" + std::to_string(slots.size() + 1));
    s->setPosition(position);
    screen_->addChild(s, kSlotZ);
    s->setRotation(rotation);
    slots.push_back(s);
    return s;
}

void PinStage::createPin() {
    using namespace engine;
    targetRing = Sprite::create("circle.png");
    targetRing->setName("targetRing");
    if (!slots.empty()) targetRing->setPosition(slots[0]->position());
    screen_->addChild(targetRing, kPinZ);
    targetRing->runAction(
        repeatForever(sequence(make<ScaleTo>(0.5f, 0.6f), make<ScaleTo>(0.5f, 0.8f))));
    targetRing->setVisible(false);

    hairpin = Sprite::create("hairstyle/hairpin.png");
    hairpin->setName("hairpin");
    hairpin->setPosition(kHomeX, kHomeY);
    screen_->addChild(hairpin, kPinZ);
    hairpin->setVisible(false);

    for (Sprite* s : slots) s->setVisible(false);
    targetRing->setVisible(false);
}

Sprite* PinStage::slot(int j) const {
    return j >= 1 && j <= int(slots.size()) ? slots[size_t(j - 1)] : nullptr;
}

void PinStage::begin() {
    ++pinStage;
    hairpin->setVisible(true);
}

void PinStage::clear() {
    hairpinGrabbed = false;
    hairpinPlaced = false;
}

bool PinStage::touchBegan(Vec2 p) {
    if (!hairpin || !hairpin->boundingBox().containsPoint(p) || hairpinPlaced ||
        !hairpin->isVisible())
        return false;
    engine::Audio::playEffect("btnclick.wav");
    hairpinGrabbed = true;
    return true;
}

void PinStage::touchMoved(Vec2 p) {
    if (!hairpinGrabbed || hairpinPlaced) return;
    hairpin->setPosition(p);
    // Null before the first begin and once the stages outnumber the slots; then the ring stays put
    // and no slot below can match.
    if (Sprite* target = slot(pinStage)) {
        targetRing->setVisible(true);
        targetRing->setPosition(target->position());
    }
    for (int j = 1; j <= slotCount(); ++j) {
        // The slot's position must lie inside the pin's box; merely overlapping pictures do not
        // count.
        if (hairpin->boundingBox().containsPoint(slot(j)->position()) && pinStage == j) place(j);
    }
}

void PinStage::place(int j) {
    if (feedback_) {
        feedback_->showParticle();
        feedback_->PlaySound();
    }
    // Makes touchMoved and touchEnded ignore the rest of this drag, so the pin stays at home.
    hairpinPlaced = true;
    hairpin->setVisible(false);
    slot(j)->setVisible(true);
    hairpin->setPosition(kHomeX, kHomeY);
    targetRing->setVisible(false);
    // Called last, so the callback finds the stage finished and may itself call clear or begin.
    if (placed) placed(j);
}

void PinStage::touchEnded() {
    if (!hairpinGrabbed || hairpinPlaced) return;
    hairpinGrabbed = false;
    hairpin->setPosition(kHomeX, kHomeY);
}
