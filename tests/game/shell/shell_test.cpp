/*
 * Starts the game through its renderer entry and checks what the shell keeps or repeats when the
 * surface is made anew, the game goes to the background, the back key is pressed or the scene
 * changes. SetUp resets the director and hands the same renderer back, so the first rendererInit
 * of a test creates the game and a second one only restores it. Results are read from the running
 * scene's first child, from the recorded Java and audio calls, and from a counter fed by a
 * notification observer. The test of the shared statics needs no running game, but has to put back
 * the values it changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/app/SharedStatics.h"
#include "Classes/screens/MainScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/app/Application.h"
#include "engine/base/JsonWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/GameTestEnv.h"

using namespace engine;

namespace {

int notified = 0;
// The observer is registered without a filter, so it picks its event by name. The std::string
// makes this a comparison of text, not of pointers.
void countForeground(const char* name, void*) {
    if (std::string(name) == "event_come_to_foreground") ++notified;
}

class ShellTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        // The renderer entry decides by whether a view exists: start as a new process.
        Renderer* r = Director::instance().renderer();
        Director::instance().reset();
        Director::instance().setRenderer(r);
        notified = 0;
        Notifications::addObserver(countForeground, nullptr);
    }
    void TearDown() override {
        // The same function and context as in SetUp, so that no registration is carried into the
        // next test.
        Notifications::removeObserver(countForeground, nullptr);
        GameTestEnv::TearDown();
    }
    // The screen is the first child of the running scene. Gives an empty string when there is no
    // scene or it has no children, so a comparison fails instead of crashing.
    std::string runningScreen() const {
        Scene* s = Director::instance().runningScene();
        return s && !s->children().empty() ? s->children().front()->typeName() : "";
    }
    int javaCalls(const std::string& name) {
        return int(std::count(java().calls.begin(), java().calls.end(), name));
    }
};

TEST_F(ShellTest, TheRendererEntryStartsTheGameOnceThenOnlyRestoresGraphics) {
    AppEntry::rendererInit(720, 1280);
    Application* app = Application::shared();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(runningScreen(), "MainScene");
    EXPECT_EQ(Director::instance().designSize(), Size(640, 960));
    EXPECT_EQ(Director::instance().animationInterval(), 1.0 / 60);
    EXPECT_EQ(Director::instance().frameSize(), Size(720, 1280));
    Scene* first = Director::instance().runningScene();

    // A size unlike the first one, so the checks below show that the design size does not follow
    // the surface.
    AppEntry::rendererInit(1080, 1920);
    EXPECT_EQ(Application::shared(), app);
    EXPECT_EQ(Director::instance().runningScene(), first);
    EXPECT_EQ(Director::instance().designSize(), Size(640, 960));
    // One event over both calls.
    EXPECT_EQ(notified, 1);
    // The whole design space still covers the new surface, stretched.
    Vec2 topRight = Director::instance().convertToGL(Vec2(1080, 0));
    // The surface point has y pointing down and the design point has y pointing up: (1080, 0)
    // becomes x = 1080 * 640 / 1080 = 640 and y = 960, the top edge.
    EXPECT_FLOAT_EQ(topRight.x, 640);
    EXPECT_FLOAT_EQ(topRight.y, 960);
}

TEST_F(ShellTest, BackgroundAndForegroundInQuickSuccession) {
    AppEntry::rendererInit(640, 960);
    frames(10);
    Node* title = nullptr;
    for (Node* n : Director::instance().runningScene()->children().front()->children())
        if (n->name() == "title") title = n;
    ASSERT_NE(title, nullptr);
    float rotation = title->rotation();
    long frame = Director::instance().frameCount();

    Application::shared()->applicationDidEnterBackground();
    frames(5);  // the host may still tick: nothing moves
    // Exact equality is meant: a single tick of the title's animation would change the value.
    EXPECT_EQ(title->rotation(), rotation);
    EXPECT_EQ(Director::instance().frameCount(), frame);
    Application::shared()->applicationWillEnterForeground();
    frames(1);
    EXPECT_NE(title->rotation(), rotation);

    auto& calls = audioCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music-pause"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music-resume"), 1);
    EXPECT_EQ(runningScreen(), "MainScene");
}

TEST_F(ShellTest, TheBackKeyAsksForTheExitDialogueAndLogsEvenWithoutIt) {
    AppEntry::rendererInit(640, 960);
    TouchDispatcher::instance().dispatchBackKey();
    EXPECT_EQ(javaCalls("showExitDialogue"), 1);
    EXPECT_EQ(countLogged("You pressed back button"), 1);

    java().missing.push_back("showExitDialogue");
    TouchDispatcher::instance().dispatchBackKey();
    TouchDispatcher::instance().dispatchBackKey();
    // Still 1: once the method is listed as missing, the two further presses record no call, while
    // the log line goes from 1 to 3.
    EXPECT_EQ(javaCalls("showExitDialogue"), 1);
    EXPECT_EQ(countLogged("You pressed back button"), 3);
    frames(1);
    EXPECT_EQ(runningScreen(), "MainScene");
}

TEST_F(ShellTest, TheBannerCallHappensWhenTheChangeIsAskedFor) {
    AppEntry::rendererInit(640, 960);
    // Forgets the calls made while starting, so that the count below belongs to the change alone.
    java().calls.clear();
    SceneFlow::changeTo<MakeUpScene>(0.5f);
    EXPECT_EQ(javaCalls("showAddBanner"), 1);  // before any frame of the fade
    EXPECT_EQ(runningScreen(), "MainScene");
    // The fade of 0.5 s takes 30 frames at 1/60 s each; one more completes the change.
    frames(31);
    EXPECT_EQ(runningScreen(), "MakeUpScene");
}

TEST_F(ShellTest, SharedStaticsStartAtTheirInitialValuesAndParseStrictly) {
    JsonWriter json;
    SharedStatics::dump(json);
    const std::string& s = json.str();
    EXPECT_NE(s.find("\"CharacterSelectionScene::charSelected\":3"), std::string::npos);
    EXPECT_NE(s.find("\"HairSelectionScene::HairSelected\":1"), std::string::npos);
    EXPECT_NE(s.find("\"LoadingScene::sceneNum\":1"), std::string::npos);
    EXPECT_NE(s.find("\"LoadingScene::currentTime\":3"), std::string::npos);
    EXPECT_NE(s.find("\"HairStyleScene::diamonds\":[1,0,0,0,0,0]"), std::string::npos);

    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    // The rejected values are trailing text, an empty value, a word for a number, three entries
    // where the array has six, and an unknown name.
    const Case cases[] = {
        {"CharacterSelectionScene::charSelected", "2", true},
        {"CharacterSelectionScene::charSelected", "2x", false},
        {"CharacterSelectionScene::charSelected", "", false},
        {"LoadingScene::currentTime", "0.5", true},
        {"LoadingScene::currentTime", "fast", false},
        {"HairStyleScene::diamonds", "1,1,0,0,0,0", true},
        {"HairStyleScene::diamonds", "1,1,0", false},
        {"NoSuchScene::value", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        EXPECT_EQ(SharedStatics::set(c.name, c.value), c.ok);
    }
    // The accepted cases left 2, 0.5 and 1,1,0,0,0,0 in statics that outlive this test, so the
    // values checked at the top are written back.
    SharedStatics::set("CharacterSelectionScene::charSelected", "3");
    SharedStatics::set("LoadingScene::currentTime", "3");
    SharedStatics::set("HairStyleScene::diamonds", "1,0,0,0,0,0");
}

TEST_F(ShellTest, AScreenVisitedTwiceIsBuiltFromZero) {
    AppEntry::rendererInit(640, 960);
    Node* firstScreen = Director::instance().runningScene()->children().front();
    // Copied now, because the first screen's node is not to be used once the scene has changed.
    size_t children = firstScreen->children().size();
    SceneFlow::changeTo<MakeUpScene>(0);
    frames(1);
    SceneFlow::changeTo<MainScene>(0);
    frames(1);
    Node* secondScreen = Director::instance().runningScene()->children().front();
    EXPECT_EQ(secondScreen->children().size(), children);
    EXPECT_EQ(runningScreen(), "MainScene");
}

}  // namespace
