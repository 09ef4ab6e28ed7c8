// The second styling screen's whole lesson, stroke by stroke, as a player plays
// it: the picture on every braid sprite after every stroke, the rail at every
// stage, the two pins and the decorating tools.

#include <string>
#include <vector>

#include "Classes/screens/HairStyle2Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/StrokeHelper.h"

using engine::Sprite;
using engine::Vec2;
using strokes::picture;
using strokes::Stroke;
using strokes::Strokes;
using S = HairStyle2Scene;

namespace {

std::vector<int> from(int first, int last, std::vector<int> then = {}) {
    std::vector<int> p;
    for (int n = first; n <= last; ++n) p.push_back(n);
    p.insert(p.end(), then.begin(), then.end());
    return p;
}

const std::string kSet = "hairstyle/hairstyle2/";

Strokes combStage(int stage) {
    Strokes s;
    switch (stage) {
        case 1:
            s = {{1, &S::hairStart, picture(2, 2), 1},
                 {2, &S::hairBase, picture(2, 3), 2},  // guide 2, then the split
                 {3, &S::hairBase, picture(2, 4), 1},
                 // The comb turns like guide 4 plus 15 ...
                 {3, &S::hairBase, picture(2, 5), 1, 75},
                 // ... and after guide 4 takes 20, whatever guide 5's rotation.
                 {4, &S::hairBase, picture(2, 6), 1, 20}};
            strokes::addBraid(s, 5, &S::braidA, kSet, from(8, 30, {32}));
            strokes::addBraid(s, 8, &S::braidB, kSet, from(33, 64, {66, 66, 67, 68, 69, 70, 72}));
            break;
        case 2:
            strokes::addBraid(s, 11, &S::braidC, kSet, from(33, 64, {66, 66, 67, 68, 69, 70, 72}));
            break;
        case 3:
            strokes::addBraid(s, 14, &S::braidD, kSet, from(74, 117, {119}));
            // Guide 16's 4th stroke turns the comb like guide 14 as it was, -40.
            s[3 * 3 + 2].comb = -40 + 15;
            break;
    }
    return s;
}

class HairStyle2LessonTest : public StylingScreenTest<HairStyle2Scene> {
protected:
    void SetUp() override {
        StylingScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The pictures the screen is created with.
        expectedPictures = {{&S::hairBase, picture(2, 1)}, {&S::hairStart, picture(1, 1)},
                            {&S::braidA, picture(2, 8)},   {&S::pinnedPiece, picture(2, 73)},
                            {&S::braidD, picture(2, 74)},  {&S::braidB, picture(2, 72)},
                            {&S::braidC, picture(1, 72)}};
    }
};

TEST_F(HairStyle2LessonTest, WholeLessonFromRailButtonOneToTheDecorations) {
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    EXPECT_EQ(screen().pins.slotCount(), 2);
    for (int stage = 1; stage <= 2; ++stage) {
        playCombStage(stage, combStage(stage));
        if (HasFatalFailure()) return;
        EXPECT_FALSE(screen().pinnedPiece->isVisible());
        playPinStage(stage);
    }
    // The second pin brings the pinned piece with it.
    EXPECT_TRUE(screen().pins.slot(2)->isVisible());
    EXPECT_TRUE(screen().pinnedPiece->isVisible());
    // Braid C keeps the mirroring it was created with.
    EXPECT_TRUE(screen().braidC->isFlipX());

    playCombStage(3, combStage(3));
    if (HasFatalFailure()) return;
    EXPECT_EQ(enabledButtons(), (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(screen().combStage, 3);
    EXPECT_EQ(screen().pins.pinStage, 2);
    for (int n : {3, 5, 6}) EXPECT_GT(screen().rail.background(n)->numberOfRunningActions(), 0u);

    // Jewels from the grid do not touch the first screen's record.
    const std::vector<int> before(HairStyleScene::diamonds, HairStyleScene::diamonds + 6);
    for (int n : {1, 5}) {
        tapRail(6);
        frames(61);
        ASSERT_EQ(screen().tray.jewelGrid()->scale(), 1.0f);
        Sprite* item = screen().tray.jewelItems()->itemAt<Sprite>(size_t(n - 1));
        Vec2 at = screen().tray.jewelGrid()->convertToWorldSpace(item->position());
        tap(at.x, at.y);
    }
    EXPECT_EQ(screen().tray.placedAccessories()->count(), 2u);
    EXPECT_EQ(std::vector<int>(HairStyleScene::diamonds, HairStyleScene::diamonds + 6), before);
    tapRail(3);
    EXPECT_TRUE(screen().tray.clip()->isVisible());
    // Nothing brings the comb or the hairpin back.
    EXPECT_EQ(enabledButtons(), (std::vector<int>{5, 6}));

    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be decoded"), std::string::npos) << line;
    }
}

}  // namespace
