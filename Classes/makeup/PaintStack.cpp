#include "Classes/makeup/PaintStack.h"

#include <algorithm>

#include "Classes/makeup/AreaView.h"
#include "Classes/makeup/MaskLayer.h"
#include "Classes/makeup/TargetDraw.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
using namespace engine::blend;
// What the folded picture shows: its values where paint lies (alpha 0), what
// lies below where it does not (alpha 1).
constexpr engine::BlendFunc kShow{ONE_MINUS_SRC_ALPHA, SRC_ALPHA};
// A layer blended in as the screen would blend it; the picture's alpha kept.
constexpr engine::BlendFunc kFold =
    engine::BlendFunc::separate(ONE_MINUS_SRC_ALPHA, SRC_ALPHA, ZERO, ONE);
// Alpha to 0 (paint lies here), colour kept.
constexpr engine::BlendFunc kCover = engine::BlendFunc::separate(ZERO, ONE, ZERO, ZERO);
// Alpha to 1, colour kept (nothing folded yet).
constexpr engine::BlendFunc kUncover = engine::BlendFunc::separate(ZERO, ONE, ONE, ZERO);
}  // namespace

void PaintStack::attach(engine::Node* screen, int z, engine::Node* below) {
    screen_ = screen;
    z_ = z;
    below_ = below;
}

size_t PaintStack::drawnCount() const {
    return items_.size() + (folded_ ? 1 : 0);
}

size_t PaintStack::screenSizedCount() const {
    engine::Size win = engine::Director::instance().winSize();
    size_t n = folded_ && foldedDrawnArea() >= double(win.width) * win.height ? 1 : 0;
    for (const Item& i : items_) n += i.layer->drawnArea() >= double(win.width) * win.height;
    return n;
}

size_t PaintStack::targetBytes() const {
    size_t bytes = 0;
    auto add = [&bytes](const engine::RenderTexture* t) {
        if (t) bytes += size_t(t->pixelWidth()) * size_t(t->pixelHeight()) * 4;
    };
    add(folded_);
    for (const Item& i : items_) add(i.layer->renderTexture());
    return bytes;
}

double PaintStack::drawnArea() const {
    double area = foldedDrawnArea();
    for (const Item& i : items_) area += i.layer->drawnArea();
    return area;
}

double PaintStack::foldedDrawnArea() const {
    return foldedView_ ? foldedView_->drawnArea() : 0;
}

bool PaintStack::isLive(const MaskLayer* layer) const {
    return std::find(live_.begin(), live_.end(), layer) != live_.end();
}

void PaintStack::prepare() {
    if (folded_ || !screen_) return;
    engine::Size win = engine::Director::instance().winSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!rt) return;
    rt->setPosition(win.width * 0.5f, win.height * 0.5f);
    rt->sprite()->setBlendFunc(kShow);
    rt->beginWithClear(0, 0, 0, 0);
    if (below_) rt->drawNode(below_);
    rt->end();
    // Nothing folded yet: alpha 1 everywhere shows what lies below as it is,
    // whatever the picture of it holds.
    targetdraw::fill(rt, engine::Rect(0, 0, win.width, win.height), engine::Color4B{}, kUncover);
    AreaView* view = AreaView::create(rt);  // shows nothing until a stamp is covered
    view->setName("paintFolded");
    screen_->addChild(view, z_);
    foldedNode_.reset(view);
    foldedView_ = view;
    folded_ = rt;
}

void PaintStack::add(MaskLayer* layer, engine::Rect reach, const MaskLayer* replaced) {
    if (!layer) return;
    live_.erase(std::remove(live_.begin(), live_.end(), replaced), live_.end());
    live_.push_back(layer);
    Item item;
    item.node.reset(layer);
    item.layer = layer;
    item.reach = targetdraw::wholePoints(reach);
    items_.push_back(item);
    if (!folded_) return;
    // Outside its stamps the layer's picture is the opaque girl, which it
    // leaves as the screen shows her.
    layer->drawStampedOnly();
    if (engine::Sprite* stamp = layer->maskSprite()) cover(stamp->boundingBox());
    settle(layer);
}

void PaintStack::painting(MaskLayer* layer) {
    if (!folded_ || !layer) return;
    if (engine::Sprite* stamp = layer->maskSprite()) cover(stamp->boundingBox());
    if (layer == active_) return;
    const MaskLayer* was = active_;
    active_ = layer;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].layer == was && isLive(was)) keepReachOnly(i);
}

