#include "Classes/makeup/PaintStack.h"

#include <algorithm>

#include "Classes/makeup/MaskLayer.h"
#include "Classes/makeup/TargetDraw.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

bool PaintStack::folding = true;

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

void PaintStack::attach(engine::Node* screen, int z, engine::Node* below,
                        std::vector<MaskLayer**> live) {
    screen_ = screen;
    z_ = z;
    below_ = below;
    live_ = std::move(live);
}

size_t PaintStack::drawnCount() const {
    return items_.size() + (folded_ ? 1 : 0);
}

size_t PaintStack::screenSizedCount() const {
    size_t n = folded_ ? 1 : 0;
    for (const Item& i : items_) n += !i.layer->keepsOnlyABox();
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

bool PaintStack::isLive(const MaskLayer* layer) const {
    for (MaskLayer** m : live_)
        if (*m == layer) return true;
    return false;
}

void PaintStack::prepare() {
    if (!folding || folded_ || !screen_) return;
    engine::Size win = engine::Director::instance().winSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!rt) return;
    rt->setName("paintFolded");
    rt->setPosition(win.width * 0.5f, win.height * 0.5f);
    rt->sprite()->setBlendFunc(kShow);
    rt->beginWithClear(0, 0, 0, 0);
    if (below_) rt->drawNode(below_);
    rt->end();
    // Nothing folded yet: alpha 1 everywhere shows what lies below as it is,
    // whatever the picture of it holds.
    targetdraw::fill(rt, engine::Rect(0, 0, win.width, win.height), engine::Color4B{}, kUncover);
    screen_->addChild(rt, z_);
    foldedNode_.reset(rt);
    folded_ = rt;
}

void PaintStack::add(MaskLayer* layer, engine::Rect reach) {
    if (!layer) return;
    Item item;
    item.node.reset(layer);
    item.layer = layer;
    item.reach = targetdraw::wholePoints(reach);
    items_.push_back(item);
    if (folding && folded_) settle(layer);
}

void PaintStack::painting(MaskLayer* layer) {
    if (!folding || !folded_ || layer == active_) return;
    const MaskLayer* was = active_;
    active_ = layer;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].layer == was && isLive(was)) keepReachOnly(i);
}

void PaintStack::cover(const std::vector<engine::Rect>& boxes) {
    for (const engine::Rect& b : boxes)
        targetdraw::fill(folded_, targetdraw::wholePoints(b), engine::Color4B{}, kCover);
}

void PaintStack::fold(const Item& item) {
    engine::RenderTexture* picture = item.layer->renderTexture();
    targetdraw::drawAt(folded_, picture, picture->position(), kFold);
    cover(item.layer->stampedBoxes());
}

namespace {
engine::Rect both(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The boxes gathered into groups whose bounds (whole points) never meet.
std::vector<engine::Rect> groups(const std::vector<engine::Rect>& boxes) {
    std::vector<engine::Rect> out;
    for (const engine::Rect& b : boxes) out.push_back(targetdraw::wholePoints(b));
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i)
            for (size_t j = i + 1; j < out.size() && !merged; ++j)
                if (targetdraw::meet(out[i], out[j])) {
                    out[i] = both(out[i], out[j]);
                    out.erase(out.begin() + long(j));
                    merged = true;
                }
    }
    return out;
}

bool meetsAny(const engine::Rect& r, const std::vector<engine::Rect>& boxes) {
    for (const engine::Rect& b : boxes)
        if (targetdraw::meet(r, b)) return true;
    return false;
}
}  // namespace

// The layer's stamps inside `bounds` (groups that meet nothing else of it) go
// into the folded picture: blended in within each bound, then covered.
void PaintStack::foldStamps(const Item& item, const std::vector<engine::Rect>& bounds) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer || bounds.empty()) return;
    engine::RenderTexture* picture = item.layer->renderTexture();
    std::vector<engine::Rect> stamps;
    for (const engine::Rect& r : bounds) {
        folded_->begin();
        renderer->pushClip(r);
        targetdraw::drawAt(folded_, picture, picture->position(), kFold);
        renderer->popClip();
        folded_->end();
    }
    for (const engine::Rect& b : item.layer->stampedBoxes())
        if (meetsAny(b, bounds)) stamps.push_back(b);
    cover(stamps);
}

// Where the items below `index` may still change the screen or already do:
// a live layer anywhere in its reach and where it has stamped, a kept dead
// one where it has stamped.
std::vector<engine::Rect> PaintStack::regionsBelow(size_t index) const {
    std::vector<engine::Rect> out;
    for (size_t j = 0; j < index; ++j) {
        const Item& it = items_[j];
        if (isLive(it.layer)) out.push_back(it.reach);
        for (const engine::Rect& b : it.layer->stampedBoxes()) out.push_back(b);
    }
    return out;
}

// Keeps only `keep` (a box) of the item's picture; its stamp groups outside it
// are folded first, which keeps order as long as they meet nothing below.
bool PaintStack::keepBox(size_t index, engine::Rect keep) {
    Item& item = items_[index];
    std::vector<engine::Rect> below = regionsBelow(index);
    std::vector<engine::Rect> fold;
    for (const engine::Rect& g : groups(item.layer->stampedBoxes())) {
        if (targetdraw::inside(g, keep)) continue;
        if (targetdraw::meet(g, keep) || meetsAny(g, below)) return false;
        fold.push_back(g);
    }
    foldStamps(item, fold);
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
    std::vector<engine::Rect> all = groups(item.layer->stampedBoxes());
    engine::Rect keep;
    bool any = false;
    for (bool grew = true; grew;) {
        grew = false;
        for (const engine::Rect& g : all) {
            if (any && targetdraw::inside(g, keep)) continue;
            if (!meetsAny(g, below) && !(any && targetdraw::meet(g, keep))) continue;
            keep = any ? both(keep, g) : g;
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
        for (const engine::Rect& b : it.layer->stampedBoxes()) meets = meets || meetsAny(b, below);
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
        if (items_[i].layer != newest && isLive(items_[i].layer)) keepReachOnly(i);
}
