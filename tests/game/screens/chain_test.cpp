// The chain's entry: Play on the title always leads through the loading screen to
// the girl choice, even after a play-through left `sceneNum` at 2.

#include "Classes/screens/LoadingScene.h"
#include "Classes/screens/MainScene.h"
#include "tests/game/support/ChainFixture.h"

namespace {

class ChainTest : public ChainFixture {
protected:
    void TearDown() override {
        LoadingScene::sceneNum = 1;
        ChainFixture::TearDown();
    }
};

TEST_F(ChainTest, PlayOpensTheLoadingScreenAtOnceOnTheWayToTheGirlChoice) {
    LoadingScene::sceneNum = 2;  // as the make-up screen's finish left it
    start<MainScene>();
    frames(5);
    tap(78.96f, 292.96f);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].screen, "LoadingScene");
    EXPECT_FLOAT_EQ(changes()[0].fade, 0.0f);
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    EXPECT_EQ(countEffects("btnclick.wav"), 1);
    EXPECT_EQ(runningScreen(), "LoadingScene");  // no fade to wait for

    java().interstitialClosed = true;
    frames(31);
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_EQ(changes()[1].screen, "CharacterSelectionScene");
}

}  // namespace
