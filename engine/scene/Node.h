#pragma once
// The scene-graph node.
//
// Ownership: a parent holds one reference to each child; removing a child gives it
// up. Removing or adding children while the tree is being walked is safe: walks go
// over a snapshot of the child list and keep each visited node alive meanwhile.
// Actions and timers belong to their node and stop when it is destroyed or when
// stopAllActions / unscheduleAll is called; an action refers to its node weakly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/UpdateRegistry.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class JsonWriter;

class Node : public Ref, public Stepped {
public:
    static Node* create();
    ~Node() override;

    // --- tree -------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // `cleanup` also stops the child's actions and timers.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* parent() const { return parent_; }
    // Children sorted by z-order, equal z in order of adding.
    const std::vector<Node*>& children() const;
    Node* childByTag(int tag) const;
    // The scene at the root of this node's tree, if any.
    Scene* scene() const;
    // This node, if it is a scene.
    virtual Scene* asScene() { return nullptr; }

    // --- properties ---------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    // Fraction of the content size; (0.5, 0.5) unless set.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    Vec2 anchorPointInPoints() const;
    // A layer or scene places its origin, not its anchor, at its position.
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // The uniform scale; meaningful when both axes agree (the x scale otherwise).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setSkewX(float degrees) { skewX_ = degrees; }
    void setSkewY(float degrees) { skewY_ = degrees; }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    int zOrder() const { return zOrder_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    // 0..255; a node's drawn opacity is its own times its parent's drawn opacity.
    void setOpacity(unsigned char o) { opacity_ = o; }
    unsigned char opacity() const { return opacity_; }
    void setColor(Color4B c) { color_ = Color4B{c.r, c.g, c.b, 255}; }
    Color4B color() const { return color_; }
    // A name for logs and the state dump; screens name the nodes they keep.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // --- geometry -------------------------------------------------------------------
    // This node's space to its parent's.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle carried into the parent's space.
    Rect boundingBox() const;

    // --- actions and timers ---------------------------------------------------------
    // Takes the action over (it must not be running yet) and returns a handle that
    // stays valid while the action is running, for stopAction.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t numberOfRunningActions() const;
    // Calls `fn(dt)` when `interval` seconds have passed, at most once a frame; the
    // elapsed time restarts at 0 each time it fires. interval 0 fires every frame.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- drawing --------------------------------------------------------------------
    // Draws this node and its visible children; `parentToWorld` maps the parent's
    // space to world (or render-target) space; `parentOpacity` is 0..1.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& renderer, const Affine& toWorld, float opacity);

    // --- description ----------------------------------------------------------------
    virtual const char* typeName() const { return "Node"; }
    // Adds type-specific fields to this node's object in the state dump.
    virtual void describe(JsonWriter& json) const;

    // Called by the director each frame for nodes with actions or timers.
    void stepActionsAndTimers(float dt) override;
    Ref* steppedRef() override { return this; }

public:
    // Prefer the factory, which hands the node to the release pool.
    Node();

private:
    struct Timer;
    void sortChildren() const;
    void insertChild(Node* child, int zOrder, int tag);
    void registerForUpdates();
    // Drops stopped actions and removed timers, unless a step is walking them.
    void sweep();

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned arrival_ = 0;  // order of adding among siblings
    unsigned nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    int tag_ = 0;
    int zOrder_ = 0;
    Size contentSize_;
    unsigned char opacity_ = 255;
    Color4B color_;
    std::string name_;

    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool stepping_ = false;
};

}  // namespace engine
