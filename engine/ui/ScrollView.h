#pragma once
// A window of `viewSize` onto a larger container node, clipped to the window and
// scrolled horizontally by the finger.
//
// The view's origin is its lower-left corner (it ignores its anchor) and its own
// content size is the view size. The container is a child placed with its
// lower-left corner at the content offset: offset 0 shows the content's left
// end, and offsets run from 0 down to viewWidth - contentWidth. Dragging past an
// end is allowed; on release the content eases back inside over 0.3 s.
//
// A touch takes part only if it begins inside the window while the view and all
// its parents are visible; it is never claimed, so layers below still get it.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class ScrollView : public Node, public TouchTarget {
public:
    // A null container gets an empty node of the view's size.
    static ScrollView* create(Size viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(Size size);
    Size viewSize() const { return viewSize_; }
    // Items go into the container, not into the view itself.
    Node* container() const { return container_.get(); }
    // Sizes the scrolled content, as scroll views usually take it: this is the
    // container's content size, while the node keeps the view size as its own.
    void setContentSize(Size size) override;
    Size scrollContentSize() const;

    // Container position in the view's space. Animated moves ease out over 0.3 s;
    // the offset is taken as given, even beyond the ends.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 contentOffset() const;
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const { return Vec2(0, 0); }

    // Only horizontal scrolling exists; kept for code written against scroll
    // views that offer more. Vertical finger movement is always ignored.
    void setDirectionHorizontal() {}
    // Whether the finger scrolls the view (on unless turned off).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Bounces back inside the ends after a drag (on unless turned off); without
    // it the offset is held inside the ends while dragging.
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isAnimating() const { return animating_; }

    // The window in world points.
    Rect viewRectInWorld() const;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    bool claimsTouches() const override { return false; }
    Node* touchOwner() override { return this; }

    void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity) override;
    const char* typeName() const override { return "ScrollView"; }
    void describe(JsonWriter& json) const override;

public:
    // Prefer the factory, which hands the node to the release pool.
    ScrollView();

private:
    bool visibleChain() const;
    float clampX(float x) const;
    void animateTo(Vec2 target);
    void stepAnimation(float dt);

    Size viewSize_;
    RefPtr<Node> container_;  // also a child, unless the game took it out
    bool touchEnabled_ = true;
    bool bounceable_ = true;
    int trackedTouch_ = -1;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0;
};

}  // namespace engine
