/*
 * Scrolls a container child sideways under the finger and clips its drawing to the view. The
 * container's position is the only record of the scroll offset: drags write it directly, and a
 * release beyond an end starts a scheduled animation that writes it step by step. A new touch or
 * an unanimated offset stops that animation first, so the two do not compete for the position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/JsonWriter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
const char* const kAnimationKey = "ScrollView.animation";
constexpr float kBounceSeconds = 0.3f;

// Cubic ease-out: fast away from the start, settling gently.
float easeOut(float t) {
    // Halfway in time, t = 0.5 gives 1 - 0.125 = 0.875 of the distance.
    float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* view = makeAutoreleased<ScrollView>();
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    view->container_.reset(container);
    // Without its anchor the container's position is its lower-left corner, which the offset
    // arithmetic relies on.
    container->setIgnoreAnchorForPosition(true);
    container->setPosition(0, 0);
    view->addChild(container);
    view->setViewSize(viewSize);
    return view;
}

ScrollView::ScrollView() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0, 0));
    TouchDispatcher::instance().addTarget(this);
}

ScrollView::~ScrollView() {
    TouchDispatcher::instance().removeTarget(this);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Calls the base version by name, because this class's own setContentSize resizes the
    // container instead.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::scrollContentSize() const {
    return container_ ? container_->contentSize() : Size();
}

// The container's scale counts: a 480 wide view over 600 wide content at scale 2 gives 480 - 1200
// = -720.
Vec2 ScrollView::minContentOffset() const {
    if (!container_) return Vec2(0, 0);
    float contentWidth = container_->contentSize().width * container_->scaleX();
    // Content narrower than the view rests at its left end.
    return Vec2(std::min(0.0f, viewSize_.width - contentWidth), 0);
}

// With ends at -720 and 0, an x of -800 becomes -720 and 30 becomes 0. Narrow content has both
// ends at 0 and is pinned there.
float ScrollView::clampX(float x) const {
    return std::max(minContentOffset().x, std::min(maxContentOffset().x, x));
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!container_) return;
    if (animated) {
        animateTo(offset);
        return;
    }
    // A running animation would overwrite the new position on its next step, so it is stopped
    // first.
    animating_ = false;
    unschedule(kAnimationKey);
    container_->setPosition(offset);
}

Vec2 ScrollView::contentOffset() const {
    return container_ ? container_->position() : Vec2();
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // Forgetting the touch makes its remaining moves fail the id check, which ends the drag at
    // once.
    if (!enabled) trackedTouch_ = -1;
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::visibleChain() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || !container_ || trackedTouch_ != -1 || !visibleChain()) return false;
    if (!viewRectInWorld().containsPoint(touch->location())) return false;
    trackedTouch_ = touch->id();
    // The finger takes over from a bounce in progress.
    animating_ = false;
    unschedule(kAnimationKey);
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (touch->id() != trackedTouch_) return;
    // In the view's own space, so a scaled or turned table scrolls under the finger.
    float dx =
        convertToNodeSpace(touch->location()).x - convertToNodeSpace(touch->previousLocation()).x;
    Vec2 offset = contentOffset();
    offset.x += dx;
    // With bouncing on, the offset may pass the ends here and is brought back by touchEnded.
    if (!bounceable_) offset.x = clampX(offset.x);
    container_->setPosition(offset);
}

// There is no momentum: with ends at -720 and 0, a release at -300 stays there, while one at 40
// eases back to 0.
void ScrollView::touchEnded(Touch* touch) {
    if (touch->id() != trackedTouch_) return;
    trackedTouch_ = -1;
    Vec2 offset = contentOffset();
    float inside = clampX(offset.x);
    if (inside != offset.x) animateTo(Vec2(inside, offset.y));
}

// A cancelled drag can also leave the content past an end, so it gets the same return.
void ScrollView::touchCancelled(Touch* touch) {
    touchEnded(touch);
}

void ScrollView::animateTo(Vec2 target) {
    // Starts from wherever the content is now, so a call during another animation continues
    // without a jump and takes the full time again.
    animFrom_ = contentOffset();
    animTo_ = target;
    animElapsed_ = 0;
    animating_ = true;
    schedule([this](float dt) { stepAnimation(dt); }, 0, kAnimationKey);
}

// Each position is computed from the fixed start and end, so rounding does not build up over the
// steps. Easing from 40 to 0, after 0.15 s t is 0.5, k is 0.875 and x is 5.
void ScrollView::stepAnimation(float dt) {
    if (!animating_ || !container_) return;
    animElapsed_ += dt;
    // The epsilon lets 18 steps of 1/60 s make the whole 0.3 s.
    float t = animElapsed_ + 1e-4f >= kBounceSeconds ? 1.0f : animElapsed_ / kBounceSeconds;
    float k = easeOut(t);
    container_->setPosition(animFrom_ + (animTo_ - animFrom_) * k);
    if (t >= 1) {
        // Sets the exact target, as the interpolation may round slightly off it.
        container_->setPosition(animTo_);
        animating_ = false;
        unschedule(kAnimationKey);
    }
}

void ScrollView::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity) {
    // Leaving before pushClip keeps the clip calls paired.
    if (!isVisible()) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    renderer.pushClip(toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    // The combined transform serves only the clip; the base visit is given the parent's transform,
    // not this view's.
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
}

void ScrollView::describe(JsonWriter& json) const {
    Vec2 o = contentOffset();
    json.numbers("offset", {o.x, o.y});
    json.numbers("viewSize", {viewSize_.width, viewSize_.height});
}

}  // namespace engine
