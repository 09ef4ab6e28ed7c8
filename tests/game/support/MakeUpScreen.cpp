/*
 * Opens the make-up screen and plays it through real touches, then compares the pixels it draws.
 * The choosing and rubbing helpers first walk to their tool screen with stepTo(), then send a
 * touch sequence through touch(), the one place where design points become view points and where
 * quick decides whether a frame runs. shot() reads the result back for pixelAt(), near() and
 * maxDifference(). open() has to come first, since the helpers work on the screen it stores.
 */
#include "tests/game/support/MakeUpScreen.h"

#include <cstdlib>
#include <string>

#include "Classes/makeup/MakeUpTool.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "engine/base/ObjectList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"

namespace makeup {

MakeUpScene* MakeUpTest::open(int girl) {
    // Set before scene() is called, because the screen is built for the girl selected at that
    // moment.
    CharacterSelectionScene::charSelected = girl;
    engine::Scene* scene = MakeUpScene::scene();
    screen_ = static_cast<MakeUpScene*>(scene->children().front());
    // A test may open the screen again after leaving it.
    engine::Director::instance().replaceScene(scene, 0);
    frames(2);
    return screen_;
}

void MakeUpTest::touch(int phase, float x, float y) {
    engine::Vec2 view = engine::Director::instance().convertToView(engine::Vec2(x, y));
    engine::TouchDispatcher::instance().dispatch(engine::TouchPhase(phase), {{0, view}});
    if (!quick) frames(1);
}

void MakeUpTest::stepTo(int toolScreen) {
    // The arrow's position is read afresh for each press. Going from screen 1 to 3 takes two
    // presses of the next arrow, and the second loop then has nothing to do.
    auto press = [this](engine::Vec2 p) {
        touch(int(engine::TouchPhase::Began), p.x, p.y);
        touch(int(engine::TouchPhase::Ended), p.x, p.y);
    };
    // Bounded: without the asset pack the arrows have no size and never answer.
    for (int i = 0; i < 8 && screen_->currentScreen < toolScreen; ++i)
        press(screen_->nextArrow->position());
    for (int i = 0; i < 8 && screen_->currentScreen > toolScreen; ++i)
        press(screen_->backArrow->position());
    ASSERT_EQ(screen_->currentScreen, toolScreen) << "the arrows do not answer";
}

void MakeUpTest::tapItem(engine::ObjectList* items, int n) {
    // Items count from 1 and the list from 0, so n = 1 reads index 0; n must be at least 1.
    auto* item = items->itemAt<engine::Sprite>(size_t(n - 1));
    engine::Size s = item->contentSize();
    engine::Vec2 p = item->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    touch(int(engine::TouchPhase::Began), p.x, p.y);
    touch(int(engine::TouchPhase::Ended), p.x, p.y);
}

void MakeUpTest::chooseCheekShade(int n) {
    stepTo(2);
    tapItem(screen_->cheekItems.get(), n);
    frames(1);
}

void MakeUpTest::chooseLipstick(int n) {
    stepTo(3);
    tapItem(screen_->lipsItems.get(), n);
    frames(1);
}

void MakeUpTest::rub(engine::Vec2 from, const std::vector<engine::Vec2>& path) {
    touch(int(engine::TouchPhase::Began), from.x, from.y);
    for (engine::Vec2 p : path) touch(int(engine::TouchPhase::Moved), p.x, p.y);
    // The finger lifts where it last was; with an empty path that is the pick-up point, which
    // makes the rub a plain tap.
    engine::Vec2 last = path.empty() ? from : path.back();
    touch(int(engine::TouchPhase::Ended), last.x, last.y);
}

void MakeUpTest::rubCheek(const std::vector<engine::Vec2>& path) {
    stepTo(2);
    // The brush position is read only after stepTo() has reached the tool's screen, so the rub
    // starts where the brush stands there.
    rub(screen_->cheekBrush()->position(), path);
}

void MakeUpTest::rubLips(const std::vector<engine::Vec2>& path) {
    stepTo(3);
    rub(screen_->lipstick()->position(), path);
}

void MakeUpTest::clearEffects() {
    // Collected first and removed afterwards, because removing a child while looping over
    // children() would change the list under the loop.
    std::vector<engine::Node*> spent;
    for (engine::Node* c : screen_->children())
        if (std::string(c->typeName()) == "ParticleSystem") spent.push_back(c);
    for (engine::Node* c : spent) c->removeFromParent();
}

engine::Image MakeUpTest::shot() {
    engine::Director& d = engine::Director::instance();
    d.drawScene();
    engine::Image image;
    d.renderer()->readScreen(image);
    return image;
}

RGBA pixelAt(const engine::Image& image, float x, float y) {
    // One pixel per point on the 640 × 960 surface; rows are stored top first.
    int px = int(x), py = image.height - 1 - int(y);
    const unsigned char* p = &image.rgba[(size_t(py) * image.width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int maxDifference(const engine::Image& a, const engine::Image& b) {
    // 256 is one more than two bytes can differ by, so images of unequal size exceed every real
    // difference.
    if (a.rgba.size() != b.rgba.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

// Rows alternate in direction, so the finger snakes without jumping back across the box. Each row
// has 11 points, and the small margins on both loop limits keep rounding from dropping the last
// row or point. From y0 = 0 to y1 = 12 with step 6 that is 3 rows, 33 points. A tip at (300, 400)
// needs the finger at (340, 330). step must be positive or the loop would not end.
std::vector<engine::Vec2> sweepTips(float x0, float y0, float x1, float y1, float step) {
    std::vector<engine::Vec2> path;
    bool forward = true;
    for (float y = y0; y <= y1 + 0.01f; y += step, forward = !forward) {
        for (float t = 0; t <= 1.001f; t += 0.1f) {
            float x = forward ? x0 + (x1 - x0) * t : x1 - (x1 - x0) * t;
            // The tip paints 40 left of and 70 above the finger.
            path.push_back(engine::Vec2(x + 40, y - 70));
        }
    }
    return path;
}

bool near(RGBA a, RGBA b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace makeup
