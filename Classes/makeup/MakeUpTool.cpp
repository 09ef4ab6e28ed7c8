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

engine::ActionPtr hop(engine::Vec2 up, engine::Vec2 down) {
    using namespace engine;
    return sequence(make<MoveTo>(0.5f, up), make<MoveTo>(0.5f, down));
}
}  // namespace

void MakeUpTool::attach(engine::Node* screen, engine::Node* container, engine::Size winSize,
                        const Spec& spec, Members members, MakeUpEffects* effects,
                        PaintStack* paint) {
    screen_ = screen;
    container_ = container;
    winSize_ = winSize;
    spec_ = spec;
    m_ = members;
    effects_ = effects;
    paint_ = paint;
}

void MakeUpTool::choose(int n) {
    effects_->ShowGliter();
    engine::Audio::playEffect(kChoiceSound);
    *m_.chosen = true;
    if (*m_.onTable) (*m_.onTable)->removeFromParent();
    engine::Sprite* tool = engine::Sprite::create(numbered(spec_.toolPicture, n));
    tool->setName(spec_.toolName);
    tool->setPosition(spec_.rest);
    screen_->addChild(tool, kToolZ);
    *m_.onTable = tool;
    tool->runAction(hop(spec_.hop, spec_.rest));
    if (*m_.shadow) (*m_.shadow)->runAction(hop(spec_.shadowHop, spec_.shadowRest));
}

void MakeUpTool::setMaskingParams(int n, engine::Vec2 shadePlace) {
    engine::Sprite* stamp = engine::Sprite::create("dot.png");
    stamp->setPosition(30, 750);
    engine::Sprite* shade = engine::Sprite::create(numbered(spec_.shadePicture, n));
    shade->setPosition(shadePlace);
    shade->setScale(spec_.shadeScale);

    paint_->prepare();
    MaskLayer* layer = MaskLayer::createMaskForObject1(container_, stamp);
    if (!layer) return;
    screen_->addChild(layer, kLayerZ);
    if (*m_.layer) (*m_.layer)->setName("");
    layer->setName(spec_.layerName);
    layer->mask();
    layer->setObject(shade);
    layer->setMask(stamp);
    layer->maskWithoutClear();
    MaskLayer* replaced = *m_.layer;
    *m_.layer = layer;
    // Stamps are made only where the area holds the stamp's middle.
    engine::Rect reach = *m_.area ? (*m_.area)->boundingBox() : engine::Rect();
    engine::Rect s = stamp->boundingBox();
    reach = engine::Rect(reach.minX() - s.size.width / 2, reach.minY() - s.size.height / 2,
                         reach.size.width + s.size.width, reach.size.height + s.size.height);
    paint_->add(layer, reach, replaced);

    engine::Sprite* hand = engine::Sprite::create(numbered(spec_.toolPicture, n));
    hand->setPosition(spec_.rest);
    screen_->addChild(hand, kToolZ);
    hand->setVisible(false);
    hand->setTag(n);
    if (*m_.inHand) (*m_.inHand)->setName("");
    hand->setName(spec_.handName);
    *m_.inHand = hand;
    *m_.selected = n;
}

void MakeUpTool::pickUp(engine::Vec2 p) {
    engine::Sprite* tool = *m_.onTable;
    if (!tool || !tool->boundingBox().containsPoint(p) || !*m_.screenOn) return;
    engine::Audio::playEffect(kChoiceSound);
    tool->setVisible(!*m_.chosen);
    if (*m_.inHand) (*m_.inHand)->setVisible(true);
}

bool MakeUpTool::held() const {
    return *m_.inHand && (*m_.inHand)->isVisible();
}

void MakeUpTool::paint(engine::Vec2 p, const engine::Sprite* lens) {
    engine::Sprite* hand = *m_.inHand;
    if (!hand || !hand->isVisible() || !*m_.screenOn) return;
    hand->setPosition(p);
    if (spec_.turnsBySide) {
        float middle = winSize_.width * 0.5f;
        if (hand->positionX() > middle) hand->setRotation(-30);
        if (hand->positionX() < middle) hand->setRotation(30);
    } else {
        hand->setRotation(-30);
    }
    MaskLayer* layer = *m_.layer;
    engine::Sprite* stamp = layer ? layer->maskSprite() : nullptr;
    if (stamp) stamp->setPosition(tip(p));
    if (*m_.shadow) (*m_.shadow)->setVisible(false);
    if (!stamp || !*m_.area) return;
    bool inArea = (*m_.area)->boundingBox().containsPoint(stamp->position());
    bool onLens = lens && lens->boundingBox().containsPoint(stamp->position());
    if (!inArea || onLens) return;
    paint_->painting(layer);
    layer->reDrawMask();
}

void MakeUpTool::release() {
    if (!held()) return;
    if (*m_.shadow) (*m_.shadow)->setVisible(true);
    if (*m_.onTable) (*m_.onTable)->setVisible(true);
    (*m_.inHand)->setVisible(false);
    effects_->ShowStarParticle();
    effects_->PlaySound();
}
