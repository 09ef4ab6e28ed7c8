/*
 * Checks the scene tree itself: sibling order, who holds references to a child, the transform
 * chain and the drawing walk. The geometry tests place nodes and compare converted points or boxes
 * within 0.001; the walk test calls visit with a NullRenderer and custom draw overrides. No frame
 * is run here, so factory-made nodes live on the release pool's reference, except where a test
 * drains the pool itself.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::instance().reset(); }

    Node* sized(float w, float h) {
        Node* n = Node::create();
        n->setContentSize(Size(w, h));
        return n;
    }
};

std::vector<int> tagsInDrawOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* c : parent->children()) tags.push_back(c->tag());
    return tags;
}

void expectNear(Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

TEST_F(NodeTest, ChildrenDrawByZOrderThenOrderOfAdding) {
    Node* root = Node::create();
    // The arguments after the child are z-order and tag. Sorted by z this gives 4 at -1, then 2
    // and 5 at 0, then 1 and 3 at 2.
    root->addChild(Node::create(), 2, 1);
    root->addChild(Node::create(), 0, 2);
    root->addChild(Node::create(), 2, 3);
    root->addChild(Node::create(), -1, 4);
    root->addChild(Node::create(), 0, 5);
    EXPECT_EQ(tagsInDrawOrder(root), (std::vector<int>{4, 2, 5, 1, 3}));

    // A re-ordered child goes after its new equals, as if added now.
    root->reorderChild(root->childByTag(2), 2);
    EXPECT_EQ(tagsInDrawOrder(root), (std::vector<int>{4, 5, 1, 3, 2}));
}

TEST_F(NodeTest, ParentHoldsOneReferenceUntilRemoval) {
    Node* root = Node::create();
    // Without this the drain below would free the root, which has no parent.
    root->retain();
    Node* child = Node::create();
    root->addChild(child);
    ReleasePool::drain();
    EXPECT_EQ(child->referenceCount(), 1);
    EXPECT_EQ(child->parent(), root);
    // Keeps the child alive past its removal, so the count goes from 2 back to 1 and its parent
    // can still be read.
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1);
    child->release();
    root->release();
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->parent(), a);
    EXPECT_TRUE(b->children().empty());
    a->addChild(a);
    EXPECT_EQ(a->children().size(), 1u);
}

struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Rect expected;
};

// The anchor is a fraction of the size and the point that scaling and rotation work about. Scaled
// case: 40 x 2 = 80 wide and 20 x 0.5 = 10 high, so the origin is 100 - 40 = 60 and 50 - 5 = 45.
// The eighth turn has half extents of (20 + 10) x cos 45 = 21.2132.
TEST_F(NodeTest, BoundingBoxInParentSpace) {
    // A 40 x 20 node.
    const BoxCase cases[] = {
        {"centre anchor", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, Rect(80, 40, 40, 20)},
        {"bottom-left anchor", {100, 50}, {0, 0}, 1, 1, 0, Rect(100, 50, 40, 20)},
        {"scaled", {100, 50}, {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 45, 80, 10)},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, 1, 1, 90, Rect(90, 30, 20, 40)},
        {"eighth turn",
         {0, 0},
         {0.5f, 0.5f},
         1,
         1,
         45,
         Rect(-21.2132f, -21.2132f, 42.4264f, 42.4264f)},
        {"anchor at top-right, half turn", {0, 0}, {1, 1}, 1, 1, 180, Rect(0, 0, 40, 20)},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = sized(40, 20);
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        Rect b = n->boundingBox();
        EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-3f);
        EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-3f);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(NodeTest, RotationIsClockwise) {
    // With a size of zero the anchor shifts nothing, so the origin stays put and only the rotation
    // shows.
    Node* n = sized(0, 0);
    n->setRotation(90);
    // The node's +x axis points down the screen after a clockwise quarter turn.
    expectNear(n->convertToWorldSpace(Vec2(10, 0)), 0, -10);
    expectNear(n->convertToWorldSpace(Vec2(0, 10)), 10, 0);
}

TEST_F(NodeTest, NestedConversionsRoundTrip) {
    Node* outer = sized(200, 100);
    outer->setPosition(300, 400);
    outer->setRotation(30);
    outer->setScale(1.5f);
    Node* inner = sized(40, 40);
    inner->setPosition(20, 30);
    inner->setRotation(-75);
    // An uneven scale with an off-centre anchor and two rotations makes a wrong order of
    // transforms show up.
    inner->setScaleX(0.5f);
    inner->setAnchorPoint(Vec2(0.2f, 0.8f));
    outer->addChild(inner);

    // The last point lies outside the 40 x 40 box: conversion isn't clipped to the content.
    const Vec2 points[] = {{0, 0}, {40, 40}, {-13, 7.5f}};
    for (Vec2 p : points) {
        Vec2 world = inner->convertToWorldSpace(p);
        Vec2 back = inner->convertToNodeSpace(world);
        expectNear(back, p.x, p.y);
        // World equals the parent's world of the point in the parent's space.
        Vec2 inParent = inner->nodeToParentTransform().apply(p);
        Vec2 viaParent = outer->convertToWorldSpace(inParent);
        expectNear(viaParent, world.x, world.y);
    }
}

TEST_F(NodeTest, LayersPlaceTheirOriginAtTheirPosition) {
    Node* n = sized(640, 960);
    // The position is no longer shifted by the anchor: a centred one would otherwise put the
    // origin at 10 - 320 = -310 and 20 - 480 = -460.
    n->setIgnoreAnchorForPosition(true);
    n->setPosition(10, 20);
    expectNear(n->convertToWorldSpace(Vec2(0, 0)), 10, 20);
}

// A node that removes a sibling while the tree is drawn.
class Remover : public Node {
public:
    Node* victim = nullptr;
    int drawn = 0;
    void draw(Renderer&, const Affine&, float) override {
        ++drawn;
        if (victim) victim->removeFromParent();
        victim = nullptr;
    }
};

class Counter : public Node {
public:
    int drawn = 0;
    void draw(Renderer&, const Affine&, float) override { ++drawn; }
};

TEST_F(NodeTest, RemovingASiblingDuringTheWalkIsSafe) {
    Node* root = Node::create();
    root->retain();
    auto* remover = new Remover();
    remover->autorelease();
    auto* counter = new Counter();
    counter->autorelease();
    counter->retain();
    // The lower z draws first, so the removal happens while the counter's turn is still to come.
    root->addChild(remover, 0);
    root->addChild(counter, 1);
    remover->victim = counter;
    NullRenderer r;
    root->visit(r, Affine::identity(), 1);
    EXPECT_EQ(remover->drawn, 1);
    EXPECT_EQ(counter->parent(), nullptr);
    root->visit(r, Affine::identity(), 1);
    EXPECT_EQ(counter->drawn, 1);  // drawn in the walk that removed it, not after
    counter->release();
    root->release();
}

TEST_F(NodeTest, HiddenNodesKeepTheirGeometry) {
    Node* n = sized(40, 40);
    // A 40 x 40 box centred here spans y from 100.28 to 140.28, so y = 120 lies inside although
    // the node is hidden.
    n->setPosition(19, 120.28168f);
    n->setVisible(false);
    EXPECT_TRUE(n->boundingBox().containsPoint(Vec2(19, 120)));
}

}  // namespace
