/*
 * Keeps the tree of nodes, runs each node's actions and timers, and draws the tree with transforms
 * and opacity passed down from parent to child. A parent holds one reference on each child and
 * clears the child's parent pointer before giving it up. Starting an action or timer registers the
 * node for updates; stepActionsAndTimers advances both and unregisters the node once neither
 * remains. Stopping marks an entry, and sweep erases it, at once or when the running step ends.
 * Adding or reordering children only flags the list, which is sorted when next read in order.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionBase.h"
#include "engine/base/JsonWriter.h"
#include "engine/scene/UpdateRegistry.h"

namespace engine {

// `elapsed` counts seconds since the last firing; `removed` marks an entry dead until sweep can
// erase it.
struct Node::Timer {
    std::string key;
    std::function<void(float)> fn;
    float interval = 0;
    float elapsed = 0;
    bool removed = false;
};

Node* Node::create() {
    return makeAutoreleased<Node>();
}

Node::Node() = default;

// A child that someone else still holds outlives this node, so its parent pointer must not be left
// behind.
Node::~Node() {
    UpdateRegistry::instance().remove(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    insertChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : 0);
}
void Node::addChild(Node* child, int zOrder) {
    insertChild(child, zOrder, child ? child->tag_ : 0);
}
void Node::addChild(Node* child, int zOrder, int tag) {
    insertChild(child, zOrder, tag);
}

void Node::insertChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is ignored, not moved: it must be removed from the old one
    // first.
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    if (cleanup) {
        child->stopAllActions();
        child->unscheduleAll();
    }
    // Last, because this may destroy the child.
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    // The list is emptied before any child is released, so code run by a release finds no
    // half-removed children here.
    old.swap(children_);
    for (Node* child : old) {
        child->parent_ = nullptr;
        if (cleanup) {
            child->stopAllActions();
            child->unscheduleAll();
        }
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child after its siblings of equal z-order, even when its own
    // z-order is unchanged: of arrivals 0, 1, 2, reordering the first gives it 3 and it is drawn
    // last.
    child->arrival_ = nextArrival_++;
    childrenDirty_ = true;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// This is the live list, not a copy: adding or removing children while looping over it invalidates
// the loop.
const std::vector<Node*>& Node::children() const {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n)->asScene();
}

// --- geometry --------------------------------------------------------------------------

Vec2 Node::anchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

Affine Node::nodeToParentTransform() const {
    // translate(position) · rotate · skew · scale · translate(-anchor)
    float rad = degToRad(rotation_);
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    // Clockwise rotation in a y-up space.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        Affine skew;
        skew.c = std::tan(degToRad(skewX_));
        skew.b = std::tan(degToRad(skewY_));
        Affine rot;
        rot.a = cs;
        rot.b = -sn;
        rot.c = sn;
        rot.d = cs;
        Affine scale;
        scale.a = scaleX_;
        scale.d = scaleY_;
        t = rot * skew * scale;
    }
    Vec2 anchor = ignoreAnchor_ ? Vec2() : anchorPointInPoints();
    // The anchor goes through rotation and scale first, so that it lands exactly on position_.
    // With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the shift is (100,
    // 50) and the origin lands at (100, 50).
    Vec2 shifted = Vec2(t.a * anchor.x + t.c * anchor.y, t.b * anchor.x + t.d * anchor.y);
    t.tx = position_.x - shifted.x;
    t.ty = position_.y - shifted.y;
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point goes through the nearest parent first and
    // the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// In the parent's space, and from this node's own content size alone: children reaching outside it
// are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions and timers ----------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> owned) {
    if (!owned) return nullptr;
    Action* action = owned.get();
    actions_.push_back(std::move(owned));
    action->start(this);
    registerForUpdates();
    return action;
}

void Node::stopAllActions() {
    for (auto& a : actions_) a->markStopped();
    sweep();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_)
        if (a.get() == action) a->markStopped();
    sweep();
}

// Stopped actions can still be in the list during a step, so they are left out of the count.
size_t Node::numberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const auto& a) { return !a->isStopped(); }));
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    for (auto& t : timers_) {
        // A live timer with this key keeps its elapsed time: at 0.4 s, a new interval of 0.5 fires
        // after 0.1 s more. A removed one awaiting the sweep is passed over and a new entry added.
        if (t->key == key && !t->removed) {
            t->fn = std::move(fn);
            t->interval = interval;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    timers_.push_back(std::move(t));
    registerForUpdates();
}

void Node::unschedule(const std::string& key) {
    for (auto& t : timers_)
        if (t->key == key) t->removed = true;
    sweep();
}

void Node::unscheduleAll() {
    for (auto& t : timers_) t->removed = true;
    sweep();
}

void Node::sweep() {
    // Erasing now would shift the entries under the step's index loops and could destroy the
    // action or timer being run.
    if (stepping_) return;  // the step sweeps when it is done
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const auto& a) { return a->isStopped(); }),
                   actions_.end());
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
        timers_.end());
}

bool Node::isScheduled(const std::string& key) const {
    for (const auto& t : timers_)
        if (t->key == key && !t->removed) return true;
    return false;
}

void Node::registerForUpdates() {
    UpdateRegistry::instance().add(this);
}

void Node::stepActionsAndTimers(float dt) {
    retain();  // a callback may drop the last outside reference to this node
    // Saved rather than assumed false, so a nested step leaves the sweep to the outermost one.
    bool wasStepping = stepping_;
    stepping_ = true;
    // Index loops: callbacks may append actions or timers meanwhile.
    for (size_t i = 0; i < actions_.size(); ++i) {
        // The pointer stays good if a callback appends, since growing the list moves only the
        // owning pointers. Entries appended during the loop are stepped in this same pass.
        Action* a = actions_[i].get();
        if (a->isStopped()) continue;
        a->step(dt);
        if (a->isDone()) a->markStopped();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->removed) continue;
        t->elapsed += dt;
        if (t->elapsed + 1e-6f >= t->interval) {
            float fired = t->elapsed;
            // Reset before the call, and the overshoot is dropped: with interval 0.1 and steps of
            // 0.06, the second step fires with 0.12 and counting restarts from 0, not 0.02. A
            // timer fires at most once per step, and an interval of 0 fires on every one.
            t->elapsed = 0;
            t->fn(fired);
        }
    }
    stepping_ = wasStepping;
    sweep();
    if (!stepping_ && actions_.empty() && timers_.empty()) UpdateRegistry::instance().remove(this);
    // May destroy this node, so nothing may touch its members afterwards.
    release();
}

// --- drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentToWorld, float parentOpacity) {
    // Scaled to nothing, the node and everything in it cover no pixel.
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    float opacity = parentOpacity * (opacity_ / 255.0f);
    sortChildren();
    // Snapshot: drawing code of a child may change this node's children.
    std::vector<Node*> kids = children_;
    // Held until the loops end, so a child removed by drawing code is still alive when its turn
    // comes.
    for (Node* k : kids) k->retain();
    size_t i = 0;
    // Children with negative z-order are drawn behind this node; `i` then carries on with the
    // rest, which go in front.
    for (; i < kids.size() && kids[i]->zOrder_ < 0; ++i) kids[i]->visit(renderer, toWorld, opacity);
    draw(renderer, toWorld, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld, opacity);
    for (Node* k : kids) k->release();
}

// A plain node draws nothing itself and serves to group its children.
void Node::draw(Renderer&, const Affine&, float) {}

void Node::describe(JsonWriter&) const {}

}  // namespace engine
