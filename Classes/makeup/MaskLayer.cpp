/*
 * Draws an object into an off-screen picture, lowers that picture's alpha where a mask sprite is
 * stamped, and shows the result through one of two mirrored blend pairs. Both factories lead to
 * setUp, which fixes the pair on the picture's sprite. The drawing calls first make sure the
 * picture's size suits them, then open it and share stamp, which also records the area in
 * stamped_. The picture is screen-sized or, while keptOnly_ is set, a box, and only stamp shifts
 * its drawing into a box's points.
 */
#include "Classes/makeup/MaskLayer.h"

#include "Classes/makeup/TargetDraw.h"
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
// At picture alpha 0.25 this pair gives a quarter of the picture's colour and three quarters of
// what lies below; kReveal swaps the two weights.
constexpr engine::BlendFunc kCutOut{engine::blend::SRC_ALPHA, engine::blend::ONE_MINUS_SRC_ALPHA};
constexpr engine::BlendFunc kReveal{engine::blend::ONE_MINUS_SRC_ALPHA, engine::blend::SRC_ALPHA};

template <bool Reveal>
MaskLayer* make(engine::Node* object, engine::Sprite* mask) {
    auto* layer = new MaskLayer();
    bool ok = Reveal ? layer->initWithObject1(object, mask) : layer->initWithObject(object, mask);
    return engine::autoreleased(layer, ok);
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
    // The blend function is the only record of the variant, so keepOnly and screenSizedAgain copy
    // it to each replacement picture.
    renderTexture_->sprite()->setBlendFunc(reveal ? kReveal : kCutOut);
    renderTexture_->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
    showPicture(renderTexture_);
    return true;
}

// The picture becomes the only child; drawn over the stamps only, its own
// sprite shows nothing (it still draws when the picture is drawn elsewhere).
void MaskLayer::showPicture(engine::RenderTexture* picture) {
    if (renderTexture_ && renderTexture_ != picture) removeChild(renderTexture_, true);
    renderTexture_ = picture;
    picture->sprite()->setVisible(!stampedOnly_);
    addChild(picture);
}

void MaskLayer::stamp() {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!mask_ || !renderer) return;
    // The mask is placed in screen points and the picture may hold a box of them.
    const engine::Vec2 origin = targetdraw::placeOf(renderTexture_).origin, at = mask_->position();
    // With a box whose corner is at (100, 200), a mask at (130, 250) is drawn at (30, 50); a
    // screen-sized picture starts at (0, 0), so nothing shifts.
    mask_->setPosition(at.x - origin.x, at.y - origin.y);
    // kStampBlend would scale colour along with alpha, so only alpha is written; later drawing
    // needs the full mask back.
    renderer->setColorMask(false, false, false, true);
    renderTexture_->drawNode(mask_.get());
    renderer->setColorMask(true, true, true, true);
    mask_->setPosition(at);
    // Must follow the restored position, because areas are recorded in screen points.
    targetdraw::join(stamped_, targetdraw::wholePoints(mask_->boundingBox()));
}

// Copies the old picture into the smaller target before swapping it in. An empty box or a failed
// target leaves the layer as it was.
void MaskLayer::keepOnly(engine::Rect box) {
    if (!renderTexture_) return;
    box = targetdraw::wholePoints(box);
    if (box.size.width <= 0 || box.size.height <= 0) return;
    // The box in the picture's own points (it may already be a box itself).
    engine::Vec2 from = renderTexture_->position();
    engine::RenderTexture* kept =
        engine::RenderTexture::create(int(box.size.width), int(box.size.height));
    if (!kept) return;
    kept->sprite()->setBlendFunc(renderTexture_->sprite()->blendFunc());
    kept->setPosition(box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f);
    kept->beginWithClear(0, 0, 0, 1);
    kept->end();
    // An old centre at (320, 480) and a box from (100, 200) give (220, 280), which keeps each
    // pixel at its place on the screen.
    targetdraw::drawAt(kept, renderTexture_, engine::Vec2(from.x - box.minX(), from.y - box.minY()),
                       targetdraw::kCopy);
    showPicture(kept);
    keptOnly_ = true;
    std::vector<engine::Rect> within;
    for (const engine::Rect& r : stamped_)
        if (targetdraw::meet(r, box)) within.push_back(r);
    stamped_.swap(within);
}

// If the larger target can't be made, keptOnly_ stays set and the box remains in use.
void MaskLayer::screenSizedAgain() {
    if (!keptOnly_) return;
    engine::RenderTexture* whole =
        engine::RenderTexture::create(int(screenSize_.width), int(screenSize_.height));
    if (!whole) return;
    whole->sprite()->setBlendFunc(renderTexture_->sprite()->blendFunc());
    whole->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
    // Opaque outside the box: nothing stamped there.
    whole->beginWithClear(0, 0, 0, 1);
    whole->end();
    targetdraw::drawAt(whole, renderTexture_, renderTexture_->position(), targetdraw::kCopy);
    showPicture(whole);
    keptOnly_ = false;
}

void MaskLayer::drawStampedOnly() {
    stampedOnly_ = true;
    if (renderTexture_) renderTexture_->sprite()->setVisible(false);
}

double MaskLayer::drawnArea() const {
    if (!renderTexture_) return 0;
    if (!stampedOnly_)
        return renderTexture_->sprite()->isVisible()
                   ? double(renderTexture_->pixelWidth()) * renderTexture_->pixelHeight()
                   : 0;
    // join merges areas that meet, so this sum counts no point twice.
    double area = 0;
    for (const engine::Rect& r : targetdraw::within(stamped_, renderTexture_))
        area += double(r.size.width) * r.size.height;
    return area;
}

void MaskLayer::draw(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity) {
    // Otherwise the picture's sprite draws itself as a child; in this mode it is hidden, so
    // nothing is drawn twice.
    if (stampedOnly_) targetdraw::drawOver(renderer, toWorld, opacity, renderTexture_, stamped_);
}

void MaskLayer::maskWithClear(float r, float g, float b, float a) {
    // Has to come before the picture is opened, as it may replace renderTexture_; the object is
    // drawn without a shift and would land wrongly in a box.
    screenSizedAgain();
    stamped_.clear();
    renderTexture_->beginWithClear(r, g, b, a);
    if (object_) renderTexture_->drawNode(object_.get());
    stamp();
    renderTexture_->end();
}

void MaskLayer::maskWithoutClear() {
    screenSizedAgain();
    renderTexture_->begin();
    if (object_) renderTexture_->drawNode(object_.get());
    stamp();
    renderTexture_->end();
}

void MaskLayer::reDrawMask() {
    // A stamp crossing the box's edge would be cut off there, so only one wholly inside may use
    // the box as it is.
    const bool fits = keptOnly_ && mask_ &&
                      targetdraw::inside(targetdraw::wholePoints(mask_->boundingBox()),
                                         targetdraw::placeOf(renderTexture_));
    if (!fits) screenSizedAgain();
    renderTexture_->begin();
    stamp();
    renderTexture_->end();
}

// The picture keeps the former object until maskWithClear or maskWithoutClear draws again.
void MaskLayer::setObject(engine::Node* object) {
    object_.reset(object);
}

void MaskLayer::setMask(engine::Sprite* mask) {
    // This changes the caller's sprite itself, not a copy. With a null mask, stamp does nothing.
    if (mask) mask->setBlendFunc(kStampBlend);
    mask_.reset(mask);
}
