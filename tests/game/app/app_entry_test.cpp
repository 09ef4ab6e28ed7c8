// The one door between hosts and the game: a host's table of services, the launch
// choices in it, frames through the entry, and a stop that leaves nothing behind.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairStyleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestEnv.h"

namespace {

// Plays the host: the services in its table write into this fixture's vectors and counter, and the
// renderer is one of its members. Whatever was started must therefore be stopped before the
// fixture is destroyed.
class AppEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs an array of its own and not a
        // literal.
        char pattern[] = "/tmp/tressoria-entry-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        writable_ = pattern;
    }
    void TearDown() override {
        // Comes first, while the members that the callbacks write to still exist. It also runs
        // after a refused start, so stop has to accept that no game is running.
        AppEntry::stop();
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }

    // A host's whole table, recording what reaches it.
    HostServices table() {
        // Built anew for each start, because the table owns its audio and is moved into the entry.
        HostServices s;
        s.log = [this](const std::string& line) { log.push_back(line); };
        s.assetRoot = testenv::assetDir();
        s.writablePath = writable_;
        auto audio = std::make_unique<engine::RecordingAudio>();
        audio->onCall = [this](const std::string& call) { sounds.push_back(call); };
        s.audio = std::move(audio);
        s.renderer = &renderer;
        s.frameEnd = [this] { ++framesEnded; };
        s.sceneChanged = [this](const std::string& name, float seconds) {
            // A negative time leaves the bare name, "HairStyleScene"; zero or more gives
            // "HairStyleScene fade".
            scenes.push_back(name + (seconds < 0 ? "" : " fade"));
        };
        return s;
    }

    std::string runningScreen() const {
        engine::Scene* scene = engine::Director::instance().runningScene();
        // No scene, or one without children, gives an empty string, so a test fails on the
        // comparison and not on a null pointer.
        if (!scene || scene->children().empty()) return "";
        return scene->children().front()->typeName();
    }

    std::vector<std::string> log, sounds, scenes;
    int framesEnded = 0;
    engine::NullRenderer renderer;
    std::string writable_;
};

TEST_F(AppEntryTest, ATableStartsTheGameAtTheChosenScreenWithTheChosenStatics) {
    HostServices s = table();
    s.firstScreen = "HairStyleScene";
    s.statics = {{"CharacterSelectionScene::charSelected", "2"},
                 {"HairStyleScene::diamonds", "1,0,1,0,0,0"}};
    std::string error;
    ASSERT_TRUE(AppEntry::start(std::move(s), &error)) << error;
    EXPECT_EQ(engine::FileSystem::assetRoot(), testenv::assetDir());
    EXPECT_EQ(engine::FileSystem::writablePath(), writable_);
    EXPECT_EQ(CharacterSelectionScene::charSelected, 2) << "written before the first screen";
    EXPECT_EQ(engine::Director::instance().renderer(), &renderer);

    // The first screen comes with this call and not with start, which is why the statics could be
    // checked before it. The bare name below also says that the screen came without a fade.
    AppEntry::rendererInit(640, 960);
    EXPECT_EQ(scenes, std::vector<std::string>{"HairStyleScene"});
    EXPECT_EQ(runningScreen(), "HairStyleScene");
    AppEntry::frame(1.0f / 60);
    AppEntry::frame(1.0f / 60);
    EXPECT_EQ(framesEnded, 2) << "the host's frame end runs once after each frame";
    engine::log("a line");
    EXPECT_EQ(log.back(), "a line");
}

