#include "tests/game/support/StrokeHelper.h"

#include <unistd.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"

using engine::Vec2;

namespace strokes {

Vec2 startPoint(const StrokeGuide& guide) {
    return guide.startMarker->position();
}
Vec2 dotPoint(const StrokeGuide& guide, int i) {
    return guide.dot(i)->position();
}
Vec2 endPoint(const StrokeGuide& guide) {
    return guide.endMarker->position();
}

Vec2 touchFor(const Comb& comb, const StrokeGuide& guide, Vec2 arrowPoint) {
    Vec2 target = guide.arrow->convertToWorldSpace(arrowPoint);
    // Where the tip sits relative to the comb's position: only the comb's turn
    // and scale matter, not where it stands.
    Vec2 tipInParent = comb.comb->nodeToParentTransform().apply(comb.combTip->position());
    Vec2 tipOffset = tipInParent - comb.comb->position();
    Vec2 combAt = comb.comb->parent()->convertToNodeSpace(target) - tipOffset;
    return Vec2(combAt.x - 50, combAt.y);
}

std::vector<Vec2> strokePath(const Comb& comb, const StrokeGuide& guide) {
    std::vector<Vec2> path;
    path.push_back(touchFor(comb, guide, startPoint(guide)));
    for (int i = 0; i < StrokeGuide::kDots; ++i)
        path.push_back(touchFor(comb, guide, dotPoint(guide, i)));
    path.push_back(touchFor(comb, guide, endPoint(guide)));
    return path;
}

}  // namespace strokes

void StylingTest::start(engine::Scene* (*makeScene)()) {
    if (::access((testenv::assetDir() + "/arrow.png").c_str(), R_OK) != 0)
        GTEST_SKIP() << "the asset pack has not been generated in " << testenv::assetDir();
    runScene(makeScene());
    frames(1);
    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->children().empty());
    node_ = running->children().front();
    shell_ = dynamic_cast<StylingShell*>(node_);
    ASSERT_NE(shell_, nullptr);
}

void StylingTest::tapRail(int n) {
    engine::MenuItemImage* b = shell_->rail.button(n);
    engine::Rect box = b->boundingBox();
    tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

void StylingTest::grabComb() {
    Vec2 at = comb().comb->position();
    down(at.x, at.y);
}

void StylingTest::tipTo(int n, Vec2 arrowPoint) {
    Vec2 p = strokes::touchFor(comb(), guide(n), arrowPoint);
    move(p.x, p.y);
}

void StylingTest::stroke(int n) {
    // Worked out before the first move: a completion may turn the comb, but only
    // at the stroke's last point.
    std::vector<Vec2> path = strokes::strokePath(comb(), guide(n));
    grabComb();
    for (Vec2 p : path) move(p.x, p.y);
    up(path.back().x, path.back().y);
}

void StylingTest::dropHairpin(Vec2 to) {
    Vec2 home = shell_->pins.hairpin->position();
    down(home.x, home.y);
    move(to.x, to.y);
    up(to.x, to.y);
}

std::vector<int> StylingTest::shownGuides() const {
    std::vector<int> shown;
    for (int n = 1; n <= StylingShell::kMaxGuide; ++n)
        if (guide(n).isShown()) shown.push_back(n);
    return shown;
}

std::vector<int> StylingTest::enabledButtons() const {
    std::vector<int> on;
    for (int n = 1; n <= ToolRail::kButtons; ++n)
        if (shell_->rail.isEnabled(n)) on.push_back(n);
    return on;
}
