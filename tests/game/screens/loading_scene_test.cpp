// The loading screen as a child meets it: the bar fills for 801 ticks unless the
// advert closes first, the next screen follows `sceneNum`, and both pictures
// come from lrand48, the background's draw first.

#include <stdlib.h>

#include <string>

#include "Classes/screens/LoadingScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/ChainFixture.h"

namespace {

using engine::Director;

class LoadingSceneTest : public ChainFixture {
protected:
    void TearDown() override {
        LoadingScene::sceneNum = 1;
        ChainFixture::TearDown();
    }
    // Frames until the screen asks for a change, at most `limit`.
    int framesUntilChange(int limit) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!changes().empty()) return n;
        }
        return -1;
    }
};

TEST_F(LoadingSceneTest, TheCountdownLeavesOnTick801WhateverTheAdvertDoes) {
    // The advert shown and never closed, never shown at all, or not there.
    struct Case {
        const char* what;
        bool open;
        bool methodsMissing;
        bool showCalled;
    };
    const Case cases[] = {
        {"advert open, never closed", true, false, false},
        {"advert never opens", false, false, true},
        {"no advert methods", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        java() = testenv::FakeJava();
        java().interstitialOpen = c.open;
        if (c.methodsMissing)
            java().missing = {"isInterstialOpen", "showAdmobInterstitial", "isInterstialClosed"};
        clearChanges();
        Director::instance().reset();
        Director::instance().setView(640, 960);
        LoadingScene* screen = start<LoadingScene>();
        ASSERT_NE(screen, nullptr);

        frames(800);
        EXPECT_TRUE(changes().empty());
        EXPECT_LT(screen->barFill->scaleX(), 1.0f);
        EXPECT_GT(screen->barFill->scaleX(), 0.99f);
        EXPECT_LT(LoadingScene::currentTime, 0.0f);
        frames(1);
        ASSERT_EQ(changes().size(), 1u);
        EXPECT_EQ(changes()[0].screen, "CharacterSelectionScene");
        EXPECT_FLOAT_EQ(changes()[0].fade, 0.1f);
        EXPECT_FALSE(screen->isScheduled("increaseBar"));
        EXPECT_FALSE(screen->isScheduled("changeTime"));
        EXPECT_EQ(javaCalls("showAdmobInterstitial") > 0, c.showCalled);
        EXPECT_EQ(javaCalls("isInterstialOpen") > 0, !c.methodsMissing);
        frames(10);
        EXPECT_EQ(runningScreen(), "CharacterSelectionScene");
        EXPECT_EQ(changes().size(), 1u);
    }
}

TEST_F(LoadingSceneTest, AClosedAdvertLeavesAtTheFirstPollWithAnAlmostEmptyBar) {
    java().interstitialClosed = true;
    LoadingScene* screen = start<LoadingScene>();
    int frame = framesUntilChange(60);
    EXPECT_GE(frame, 29);
    EXPECT_LE(frame, 31);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].screen, "CharacterSelectionScene");
    EXPECT_LT(screen->barFill->scaleX(), 0.05f);
    EXPECT_FLOAT_EQ(screen->title->scaleX(), 0.1f);
    EXPECT_FALSE(screen->isScheduled("increaseBar"));
    // Asked for when built; the poll asks in this order: open?, show, closed? Then
    // the next screen is built and shows the banner; the loading screen never does.
    EXPECT_EQ(java().calls, (std::vector<std::string>{"requestNewInterstitial", "isInterstialOpen",
                                                      "showAdmobInterstitial", "isInterstialClosed",
                                                      "showAddBanner"}));
}

TEST_F(LoadingSceneTest, SceneNumNamesTheNextScreen) {
    struct Case {
        int sceneNum;
        const char* next;  // "" for none
    };
    const Case cases[] = {{1, "CharacterSelectionScene"}, {2, "LastScene"}, {0, ""}, {3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneNum);
        Director::instance().reset();
        Director::instance().setView(640, 960);
        clearChanges();
        LoadingScene::sceneNum = c.sceneNum;
        java().interstitialClosed = false;
        LoadingScene* screen = start<LoadingScene>();
        frames(801);
        if (*c.next) {
            ASSERT_EQ(changes().size(), 1u);
            EXPECT_EQ(changes()[0].screen, c.next);
        } else {
            EXPECT_TRUE(changes().empty());
            EXPECT_EQ(runningScreen(), "LoadingScene");
        }
        // Leaving or not, the timers stop with the countdown.
        EXPECT_FALSE(screen->isScheduled("increaseBar"));
        EXPECT_FALSE(screen->isScheduled("changeTime"));
    }
}

TEST_F(LoadingSceneTest, BothPicturesAreDrawnFromLrand48BackgroundFirst) {
    for (long seed : {1L, 7L, 42L, 2026L}) {
        SCOPED_TRACE(seed);
        srand48(seed);
        int background = int(lrand48() % 5 + 1), bar = int(lrand48() % 5 + 1);
        srand48(seed);
        Director::instance().reset();
        Director::instance().setView(640, 960);
        LoadingScene* screen = start<LoadingScene>();
        EXPECT_EQ(screen->background->picturePath(),
                  "loading scene/bg/" + std::to_string(background) + ".png");
        EXPECT_EQ(screen->barFill->picturePath(),
                  "loading scene/bar/" + std::to_string(bar) + ".png");
    }
}

}  // namespace
