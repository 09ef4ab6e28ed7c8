// The third styling screen's whole lesson, stroke by stroke, as a player plays
// it: the sections of braids B and C on their own sprites, the silent strokes of
// guide 8, the rounds of braid A that change nothing, the six pins and the rail.

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/screens/HairStyle3Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/StrokeHelper.h"

using engine::Sprite;
using engine::Vec2;
using strokes::picture;
using strokes::Stroke;
using strokes::Strokes;
using S = HairStyle3Scene;

namespace {

// A section: 37 strokes over guides first, first + 1, first + 2, pictures 4 to
// 40 in turn; the first strand of braid B changes its picture without a sound.
Strokes section(int first, strokes::HairSprite sprite) {
    Strokes s;
    for (int i = 0; i < 37; ++i) {
        const bool silent = first == 8 && i % 3 == 0;
        s.push_back({first + i % 3, sprite, picture(3, 4 + i), silent ? 0 : 1});
    }
    return s;
}

// Braid A: 100 strokes over guides 5, 6, 7. Rounds 20, 21, 30 and 31 change
// nothing and sound nothing.
Strokes braidA() {
    Strokes s;
    int shown = 44;
    int next = 41;
    for (int i = 0; i < 100; ++i) {
        const int round = i / 3 + 1;
        const bool quiet = round == 20 || round == 21 || round == 30 || round == 31;
        if (!quiet) shown = next++;
        s.push_back({5 + i % 3, &S::braidA, picture(3, shown), quiet ? 0 : 1});
    }
    return s;
}

Strokes combStage(int stage) {
    switch (stage) {
        case 1: {
            // Guide 2 and the split; the comb turns like guide 8 plus 15.
            Strokes s = {{1, &S::hairStart, picture(1, 2), 1},
                         {2, &S::hairBase, picture(1, 3), 2, 45}};
            Strokes b = section(8, &S::braidB1);
            s.insert(s.end(), b.begin(), b.end());
            return s;
        }
        case 2:
            return section(11, &S::braidC1);
        case 3:
            return section(8, &S::braidB2);
        case 4:
            return section(11, &S::braidC2);
        case 5:
            return section(8, &S::braidB3);
        case 6:
            return section(11, &S::braidC3);
        default:
            return braidA();
    }
}

class HairStyle3LessonTest : public StylingScreenTest<HairStyle3Scene> {
protected:
    void SetUp() override {
        StylingScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        expectedPictures = {{&S::hairBase, picture(3, 1)},
                            {&S::hairStart, picture(1, 1)},
                            {&S::braidA, picture(3, 44)}};
        for (auto sprite :
             {&S::braidB1, &S::braidC1, &S::braidB2, &S::braidC2, &S::braidB3, &S::braidC3})
            expectedPictures.push_back({sprite, picture(3, 4)});
    }
};

TEST_F(HairStyle3LessonTest, WholeLessonFromRailButtonOneToTheDecorations) {
    EXPECT_EQ(enabledButtons(), std::vector<int>{1});
    EXPECT_EQ(screen().pins.slotCount(), 6);
    for (int stage = 1; stage <= 6; ++stage) {
        playCombStage(stage, combStage(stage));
        if (HasFatalFailure()) return;
        playPinStage(stage);
    }
    EXPECT_TRUE(screen().braidBPass3);
    EXPECT_TRUE(screen().braidCPass3);

    playCombStage(7, combStage(7));
    if (HasFatalFailure()) return;
    EXPECT_EQ(guide(5).strokeCount, 34);
    EXPECT_EQ(guide(6).strokeCount, 33);
    EXPECT_EQ(guide(7).strokeCount, 33);
    EXPECT_EQ(enabledButtons(), (std::vector<int>{3, 5, 6}));
    EXPECT_EQ(screen().combStage, 7);
    EXPECT_EQ(screen().pins.pinStage, 6);

    // Decorating: the clip, a catcher and a jewel; rail buttons 1 and 4 stay off.
    const std::vector<int> before(HairStyleScene::diamonds, HairStyleScene::diamonds + 6);
    tapRail(3);
    EXPECT_TRUE(screen().tray.clip()->isVisible());
    for (int button : {5, 6}) {
        tapRail(button);
        frames(61);
        Sprite* grid = button == 5 ? screen().tray.catcherGrid() : screen().tray.jewelGrid();
        auto* items = button == 5 ? screen().tray.catcherItems() : screen().tray.jewelItems();
        ASSERT_EQ(grid->scale(), 1.0f);
        Vec2 at = grid->convertToWorldSpace(items->itemAt<Sprite>(4)->position());
        tap(at.x, at.y);
    }
    EXPECT_EQ(screen().tray.placedAccessories()->count(), 2u);
    EXPECT_EQ(std::vector<int>(HairStyleScene::diamonds, HairStyleScene::diamonds + 6), before);
    EXPECT_EQ(enabledButtons(), (std::vector<int>{5, 6}));

    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot be decoded"), std::string::npos) << line;
    }
}

// The next button is created first, so an open grid (the same z-order, created
// later) draws over it; its touch test still comes first.
TEST_F(HairStyle3LessonTest, OpenGridDrawsOverTheNextButtonWhichStillHandsOff) {
    screen().rail.enable(6);
    tapRail(6);
    frames(61);
    Sprite* grid = screen().tray.jewelGrid();
    ASSERT_EQ(grid->scale(), 1.0f);
    EXPECT_EQ(grid->zOrder(), screen().nextButton->zOrder());
    const auto& children = screenNode()->children();
    auto at = [&](const engine::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_LT(at(screen().nextButton), at(grid));

    Vec2 next = screen().nextButton->position();
    tap(next.x, next.y);
    EXPECT_TRUE(logged("File doest not exist at path......creating it..."));
    frames(40);
    engine::Scene* running = engine::Director::instance().runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_STREQ(running->children().front()->typeName(), "MakeUpScene");
}

}  // namespace
