#include "Classes/makeup/PaintStack.h"

#include "Classes/makeup/MaskLayer.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

bool PaintStack::folding = true;

namespace {
using namespace engine::blend;
// out = P + A·in on screen.
constexpr engine::BlendFunc kShow{ONE, SRC_ALPHA};
// (P, A) ← (c·(1 − a) + a·P, a·A): a layer's map applied after the accumulation's.
constexpr engine::BlendFunc kFoldLayer =
    engine::BlendFunc::separate(ONE_MINUS_SRC_ALPHA, SRC_ALPHA, ZERO, SRC_ALPHA);
// (P, A) ← (P' + A'·P, A'·A): an upper accumulation (P', A') over a lower one.
constexpr engine::BlendFunc kFoldAccumulation =
    engine::BlendFunc::separate(ONE, SRC_ALPHA, ZERO, SRC_ALPHA);

void drawWith(engine::RenderTexture* into, engine::RenderTexture* picture, engine::BlendFunc f) {
    engine::Sprite* shown = picture->sprite();
    engine::BlendFunc kept = shown->blendFunc();
    shown->setBlendFunc(f);
    into->begin();
    into->drawNode(picture);
    into->end();
    shown->setBlendFunc(kept);
}
}  // namespace

void PaintStack::attach(engine::Node* screen, int z, std::vector<MaskLayer**> live) {
    screen_ = screen;
    z_ = z;
    live_ = std::move(live);
}

size_t PaintStack::layerCount() const {
    size_t n = 0;
    for (const Item& i : items_) n += i.layer != nullptr;
    return n;
}

bool PaintStack::isLive(const MaskLayer* layer) const {
    for (MaskLayer** m : live_)
        if (*m == layer) return true;
    return false;
}

PaintStack::Item PaintStack::makeAccumulation() {
    engine::Size win = engine::Director::instance().winSize();
    Item item;
    item.folded = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!item.folded) return item;
    item.folded->setName("paintFolded");
    item.folded->setPosition(win.width * 0.5f, win.height * 0.5f);
    item.folded->sprite()->setBlendFunc(kShow);
    // Nothing folded yet: P = 0, A = 1 leaves what lies below as it is.
    item.folded->beginWithClear(0, 0, 0, 1);
    item.folded->end();
    item.node.reset(item.folded);
    return item;
}

void PaintStack::prepare() {
    if (!folding || !items_.empty() || !screen_) return;
    Item acc = makeAccumulation();
    if (!acc.folded) return;
    screen_->addChild(acc.folded, z_);
    items_.push_back(acc);
}

namespace {
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Alpha back to opaque over `r`, colours kept: the layer's map is the identity there.
void fillAlpha(engine::RenderTexture* picture, const engine::Rect& r) {
    static engine::RefPtr<engine::Texture> white;
    if (!white) {
        engine::Image img;
        img.width = img.height = 1;
        img.rgba = {255, 255, 255, 255};
        white.reset(engine::Texture::createFromImage(img, "paint fill"));
    }
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer) return;
    engine::RefPtr<engine::Sprite> fill(engine::Sprite::createWithTexture(white.get()));
    fill->setScaleX(r.size.width);
    fill->setScaleY(r.size.height);
    fill->setPosition(r.minX() + r.size.width * 0.5f, r.minY() + r.size.height * 0.5f);
    renderer->setColorMask(false, false, false, true);
    picture->drawNode(fill.get());
    renderer->setColorMask(true, true, true, true);
}
}  // namespace

void PaintStack::add(MaskLayer* layer, engine::Rect paintable) {
    if (!layer) return;
    Item item;
    item.node.reset(layer);
    item.layer = layer;
    if (engine::Sprite* stamp = layer->maskSprite()) {
        item.setUpStamp = stamp->boundingBox();
        item.heal = !overlaps(item.setUpStamp, paintable);
    }
    items_.push_back(item);
    if (folding) settle();
}

void PaintStack::foldLayer(Item& into, const Item& layer) {
    if (layer.heal) fillAlpha(layer.layer->renderTexture(), layer.setUpStamp);
    drawWith(into.folded, layer.layer->renderTexture(), kFoldLayer);
}

void PaintStack::foldAccumulation(Item& into, const Item& upper) {
    drawWith(into.folded, upper.folded, kFoldAccumulation);
}

// Puts the items from `from` up back into stack order among the screen's
// children of the same z (a node re-ordered goes after its equals).
void PaintStack::restack(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) screen_->reorderChild(items_[i].node.get(), z_);
}

void PaintStack::settle() {
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.layer && !isLive(it.layer)) {
                if (i == 0 || !items_[i - 1].folded) {
                    Item acc = makeAccumulation();
                    if (!acc.folded) return;
                    screen_->addChild(acc.folded, z_);
                    items_.insert(items_.begin() + long(i), acc);
                    restack(i);
                    ++i;
                }
                foldLayer(items_[i - 1], items_[i]);
                items_[i].node->removeFromParent();
                items_.erase(items_.begin() + long(i));
                changed = true;
                break;
            }
            if (it.folded && i > 0 && items_[i - 1].folded) {
                foldAccumulation(items_[i - 1], it);
                it.node->removeFromParent();
                items_.erase(items_.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
}