// Where a stamp lands the folded picture shows its own values from now on:
// they are what lies below there (it never changes where stamps land) until
// the stamped layer is folded in. Elsewhere its alpha of 1 would leave the
// screen as it is, so it is drawn over the covered areas only.
void PaintStack::cover(const engine::Rect& stamp) {
    const engine::Rect box = targetdraw::wholePoints(stamp);
    targetdraw::fill(folded_, box, engine::Color4B{}, kCover);
    foldedView_->show(box);
}

void PaintStack::fold(const Item& item) {
    engine::RenderTexture* picture = item.layer->renderTexture();
    targetdraw::drawAt(folded_, picture, picture->position(), kFold);
}

namespace {
bool meetsAny(const engine::Rect& r, const std::vector<engine::Rect>& boxes) {
    for (const engine::Rect& b : boxes)
        if (targetdraw::meet(r, b)) return true;
    return false;
}
}  // namespace

// The layer's stamped areas `areas` go into the folded picture, blended in
// within each (no two meet, so nothing is blended twice).
void PaintStack::foldAreas(const Item& item, const std::vector<engine::Rect>& areas) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer) return;
    engine::RenderTexture* picture = item.layer->renderTexture();
    for (const engine::Rect& r : areas) {
        folded_->begin();
        renderer->pushClip(r);
        targetdraw::drawAt(folded_, picture, picture->position(), kFold);
        renderer->popClip();
        folded_->end();
    }
}

// Where the items below `index` may still change the screen or already do:
// a live layer anywhere in its reach and where it has stamped, a kept dead
// one where it has stamped.
std::vector<engine::Rect> PaintStack::regionsBelow(size_t index) const {
    std::vector<engine::Rect> out;
    for (size_t j = 0; j < index; ++j) {
        const Item& it = items_[j];
        if (isLive(it.layer)) out.push_back(it.reach);
        for (const engine::Rect& a : it.layer->stampedAreas()) out.push_back(a);
    }
    return out;
}

// Keeps only `keep` (a box) of the item's picture; its stamped areas outside
// it are folded first, which keeps order as long as they meet nothing below.
bool PaintStack::keepBox(size_t index, engine::Rect keep) {
    Item& item = items_[index];
    std::vector<engine::Rect> below = regionsBelow(index);
    std::vector<engine::Rect> fold;
    for (const engine::Rect& a : item.layer->stampedAreas()) {
        if (targetdraw::inside(a, keep)) continue;
        if (targetdraw::meet(a, keep) || meetsAny(a, below)) return false;
        fold.push_back(a);
    }
    foldAreas(item, fold);
    item.layer->keepOnly(keep);
    return true;
}

// A live layer not being painted keeps only its reach.
void PaintStack::keepReachOnly(size_t index) {
    if (!items_[index].layer->keepsOnlyABox()) keepBox(index, items_[index].reach);
}

// A dead layer that could meet what lies below it stays above it, as the box
// of its stamps that could (with any that box meets); the rest is folded.
void PaintStack::keepNear(size_t index) {
    Item& item = items_[index];
    if (item.layer->keepsOnlyABox()) return;
    std::vector<engine::Rect> below = regionsBelow(index);
    const std::vector<engine::Rect>& all = item.layer->stampedAreas();
    engine::Rect keep;
    bool any = false;
    for (bool grew = true; grew;) {
        grew = false;
        for (const engine::Rect& g : all) {
            if (any && targetdraw::inside(g, keep)) continue;
            if (!meetsAny(g, below) && !(any && targetdraw::meet(g, keep))) continue;
            keep = any ? targetdraw::bounds(keep, g) : g;
            any = grew = true;
        }
    }
    if (any) keepBox(index, keep);
}

void PaintStack::settle(MaskLayer* newest) {
    // Bottom first: a dead layer goes into the folded picture once nothing
    // below it could meet it.
    for (size_t i = 0; i < items_.size();) {
        Item& it = items_[i];
        if (isLive(it.layer)) {
            ++i;
            continue;
        }
        std::vector<engine::Rect> below = regionsBelow(i);
        bool meets = false;
        for (const engine::Rect& a : it.layer->stampedAreas()) meets = meets || meetsAny(a, below);
        if (meets) {
            keepNear(i);
            ++i;
            continue;
        }
        fold(it);
        if (active_ == it.layer) active_ = nullptr;
        it.node->removeFromParent();
        items_.erase(items_.begin() + long(i));
    }
    active_ = newest;
    for (size_t i = 0; i < items_.size(); ++i)
        if (isLive(items_[i].layer)) keepReachOnly(i);
}
