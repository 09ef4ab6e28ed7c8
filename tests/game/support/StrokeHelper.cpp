/*
 * Turns guide markers into finger positions and plays whole comb and pin stages of a styling
 * screen, checking its state along the way. touchFor() does the geometry, strokePath() applies it
 * to a whole guide, and stroke() sends the result as one touch. playCombStage() and playPinStage()
 * build on these and on the rail taps. start() must succeed first, because it sets the shell_
 * pointer the other fixture methods use. expectedPictures carries over from stage to stage, so
 * later strokes are also checked against earlier results.
 */
#include "tests/game/support/StrokeHelper.h"

#include <unistd.h>

#include <cmath>
#include <string>

#include "Classes/styling/HairSnapshot.h"
#include "Classes/styling/PinStage.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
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

// Works backwards from the point the tip should reach to the finger position that brings it there.
// If the target is (300, 400) in the comb's parent and the tip sits at offset (-20, 60), the comb
// must stand at (320, 340). The finger is then 50 to the left, at (270, 340). The result holds
// only for the comb's present turn and scale.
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

void addBraid(Strokes& out, int firstGuide, HairSprite sprite, const std::string& set,
              const std::vector<int>& pictures) {
    // Guides repeat in threes: with firstGuide 4, four pictures go to guides 4, 5, 6 and 4 again.
    // Strokes are appended, so several braids can be chained into one list.
    for (size_t i = 0; i < pictures.size(); ++i)
        out.push_back(
            {firstGuide + int(i % 3), sprite, set + std::to_string(pictures[i]) + ".png", 1});
}

std::string picture(int style, int n) {
    return "hairstyle/hairstyle" + std::to_string(style) + "/" + std::to_string(n) + ".png";
}

}  // namespace strokes

// The skip and the assertions return from this helper only, and they do so before shell_ is known
// to be good, so a caller must not go on to use the shell after one of them.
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
    // The bounding box gives the button's middle whatever its anchor point is.
    engine::Rect box = b->boundingBox();
    tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

void StylingTest::grabComb() {
    Vec2 at = comb().comb->position();
    down(at.x, at.y);
}

// Needs the comb to be held already, and uses its turn at the time of the call, so it can be
// called again after the comb has turned.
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

// Guide numbers start at 1 and come out in ascending order, so the result can be compared directly
// with a literal list.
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

void StylingTest::readSnapshot(size_t* drawnPixels) {
    *drawnPixels = 0;
    engine::Image image;
    strokes::snapshotPicture(writableDir(), image);
    // An ASSERT inside snapshotPicture() leaves only that function, so the failure is checked here
    // before the image is used; the count then stays 0.
    if (HasFatalFailure()) return;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < image.rgba.size(); i += 4) *drawnPixels += image.rgba[i] != 0 ? 1 : 0;
}

void StylingTest::expectPicture(strokes::HairSprite sprite, const std::string& picture) {
    // Each sprite has one entry, and a newer picture replaces the older. Pointers to members can
    // be compared for equality but have no order, so a plain search is used.
    for (auto& e : expectedPictures) {
        if (e.first == sprite) {
            e.second = picture;
            return;
        }
    }
    expectedPictures.push_back({sprite, picture});
}

void StylingTest::playCombStage(int stage, const strokes::Strokes& strokes) {
    tapRail(1);
    EXPECT_EQ(shell().combStage, stage);
    EXPECT_TRUE(comb().comb->isVisible());
    EXPECT_EQ(enabledButtons(), std::vector<int>{});
    int i = 0;
    for (const strokes::Stroke& s : strokes) {
        SCOPED_TRACE("comb stage " + std::to_string(stage) + ", stroke " + std::to_string(++i) +
                     " on guide " + std::to_string(s.guide));
        ASSERT_TRUE(guide(s.guide).isShown());
        // Counted before the stroke, so the difference below covers this stroke alone.
        const int brushesBefore = countEffects("hairbrush.mp3");
        stroke(s.guide);
        engine::Sprite* sprite = shell().*s.sprite;
        ASSERT_NE(sprite, nullptr);
        expectPicture(s.sprite, s.picture);
        // Checks each sprite recorded so far, not just the one combed, so a stroke that changes
        // another sprite's picture by mistake fails too.
        for (const auto& [member, picture] : expectedPictures)
            ASSERT_EQ((shell().*member)->picturePath(), picture) << (shell().*member)->name();
        ASSERT_TRUE(sprite->isVisible());
        // A negative brushes value, or NaN for comb, means that the stroke makes no claim about
        // it. NaN is unequal even to itself, so isnan() is needed for the test.
        if (s.brushes >= 0) {
            ASSERT_EQ(countEffects("hairbrush.mp3") - brushesBefore, s.brushes);
        }
        if (!std::isnan(s.comb)) {
            ASSERT_FLOAT_EQ(comb().rotation(), s.comb);
        }
    }
    EXPECT_EQ(shownGuides(), std::vector<int>{});
    EXPECT_FALSE(comb().comb->isVisible());
}

