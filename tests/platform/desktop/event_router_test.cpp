// The desktop host's input and lifecycle: SDL events as the engine sees them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/EventRouter.h"

using desktop::PixelSize;
using engine::Vec2;

namespace {

struct Seen {
    std::vector<std::string> events;  // "began 0 (x,y)", "back", "background", ...
};

class RecordingLayer : public engine::Layer {
public:
    explicit RecordingLayer(Seen& seen) : seen_(seen) {
        init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<engine::Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<engine::Touch*>& t) override { note("cancelled", t); }
    void onBackKey() override { seen_.events.push_back("back"); }

private:
    void note(const char* what, const std::vector<engine::Touch*>& touches) {
        for (engine::Touch* t : touches) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s %d (%.0f,%.0f)", what, t->id(), t->location().x,
                          t->location().y);
            seen_.events.push_back(buf);
        }
    }
    Seen& seen_;
};

class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(Seen& seen) : seen_(seen) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { seen_.events.push_back("background"); }
    void applicationWillEnterForeground() override { seen_.events.push_back("foreground"); }

private:
    Seen& seen_;
};

struct FakeSurface : desktop::ViewSurface {
    PixelSize window{320, 480};
    PixelSize drawable{320, 480};
    PixelSize windowSize() const override { return window; }
    PixelSize drawableSize() const override { return drawable; }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class EventRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& d = engine::Director::instance();
        d.reset();
        d.setView(float(surface.drawable.width), float(surface.drawable.height));
        d.setDesignResolution(640, 960, 0);
        d.startAnimation();
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new RecordingLayer(seen);
        layer->autorelease();
        scene->addChild(layer);
        d.runWithScene(scene);
        engine::Application::run(std::make_unique<RecordingApp>(seen));
        router = std::make_unique<desktop::EventRouter>(surface);
    }
    void TearDown() override {
        router.reset();
        engine::Application::destroyShared();
        engine::Director::instance().reset();
    }
    void send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) router->handle(e);
    }

    FakeSurface surface;
    Seen seen;
    std::unique_ptr<desktop::EventRouter> router;
};

TEST_F(EventRouterTest, LeftMouseButtonIsTouchZeroInDesignSpace) {
    // A 320 x 480 window shows the 640 x 960 design space at half scale, origin
    // at the bottom left.
    send({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 160, 240), mouseMotion(170, 250),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 480), mouseMotion(20, 20)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 0 (320,480)", "moved 0 (340,460)",
                                                     "ended 0 (0,0)"}));
}

TEST_F(EventRouterTest, FingersGetTheirOwnIdsAndAMouseTheyDriveIsIgnored) {
    send({finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 1002, 1.0f, 0.0f),
          mouseMotion(5, 5, SDL_TOUCH_MOUSEID), finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f),
          finger(SDL_FINGERUP, 1001, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),
          finger(SDL_FINGERUP, 1002, 0.5f, 0.25f)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 1 (160,480)", "began 2 (640,960)",
                                                     "moved 2 (320,720)", "ended 1 (160,480)",
                                                     "ended 2 (320,720)"}));
}

TEST_F(EventRouterTest, PositionsFollowTheWindowAfterAResizeAndOnHiDpi) {
    struct Case {
        PixelSize window, drawable;
        Vec2 at;        // window coordinates
        Vec2 expected;  // design points
    };
    const Case cases[] = {
        {{320, 480}, {320, 480}, {320, 0}, {640, 960}},
        {{640, 480}, {640, 480}, {320, 240}, {320, 480}},  // wider than 2:3: stretched
        {{400, 400}, {800, 800}, {100, 300}, {160, 240}},  // hi-dpi: twice the pixels
        {{200, 900}, {200, 900}, {0, 900}, {0, 0}},
    };
    for (const Case& c : cases) {
        seen.events.clear();
        surface.window = c.window;
        surface.drawable = c.drawable;
        send({window(SDL_WINDOWEVENT_SIZE_CHANGED),
              mouseButton(SDL_MOUSEBUTTONDOWN, int(c.at.x), int(c.at.y)),
              mouseButton(SDL_MOUSEBUTTONUP, int(c.at.x), int(c.at.y))});
        EXPECT_EQ(engine::Director::instance().frameSize().width, float(c.drawable.width));
        char expected[64];
        std::snprintf(expected, sizeof expected, "began 0 (%.0f,%.0f)", c.expected.x, c.expected.y);
        ASSERT_FALSE(seen.events.empty());
        EXPECT_EQ(seen.events.front(), expected) << c.window.width << "x" << c.window.height;
    }
}

TEST_F(EventRouterTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    send({key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_a), key(SDLK_AC_BACK)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"back", "back"}));
}

TEST_F(EventRouterTest, BackgroundAndForegroundAreSentOnceEach) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"minimise and restore",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_RESTORED},
         {"background", "foreground"}},
        {"focus lost and gained",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
        // Minimising also takes the focus; the game returns when both are back.
        {"minimised and unfocused",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
        {"focus gained while in the foreground",
         {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN},
         {}},
    };
    for (const Case& c : cases) {
        seen.events.clear();
        for (Uint8 w : c.events) send({window(w)});
        EXPECT_EQ(seen.events, c.expected) << c.name;
        EXPECT_FALSE(router->inBackground()) << c.name;
    }
}

TEST_F(EventRouterTest, LeavingCancelsTouchesInFlightAndInputWaitsForTheReturn) {
    send({mouseButton(SDL_MOUSEBUTTONDOWN, 160, 240), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          mouseMotion(0, 240), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 240), key(SDLK_ESCAPE),
          mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    ASSERT_EQ(seen.events.size(), 6u);
    EXPECT_EQ(seen.events[3], "cancelled 0 (0,480)");
    EXPECT_EQ(seen.events[4], "cancelled 1 (320,480)");
    EXPECT_EQ(seen.events[5], "background");
    seen.events.clear();
    send({window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONUP, 0, 0),
          finger(SDL_FINGERUP, 5, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"foreground", "began 0 (0,960)"}));
}

TEST_F(EventRouterTest, ClosingTheWindowOrQuittingEndsTheLoop) {
    EXPECT_FALSE(router->quitRequested());
    send({window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(router->quitRequested());
    desktop::EventRouter other(surface);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.handle(quit);
    EXPECT_TRUE(other.quitRequested());
}

}  // namespace
