// The real game in the desktop host's hands, with no window: the close button and
// Escape ask through the exit dialogue drawn over the running game, links wait
// for the parental gate, and losing the focus pauses the music.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaCall.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "platform/common/ExitDialogue.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/ParentalGate.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/EventRouter.h"
#include "platform/desktop/UrlOpener.h"

namespace {

using desktop::PixelSize;
using engine::Vec2;

struct WideWindow : desktop::ViewSurface {
    // Wider than the design: the game sits between bars, so every touch below
    // goes through the letterbox.
    PixelSize windowSize() const override { return {600, 600}; }
    // Equal to the window size, so window units and drawable pixels are one to one and a click
    // needs no density scaling on top of the letterbox mapping.
    PixelSize drawableSize() const override { return {600, 600}; }
};

// The event is zero-filled, so everything except the type and the sub-event reaches the router as
// 0.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event escape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    return e;
}

class DesktopGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // mkdtemp writes the unique suffix over the X characters in place, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/tressoria-desktop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable = pattern;
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        engine::FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
        engine::FileSystem::setWritablePath(writable);
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards and
        // the tests still need to read the recorded calls.
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        engine::Audio::setBackend(std::move(recording));
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(&renderer);
        overlay = std::make_unique<hostui::HostOverlay>();
        // Records the address and reports success, so no browser is started and the tests can
        // check exactly what would have been opened.
        opener = std::make_unique<desktop::UrlOpener>([this](const std::string& url, std::string&) {
            opened.push_back(url);
            return true;
        });
        // The hooks are built from the overlay and the opener, so both must exist before this
        // line.
        engine::JavaCall::setFacility(std::make_unique<desktop::DesktopBridge>(
            desktop::overlayBridgeHooks(*overlay, *opener)));
        router = std::make_unique<desktop::EventRouter>(surface, overlay.get());
        AppEntry::rendererInit(600, 600);
        router->resized();
        // The theme music has been started by the end of these frames; the focus test asserts that
        // before it does anything else.
        frames(2);
    }
    // Goes roughly backwards through SetUp: the router and the Java facility are dropped before
    // the overlay they were given, and the log sink, which captures this fixture, is cleared
    // before the fixture dies.
    void TearDown() override {
        // A test's observer may capture locals of the test body, which are gone by now, so it is
        // removed before the director is reset.
        engine::Director::instance().setSceneObserver(nullptr);
        router.reset();
        engine::JavaCall::setFacility(nullptr);
        overlay.reset();
        engine::Director::instance().reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::Application::destroyShared();
        engine::Audio::setBackend(nullptr);
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(writable);
        SDL_Quit();
    }
    // Each round drains the SDL queue and then advances the director by one step of 1/60 s, so
    // input is handled before the frame that should show its effect, and n rounds mean n main loop
    // calls.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) router->handle(e);
            engine::Director::instance().mainLoop(1.0f / 60.0f);
        }
    }
    // A click at a design point, through the letterbox.
    void click(Vec2 design) {
        // Tests speak in design coordinates while SDL events carry window coordinates, so the
        // point is mapped forward here and the router has to map it back.
        Vec2 view = engine::Director::instance().convertToView(design);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // Adding 0.5 before the cast rounds to the nearest pixel instead of cutting down: 123.6
        // becomes 124, not 123.
        e.button.x = int(view.x + 0.5f);
        e.button.y = int(view.y + 0.5f);
        router->handle(e);
        frames(1);
        // The same event is reused with a new type, so the release lands on the very pixel of the
        // press, one frame later.
        e.type = SDL_MOUSEBUTTONUP;
        router->handle(e);
        frames(1);
    }
    // Compares whole entries, so an entry that merely contains the text is not counted.
    int count(const std::string& call) const {
        return int(std::count(audio->calls.begin(), audio->calls.end(), call));
    }

    WideWindow surface;
    engine::NullRenderer renderer;
    engine::RecordingAudio* audio = nullptr;  // owned by the engine
    std::unique_ptr<hostui::HostOverlay> overlay;
    std::unique_ptr<desktop::UrlOpener> opener;
    std::unique_ptr<desktop::EventRouter> router;
    std::vector<std::string> log, opened;
    std::string writable;
};

