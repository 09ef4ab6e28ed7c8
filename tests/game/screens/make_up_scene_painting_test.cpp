// Cheek shade and lipstick rubbed onto the girl through the screen's touches,
// judged by what the screen shows.

#include <string>
#include <vector>

#include "Classes/makeup/MaskLayer.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/MakeUpScreen.h"

using engine::Image;
using engine::Vec2;
using makeup::maxDifference;
using makeup::pixelAt;
using makeup::RGBA;
using makeup::sweepTips;

namespace {

// The part of the screen the girl's face fills, clear of the tools on the table,
// the finish button and the arrows.
struct Box {
    float x0, y0, x1, y1;
    bool contains(float x, float y, float margin = 0) const {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};
const Box kFace{180, 300, 520, 600};
// Half the stamp ("dot.png", 28 points) and a point for its soft rim.
constexpr float kStampReach = 15;

class PaintingTest : public makeup::MakeUpTest {
protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
        quick = true;
        open(1);
    }
    // Shots show only the paint, the tools and the lens at rest (a touch that
    // ends on the screen, not on an arrow, puts the lens back).
    void settle() {
        tap(600, 900);
        clearEffects();
    }

    // Points of the face box whose colour differs between two shots by more
    // than a level: a picture drawn around what covers it reads its texels
    // from other corners once the tools or the look have moved, and the
    // software GL's filter may round a level the other way at an edge; a shade
    // changes far more.
    static std::vector<Vec2> changed(const Image& a, const Image& b, const Box& within = kFace) {
        std::vector<Vec2> out;
        for (float y = within.y0; y <= within.y1; y += 1)
            for (float x = within.x0; x <= within.x1; x += 1)
                if (!makeup::near(pixelAt(a, x, y), pixelAt(b, x, y), 1)) out.push_back({x, y});
        return out;
    }
};

TEST_F(PaintingTest, RubbingInsideTheCheekAreaColoursTheCheekUnderTheTipAndNowhereElse) {
    chooseCheekShade(1);
    settle();
    Image before = shot();
    const Box tips{200, 425, 235, 445};
    rubCheek(sweepTips(tips.x0, tips.y0, tips.x1, tips.y1));
    settle();
    Image after = shot();
    std::vector<Vec2> diff = changed(before, after);
    ASSERT_GT(diff.size(), 300u) << "the cheek took no colour";
    for (Vec2 p : diff)
        ASSERT_TRUE(tips.contains(p.x, p.y, kStampReach)) << "colour at " << p.x << ", " << p.y;
    // The middle of the rubbed patch is the shade's colour over the skin: redder.
    RGBA skin = pixelAt(before, 218, 435), blushed = pixelAt(after, 218, 435);
    EXPECT_GT(blushed.r - blushed.g, skin.r - skin.g + 10);
}

TEST_F(PaintingTest, RubbingOutsideTheAreaOrOverTheLensLeavesNoColourThoughTheToolFollows) {
    chooseCheekShade(3);
    settle();
    Image before = shot();
    struct Case {
        const char* what;
        Box tips;
    };
    // Below the cheek area's box; and where it meets the lens's box, which lies
    // lower while the girl looks down at the brush.
    for (const Case& c :
         {Case{"below the area", {200, 290, 260, 318}}, Case{"over the lens", {250, 466, 400, 476}},
          Case{"right of the area", {490, 380, 520, 420}}}) {
        SCOPED_TRACE(c.what);
        std::vector<Vec2> path = sweepTips(c.tips.x0, c.tips.y0, c.tips.x1, c.tips.y1);
        down(screen()->cheekBrush()->position().x, screen()->cheekBrush()->position().y);
        for (Vec2 p : path) move(p.x, p.y);
        // The brush is in the hand, under the finger, its tip where it was tested.
        ASSERT_TRUE(screen()->brushInHand()->isVisible());
        EXPECT_FLOAT_EQ(screen()->brushInHand()->positionX(), path.back().x);
        EXPECT_FLOAT_EQ(screen()->cheekMaskLayer()->maskSprite()->positionX(), path.back().x - 40);
        EXPECT_FLOAT_EQ(screen()->cheekMaskLayer()->maskSprite()->positionY(), path.back().y + 70);
        up(path.back().x, path.back().y);
    }
    settle();
    EXPECT_EQ(changed(before, shot()).size(), 0u);
}

TEST_F(PaintingTest, ASecondShadeOverPartOfTheFirstShowsThereAndTheFirstElsewhere) {
    stepTo(2);
    settle();
    Image before = shot();
    chooseCheekShade(1);
    rubCheek(sweepTips(195, 420, 245, 450));
    settle();
    Image first = shot();
    chooseCheekShade(10);
    rubCheek(sweepTips(225, 420, 275, 450));
    settle();
    Image second = shot();
    // Left part: only the first shade, untouched by the second choice.
    for (float x = 195; x <= 205; x += 2)
        EXPECT_TRUE(makeup::near(pixelAt(first, x, 435), pixelAt(second, x, 435), 1)) << x;
    // Where both were rubbed the second shows, not the first.
    RGBA a = pixelAt(first, 238, 435), b = pixelAt(second, 238, 435);
    EXPECT_FALSE(makeup::near(a, b, 8));
    EXPECT_FALSE(makeup::near(b, pixelAt(before, 238, 435), 8));
}

TEST_F(PaintingTest, LipstickPaintsInsideTheLipAreaOnly) {
    chooseLipstick(5);
    settle();
    Image before = shot();
    const Box tips{295, 330, 345, 345};
    rubLips(sweepTips(tips.x0, tips.y0, tips.x1, tips.y1, 5));
    settle();
    std::vector<Vec2> diff = changed(before, shot());
    ASSERT_GT(diff.size(), 100u);
    for (Vec2 p : diff) ASSERT_TRUE(tips.contains(p.x, p.y, kStampReach)) << p.x << ", " << p.y;
}

// The painted face over the girl and the room: leaving out what the opaque
// pictures cover shows the same frame as drawing everything.
TEST_F(PaintingTest, APaintedScreenLooksTheSameWithCoveredPixelsLeftOut) {
    chooseCheekShade(4);
    rubCheek(sweepTips(195, 420, 245, 450));
    chooseLipstick(2);
    rubLips(sweepTips(295, 330, 345, 345, 5));
    settle();
    auto* gl = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer());
    ASSERT_NE(gl, nullptr);
    Image culled = shot();
    gl->setOcclusion(false);
    Image whole = shot();
    gl->setOcclusion(true);
    EXPECT_LE(maxDifference(culled, whole), 1);
}

TEST_F(PaintingTest, TappingTheTableBrushBeforeAnyShadePlaysTheSoundAndChangesNothing) {
    stepTo(2);
    settle();
    Image before = shot();
    audioCalls().clear();
    rub(screen()->cheekBrush()->position(), sweepTips(200, 420, 240, 450));
    settle();
    EXPECT_EQ(audioCalls(),
              std::vector<std::string>{"effect sounds vanitoria/general_button3.mp3"});
    EXPECT_TRUE(screen()->cheekBrush()->isVisible());
    EXPECT_EQ(screen()->brushInHand(), nullptr);
    EXPECT_EQ(screen()->cheekMaskLayer(), nullptr);
    EXPECT_EQ(changed(before, shot()).size(), 0u);
}

}  // namespace
