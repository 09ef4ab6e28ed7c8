/*
 * Takes one make-up tool from the choice of a shade to paint on the girl. choose() swaps the tool
 * on the table, setMaskingParams() makes the layer and the tool in hand, and a touch then runs
 * through pickUp(), paint() and release(). The hand sprite's visibility is the held state, so
 * paint() and release() do nothing until pickUp() has shown it. attach() must come before
 * choosing, which uses the stage's pointers unchecked.
 */
#include "Classes/makeup/MakeUpTool.h"

#include <cstdio>
#include <string>

#include "Classes/makeup/MakeUpEffects.h"
#include "Classes/makeup/MaskLayer.h"
#include "Classes/makeup/PaintStack.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kToolZ = 12;
constexpr int kLayerZ = 4;
constexpr const char* kChoiceSound = "sounds vanitoria/general_button3.mp3";

std::string numbered(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// Half a second each way, one after the other, so the tool and its shadow stay in step for the
// full second.
engine::ActionPtr hop(engine::Vec2 up, engine::Vec2 down) {
    using namespace engine;
    return sequence(make<MoveTo>(0.5f, up), make<MoveTo>(0.5f, down));
}
}  // namespace

void MakeUpTool::attach(const Stage& stage, const Spec& spec, const Table& table) {
    stage_ = stage;
    spec_ = spec;
    onTable_ = table.tool;
    shadow_ = table.shadow;
    area_ = table.area;
}

void MakeUpTool::choose(int n) {
    stage_.effects->ShowGliter();
    engine::Audio::playEffect(kChoiceSound);
    picked_ = true;
    // The old tool leaves the screen before its pointer is replaced below, so just one lies on the
    // table.
    if (onTable_) onTable_->removeFromParent();
    engine::Sprite* tool = engine::Sprite::create(numbered(spec_.toolPicture, n));
    tool->setName(spec_.toolName);
    tool->setPosition(spec_.rest);
    stage_.screen->addChild(tool, kToolZ);
    onTable_ = tool;
    tool->runAction(hop(spec_.hop, spec_.rest));
    if (shadow_) shadow_->runAction(hop(spec_.shadowHop, spec_.shadowRest));
}

bool MakeUpTool::setMaskingParams(int n, engine::Vec2 shadePlace) {
    engine::Sprite* stamp = engine::Sprite::create("dot.png");
    stamp->setPosition(30, 750);
    engine::Sprite* shade = engine::Sprite::create(numbered(spec_.shadePicture, n));
    shade->setPosition(shadePlace);
    shade->setScale(spec_.shadeScale);

    stage_.paint->prepare();
    MaskLayer* layer = MaskLayer::createMaskForObject1(stage_.girl, stamp);
    // Leaving here keeps layer_ and inHand_ as they were, so the earlier shade can still be
    // painted.
    if (!layer) return false;
    stage_.screen->addChild(layer, kLayerZ);
    // The name moves to the new layer, so two layers do not carry it at once.
    if (layer_) layer_->setName("");
    layer->setName(spec_.layerName);
    layer->mask();
    layer->setObject(shade);
    layer->setMask(stamp);
    layer->maskWithoutClear();
    // Remembered before layer_ is overwritten, because the paint stack is told which layer the new
    // one replaces.
    MaskLayer* replaced = layer_;
    layer_ = layer;
    // Stamps are made only where the area holds the stamp's middle.
    engine::Rect reach = area_ ? area_->boundingBox() : engine::Rect();
    engine::Rect s = stamp->boundingBox();
    // Widened by half a stamp on every side, as a stamp centred on the edge reaches that far out.
    // An area at (100, 200) of 300 by 400 with a 40 by 40 stamp gives (80, 180) and 340 by 440.
    reach = engine::Rect(reach.minX() - s.size.width / 2, reach.minY() - s.size.height / 2,
                         reach.size.width + s.size.width, reach.size.height + s.size.height);
    stage_.paint->add(layer, reach, replaced);

    engine::Sprite* hand = engine::Sprite::create(numbered(spec_.toolPicture, n));
    hand->setPosition(spec_.rest);
    stage_.screen->addChild(hand, kToolZ);
    // Hidden means not held; pickUp() shows it.
    hand->setVisible(false);
    hand->setTag(n);
    if (inHand_) inHand_->setName("");
    hand->setName(spec_.handName);
    inHand_ = hand;
    return true;
}

void MakeUpTool::pickUp(engine::Vec2 p) {
    if (!onTable_ || !onTable_->boundingBox().containsPoint(p)) return;
    engine::Audio::playEffect(kChoiceSound);
    // Before a shade is chosen the tool stays on the table; afterwards it vanishes there as the
    // one in hand appears.
    onTable_->setVisible(!picked_);
    if (inHand_) inHand_->setVisible(true);
}

bool MakeUpTool::held() const {
    return inHand_ && inHand_->isVisible();
}

void MakeUpTool::paint(engine::Vec2 p, const engine::Sprite* lens) {
    if (!held()) return;
    inHand_->setPosition(p);
    if (spec_.turnsBySide) {
        float middle = stage_.winSize.width * 0.5f;
        // On a screen 640 wide, x 400 turns it to -30 and x 200 to 30; at exactly 320 it keeps its
        // last angle.
        if (inHand_->positionX() > middle) inHand_->setRotation(-30);
        if (inHand_->positionX() < middle) inHand_->setRotation(30);
    } else {
        inHand_->setRotation(-30);
    }
    engine::Sprite* stamp = layer_ ? layer_->maskSprite() : nullptr;
    // The stamp sits at the tip, not under the finger: a touch at (300, 400) puts it at (260,
    // 470). The area and lens tests below use this place.
    if (stamp) stamp->setPosition(tip(p));
    if (shadow_) shadow_->setVisible(false);
    if (!stamp || !area_) return;
    bool inArea = area_->boundingBox().containsPoint(stamp->position());
    bool onLens = lens && lens->boundingBox().containsPoint(stamp->position());
    if (!inArea || onLens) return;
    stage_.paint->painting(layer_);
    layer_->reDrawMask();
}

void MakeUpTool::release() {
    // A touch that ends with no tool in hand brings no burst and no voice.
    if (!held()) return;
    if (shadow_) shadow_->setVisible(true);
    if (onTable_) onTable_->setVisible(true);
    inHand_->setVisible(false);
    stage_.effects->ShowStarParticle();
    stage_.effects->PlaySound();
}
