#include "Classes/makeup/MaskLayer.h"

#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kSourceFile = "Classes/makeup/MaskLayer.cpp";
// Stamps only lower the picture's alpha: dst.a × (1 − mask.a), colours kept.
constexpr engine::BlendFunc kStampBlend{engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA};
constexpr engine::BlendFunc kCutOut{engine::blend::SRC_ALPHA, engine::blend::ONE_MINUS_SRC_ALPHA};
constexpr engine::BlendFunc kReveal{engine::blend::ONE_MINUS_SRC_ALPHA, engine::blend::SRC_ALPHA};

template <bool Reveal>
MaskLayer* make(engine::Node* object, engine::Sprite* mask) {
    auto* layer = new MaskLayer();
    bool ok = Reveal ? layer->initWithObject1(object, mask) : layer->initWithObject(object, mask);
    if (!ok) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
}  // namespace

MaskLayer* MaskLayer::createMaskForObject(engine::Node* object, engine::Sprite* mask) {
    return make<false>(object, mask);
}

MaskLayer* MaskLayer::createMaskForObject1(engine::Node* object, engine::Sprite* mask) {
    return make<true>(object, mask);
}

MaskLayer::~MaskLayer() {
    removeAllChildren(true);
}

bool MaskLayer::initWithObject(engine::Node* object, engine::Sprite* mask) {
    return setUp(object, mask, false, "initWithObject");
}

bool MaskLayer::initWithObject1(engine::Node* object, engine::Sprite* mask) {
    return setUp(object, mask, true, "initWithObject1");
}

bool MaskLayer::setUp(engine::Node* object, engine::Sprite* mask, bool reveal,
                      const char* function) {
    if (!object)
        engine::reportAssertion("Invalid sprite for OBJECT", kSourceFile, function, __LINE__);
    if (!mask) engine::reportAssertion("Invalid sprite for mask", kSourceFile, function, __LINE__);
    object_.reset(object);
    screenSize_ = engine::Director::instance().winSize();
    setMask(mask);
    renderTexture_ = engine::RenderTexture::create(int(screenSize_.width), int(screenSize_.height));
    if (!renderTexture_) return false;
    renderTexture_->sprite()->setBlendFunc(reveal ? kReveal : kCutOut);
    renderTexture_->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
    addChild(renderTexture_);
    return true;
}

void MaskLayer::stamp() {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!mask_ || !renderer) return;
    renderer->setColorMask(false, false, false, true);
    renderTexture_->drawNode(mask_.get());
    renderer->setColorMask(true, true, true, true);
}

void MaskLayer::maskWithClear(float r, float g, float b, float a) {
    renderTexture_->beginWithClear(r, g, b, a);
    if (object_) renderTexture_->drawNode(object_.get());
    stamp();
    renderTexture_->end();
}

void MaskLayer::maskWithoutClear() {
    renderTexture_->begin();
    if (object_) renderTexture_->drawNode(object_.get());
    stamp();
    renderTexture_->end();
}

void MaskLayer::reDrawMask() {
    renderTexture_->begin();
    stamp();
    renderTexture_->end();
}

void MaskLayer::setObject(engine::Node* object) {
    object_.reset(object);
}

void MaskLayer::setMask(engine::Sprite* mask) {
    if (mask) mask->setBlendFunc(kStampBlend);
    mask_.reset(mask);
}
