// The back key on the screens around a play-through: the loading screen ignores
// it, the others ask for the exit dialogue once a press and stay.

#include <string>

#include "Classes/app/ScreenRegistry.h"
#include "tests/game/support/ChainFixture.h"

namespace {

class FrontBackKeyTest : public ChainFixture {};

TEST_F(FrontBackKeyTest, OnlyTheLoadingScreenIgnoresTheBackKey) {
    struct Case {
        const char* screen;
        int dialogues;
    };
    const Case cases[] = {{"LoadingScene", 0},
                          {"CharacterSelectionScene", 2},
                          {"HairSelectionScene", 2},
                          {"LastScene", 2},
                          {"AlbumScene", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        java().calls.clear();
        int lines = countLogged("You pressed back button");
        runScene(ScreenRegistry::makeScene(c.screen));
        frames(3);
        backKey();
        backKey();
        frames(3);
        EXPECT_EQ(javaCalls("showExitDialogue"), c.dialogues);
        EXPECT_EQ(countLogged("You pressed back button") - lines, c.dialogues);
        EXPECT_EQ(runningScreen(), c.screen);
        EXPECT_TRUE(changes().empty());
    }
}

}  // namespace