TEST_F(DesktopGameTest, CloseButtonAndEscapeAskThroughTheDialogueAndOnlyLeaveQuits) {
    struct Case {
        const char* name;
        SDL_Event ask;
    };
    const Case cases[] = {{"close button", windowEvent(SDL_WINDOWEVENT_CLOSE)},
                          {"escape", escape()}};
    for (const Case& c : cases) {
        router->handle(c.ask);
        frames(1);
        EXPECT_STREQ(overlay->openPanel(), "ExitDialogue") << c.name;
        EXPECT_FALSE(router->quitRequested()) << c.name;
        // Staying must close the panel without leaving a quit request behind, or the next case
        // would start from the wrong state.
        click(hostui::ExitDialogue::stayAt());
        EXPECT_FALSE(overlay->isOpen()) << c.name;
        EXPECT_FALSE(router->quitRequested()) << c.name;
    }
    // The close button again on an open dialogue keeps it; Escape there means stay.
    router->handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    router->handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_STREQ(overlay->openPanel(), "ExitDialogue");
    router->handle(escape());
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_FALSE(router->quitRequested());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new router for each case, so a quit requested in the first round cannot make the
        // second one pass.
        router = std::make_unique<desktop::EventRouter>(surface, overlay.get());
        router->handle(c.ask);
        frames(1);
        click(hostui::ExitDialogue::leaveAt());
        frames(1);
        EXPECT_TRUE(router->quitRequested());
    }
}

TEST_F(DesktopGameTest, TheTitleKeepsPlayingBehindTheDialogue) {
    // The director may already have run frames in SetUp, so the test compares against a starting
    // count and not against zero.
    const long before = engine::Director::instance().frameCount();
    router->handle(escape());
    frames(30);
    EXPECT_EQ(engine::Director::instance().frameCount(), before + 30);
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    // Unlike a loss of focus, opening the dialogue must leave the music alone.
    EXPECT_EQ(count("music-pause"), 0);
    // A tap on Play under the dialogue's dimmed cover does not start a game;
    // the same tap once the dialogue is gone does.
    std::vector<std::string> scenes;
    engine::Director::instance().setSceneObserver(
        [&](const std::string& name, float) { scenes.push_back(name); });
    // A point in design coordinates that hits Play; if the title's layout moves, the final check
    // below fails because no scene is recorded.
    const Vec2 play(79, 293);
    click(play);
    EXPECT_TRUE(scenes.empty());
    EXPECT_TRUE(overlay->isOpen());
    // With the dialogue open, Escape closes it, which uncovers Play for the second tap.
    router->handle(escape());
    click(play);
    // Comparing the whole list also shows that the tap caused exactly one scene change.
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadingScene"}));
}

TEST_F(DesktopGameTest, FocusLossPausesTheMusicAndFocusBackResumesIt) {
    ASSERT_EQ(count("music music/tressoria theme.mp3 loop"), 1);
    router->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(count("music-pause"), 1);
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    // A second loss without a gain in between must not pause again: two losses and one gain give
    // one pause and one resume.
    router->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    router->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(count("music-pause"), 1);
    EXPECT_EQ(count("music-resume"), 1);
    EXPECT_TRUE(engine::Director::instance().isAnimating());
}

TEST_F(DesktopGameTest, StorePagesOpenOnlyAfterTheGate) {
    auto method = engine::JavaCall::lookup("com/Quillmark/Tressoria/Tressoria", "openURL",
                                           "(Ljava/lang/String;)V");
    ASSERT_TRUE(method);
    method->callVoidWithString("https://example.org/more");
    EXPECT_STREQ(overlay->openPanel(), "ParentalGate");
    click(hostui::ParentalGate::okAt());
    EXPECT_TRUE(opened.empty()) << "OK with nothing typed is no answer";
    // Escape dismisses the gate without an answer, so the request is dropped and a fresh one is
    // needed below.
    router->handle(escape());
    EXPECT_FALSE(overlay->isOpen());

    // A grown-up answers with the mouse, digit by digit, then OK.
    method->callVoidWithString("https://example.org/more");
    // The cast relies on the gate being the last child of the overlay's root, which holds right
    // after the request opens it. The pointer is used only to read the answer, before any click
    // can close the panel.
    auto* gate = static_cast<hostui::ParentalGate*>(overlay->root()->children().back());
    // The answer is turned into text once and its characters are clicked from left to right: 42
    // would press digitAt(4), then digitAt(2).
    for (char digit : std::to_string(gate->task().answer()))
        click(hostui::ParentalGate::digitAt(digit - '0'));
    click(hostui::ParentalGate::okAt());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more"}));
    EXPECT_FALSE(overlay->isOpen());

    // A page that would be refused never shows the gate.
    method->callVoidWithString("file:///etc/passwd");
    EXPECT_FALSE(overlay->isOpen());
    // Still the one page from the accepted answer; the file address added nothing.
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