// In the last two tables a good static stands before the refused one: a start that wrote as it
// went would leave charSelected at 1. The diamonds entry is refused for giving one value where the
// accepted tables give six.
TEST_F(AppEntryTest, RefusedChoicesInstallNothing) {
    const struct {
        const char* firstScreen;
        std::vector<std::pair<std::string, std::string>> statics;
        const char* errorHas;
    } cases[] = {
        {"NoSuchScene", {}, "unknown screen NoSuchScene"},
        {"", {{"CharacterSelectionScene::charSelected", "1"}, {"No::such", "1"}}, "No::such"},
        {"",
         {{"CharacterSelectionScene::charSelected", "1"}, {"HairStyleScene::diamonds", "1"}},
         "HairStyleScene::diamonds"},
    };
    const int before = CharacterSelectionScene::charSelected;
    for (const auto& c : cases) {
        HostServices s = table();
        s.firstScreen = c.firstScreen;
        s.statics = c.statics;
        std::string error;
        EXPECT_FALSE(AppEntry::start(std::move(s), &error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_EQ(CharacterSelectionScene::charSelected, before) << "no static of a refused table";
        EXPECT_EQ(engine::Director::instance().renderer(), nullptr);
        engine::log("not for this host");
        // Empty also means that the refused start itself wrote nothing to this host's log.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(AppEntryTest, ServicesCanArriveInStepsAndAnEmptyFieldKeepsWhatIsThere) {
    HostServices first = table();
    first.renderer = nullptr;
    ASSERT_TRUE(AppEntry::start(std::move(first)));
    EXPECT_EQ(engine::Director::instance().renderer(), nullptr);
    // Only the renderer is filled in. The log, paths, audio and frame end must go on coming from
    // the first table, and the checks below go through them one by one.
    HostServices drawing;
    drawing.renderer = &renderer;
    ASSERT_TRUE(AppEntry::start(std::move(drawing)));
    EXPECT_EQ(engine::Director::instance().renderer(), &renderer);
    EXPECT_EQ(engine::FileSystem::writablePath(), writable_);
    AppEntry::rendererInit(640, 960);
    EXPECT_EQ(runningScreen(), "MainScene");
    engine::log("still here");
    EXPECT_EQ(log.back(), "still here");
    AppEntry::frame(1.0f / 60);
    EXPECT_EQ(framesEnded, 1);
    EXPECT_FALSE(sounds.empty()) << "the title's music reached the first table's audio";
}

TEST_F(AppEntryTest, StopLeavesNothingOfTheGameOrTheHostBehind) {
    // Read before the start, so the test compares with the value at launch, whatever that is.
    const int launchGirl = CharacterSelectionScene::charSelected;
    HostServices s = table();
    s.firstScreen = "HairStyleScene";
    s.statics = {{"CharacterSelectionScene::charSelected", "1"},
                 {"HairStyleScene::diamonds", "1,1,1,1,1,1"}};
    ASSERT_TRUE(AppEntry::start(std::move(s)));
    AppEntry::rendererInit(640, 960);
    AppEntry::frame(1.0f / 60);
    AppEntry::stop();

    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(director.renderer(), nullptr);
    EXPECT_FALSE(director.hasView());
    EXPECT_EQ(CharacterSelectionScene::charSelected, launchGirl);
    // The table had set all six to 1, so a 0 here shows that stop put the static back.
    EXPECT_EQ(HairStyleScene::diamonds[1], 0);
    // Starting and running may have logged lines already, so the check is that the log does not
    // grow, not that it is empty.
    const size_t logged = log.size();
    engine::log("after stop");
    EXPECT_EQ(log.size(), logged);
    // A frame that arrives after stop has to pass without effect: the count stays at the one frame
    // run before.
    AppEntry::frame(1.0f / 60);
    EXPECT_EQ(framesEnded, 1) << "no frame end after stop";

    // And the next start is a new launch: the title again, not the last first screen.
    HostServices again = table();
    ASSERT_TRUE(AppEntry::start(std::move(again)));
    // The list still holds the first launch's HairStyleScene; without clearing it, the comparison
    // below would see two names.
    scenes.clear();
    AppEntry::rendererInit(640, 960);
    EXPECT_EQ(scenes, std::vector<std::string>{"MainScene"});
}

}  // namespace
