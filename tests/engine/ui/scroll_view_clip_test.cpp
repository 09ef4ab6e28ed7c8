// The scroll view's clip on the real renderer: pixels outside the window stay
// untouched, nested windows intersect, and the clip ends with the view.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace engine;
using rendertest::RGBA;

class ScrollViewClip : public rendertest::RenderTest {
protected:
    // A window at (x, y) whose content is one big red square from its origin.
    ScrollView* redWindow(Rect at) {
        Node* content = Node::create();
        content->addChild(spriteAt(solid(64, 64, red), 0, 0));
        ScrollView* view = ScrollView::create(at.size, content);
        view->setContentSize(Size(64, 64));
        view->setPosition(at.origin);
        return view;
    }
    const RGBA red{255, 0, 0, 255};
    const RGBA black{0, 0, 0, 255};
    const RGBA green{0, 255, 0, 255};
};

TEST_F(ScrollViewClip, DrawsOnlyInsideItsWindow) {
    Node* root = Node::create();
    root->addChild(redWindow(Rect(10, 20, 20, 10)));
    drawFrame(root);
    engine::Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 10, 20), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 29, 29), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 9, 25), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 30, 25), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 19), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 20, 30), black));
}

TEST_F(ScrollViewClip, WindowsInsideWindowsIntersectAndTheClipEndsWithTheView) {
    Node* root = Node::create();
    ScrollView* outer = ScrollView::create(Size(20, 20), Node::create());
    outer->setPosition(10, 10);
    outer->container()->addChild(redWindow(Rect(10, 10, 30, 30)));  // reaches past the outer
    root->addChild(outer);
    // Drawn after both views: must not be clipped.
    root->addChild(spriteAt(solid(4, 4, green), 50, 50));
    drawFrame(root);
    engine::Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 25, 25), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 29, 29), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 31, 25), black)) << "outside the outer window";
    EXPECT_TRUE(near(pixelAtPoint(img, 15, 15), black)) << "outside the inner window";
    EXPECT_TRUE(near(pixelAtPoint(img, 51, 51), green));
}

TEST_F(ScrollViewClip, FollowsTheDesignToPixelScale) {
    Node* root = Node::create();
    root->addChild(redWindow(Rect(5, 5, 10, 10)));
    drawFrame(root, Size(32, 32));  // two pixels a point
    engine::Image img = shot();
    EXPECT_TRUE(near(pixelAtPoint(img, 10, 10), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 29, 29), red));
    EXPECT_TRUE(near(pixelAtPoint(img, 9, 20), black));
    EXPECT_TRUE(near(pixelAtPoint(img, 30, 20), black));
}

}  // namespace