// Tries the wrong drops before the right one: first a point away from the target, then the other
// slots, and last slot k. Wrong drops must send the hairpin home and leave the slots unchanged. It
// starts with only button 4 enabled and ends with only button 1, so a comb stage can follow.
void StylingTest::playPinStage(int k) {
    EXPECT_EQ(enabledButtons(), std::vector<int>{4});
    tapRail(4);
    PinStage& pins = shell().pins;
    EXPECT_EQ(pins.pinStage, k);
    EXPECT_EQ(enabledButtons(), std::vector<int>{});
    ASSERT_TRUE(pins.hairpin->isVisible());
    const Vec2 home(PinStage::kHomeX, PinStage::kHomeY);

    dropHairpin({200, 300});
    EXPECT_FALSE(pins.hairpinPlaced);
    EXPECT_EQ(pins.hairpin->position(), home);
    EXPECT_TRUE(pins.targetRing->isVisible());
    EXPECT_EQ(pins.targetRing->position(), pins.slot(k)->position());

    for (int j = 1; j <= pins.slotCount(); ++j) {
        if (j == k) continue;
        Vec2 onlyJ;
        // A slot so close to k that the hairpin can't cover it alone is passed over, since a drop
        // there could rightly count as a hit.
        if (!pinPointCovering(j, k, &onlyJ)) continue;
        SCOPED_TRACE("pin stage " + std::to_string(k) + ", dropped on slot " + std::to_string(j));
        bool wasShown = pins.slot(j)->isVisible();
        dropHairpin(onlyJ);
        EXPECT_FALSE(pins.hairpinPlaced);
        EXPECT_EQ(pins.slot(j)->isVisible(), wasShown);
        EXPECT_EQ(pins.hairpin->position(), home);
    }

    dropHairpin(pins.slot(k)->position());
    EXPECT_TRUE(pins.hairpinPlaced);
    EXPECT_FALSE(pins.hairpin->isVisible());
    EXPECT_FALSE(pins.targetRing->isVisible());
    EXPECT_EQ(pins.hairpin->position(), home);
    // Pins build up over the stages: after stage 3, slots 1 to 3 show and the later ones stay
    // hidden.
    for (int j = 1; j <= pins.slotCount(); ++j)
        EXPECT_EQ(pins.slot(j)->isVisible(), j <= k) << "slot " << j;
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
}

// Scans hairpin centres around slot j in steps of 2 and takes the first that leaves slot k
// uncovered. The scan stops 1 short of the hairpin's half size, so j is clearly covered, while k
// is tested against the full half size. For a 40 × 20 hairpin, centres stay within 19 and 9 of j,
// and k counts as covered within 20 and 10. If no centre will do, it returns false and leaves out
// untouched.
bool StylingTest::pinPointCovering(int j, int k, Vec2* out) const {
    const PinStage& pins = shell().pins;
    const Vec2 sj = pins.slot(j)->position(), sk = pins.slot(k)->position();
    const engine::Size half(pins.hairpin->contentSize().width / 2 - 1,
                            pins.hairpin->contentSize().height / 2 - 1);
    for (float dx = -half.width; dx <= half.width; dx += 2) {
        for (float dy = -half.height; dy <= half.height; dy += 2) {
            Vec2 c(sj.x + dx, sj.y + dy);
            bool coversK =
                std::abs(sk.x - c.x) <= half.width + 1 && std::abs(sk.y - c.y) <= half.height + 1;
            if (!coversK) {
                *out = c;
                return true;
            }
        }
    }
    return false;
}

namespace strokes {

void snapshotPicture(const std::string& writable, engine::Image& image) {
    // The wait has to come before the read, so that the picture is finished when the file is
    // opened.
    HairSnapshot::waitForPicture();
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::FileSystem::readFile(writable + "/screenshot.png", bytes));
    ASSERT_TRUE(engine::Image::decode(bytes.data(), bytes.size(), image, nullptr));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 960);
}

}  // namespace strokes
