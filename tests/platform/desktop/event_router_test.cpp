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
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/desktop/EventRouter.h"

using desktop::PixelSize;
using engine::Vec2;

namespace {

// One log shared by the recording layer and the recording app, so a test can check the order of
// touches, back keys and lifecycle calls against each other and not only within each kind.
struct Seen {
    std::vector<std::string> events;  // "began 0 (x,y)", "back", "background", ...
};

class RecordingLayer : public engine::Layer {
public:
    // Touch and keypad delivery are switched on here because the tests expect both kinds of
    // callback from a layer that gets no further setup.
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
    // Writes one entry per touch, so a callback that carries two touches adds two entries.
    // Coordinates are rounded to whole numbers by %.0f, which lets the tests compare strings
    // without tripping over float error.
    void note(const char* what, const std::vector<engine::Touch*>& touches) {
        for (engine::Touch* t : touches) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s %d (%.0f,%.0f)", what, t->id(), t->location().x,
                          t->location().y);
            seen_.events.push_back(buf);
        }
    }
    // Held by reference, so the Seen must outlive the layer; the fixture's TearDown clears the
    // director while the log still exists.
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

// Window size and drawable size are separate fields so that a hi-dpi display can be imitated, with
// more pixels than window units. A test changes them in place and then sends
// SDL_WINDOWEVENT_SIZE_CHANGED. Toggling full screen is only counted and leaves both sizes alone.
struct FakeSurface : desktop::ViewSurface {
    PixelSize window{320, 480};
    PixelSize drawable{320, 480};
    int toggles = 0;
    PixelSize windowSize() const override { return window; }
    PixelSize drawableSize() const override { return drawable; }
    void toggleFullscreen() override { ++toggles; }
};

// The event is zeroed first, so the click count and the mouse id stay 0 unless a caller sets them.
// Coordinates are window units with y growing downwards, as SDL reports them.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks motion that SDL makes up from a
// finger.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, 0 to 1 from the top left, not pixels. The touch
// device is the same for every finger, so only the finger id tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// No modifier is set, so a test for a key combination has to fill in keysym.mod itself.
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
    // The director gets its view, design size and scene before the application runs, and the
    // router comes last, when everything it reports to is in place. The view is measured in
    // drawable pixels, not window units. With the default 320 x 480 surface and a 640 x 960 design
    // the scale is one half and there are no bars.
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
    // Takes things down in the opposite order to SetUp: router, application, director. The surface
    // and the log are fixture members, so they are still alive while the objects that refer to
    // them go away.
    void TearDown() override {
        router.reset();
        engine::Application::destroyShared();
        engine::Director::instance().reset();
    }
    // Hands the events over one at a time in the order written, so a test can look at the log as
    // soon as this returns.
    void send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) router->handle(e);
    }

    FakeSurface surface;
    Seen seen;
    std::unique_ptr<desktop::EventRouter> router;
};

// Window (160,240) becomes x = 160 * 2 = 320 and y = (480 - 240) * 2 = 480, and the move to
// (170,250) becomes (340,460). The right button adds no entry, nor does motion before the press or
// after the release.
TEST_F(EventRouterTest, LeftMouseButtonIsTouchZeroInDesignSpace) {
    // A 320 x 480 window shows the 640 x 960 design space at half scale, origin
    // at the bottom left.
    send({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 160, 240), mouseMotion(170, 250),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 480), mouseMotion(20, 20)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 0 (320,480)", "moved 0 (340,460)",
                                                     "ended 0 (0,0)"}));
}

// Ids start at 1 because 0 belongs to the mouse. Finger 1001 at (0.25, 0.5) lands at x = 0.25 *
// 640 = 160 and y = (1 - 0.5) * 960 = 480. Finger 1002 keeps id 2 after 1001 lifts, and finger
// 999, which never went down, leaves no trace when it moves.
TEST_F(EventRouterTest, FingersGetTheirOwnIdsAndAMouseTheyDriveIsIgnored) {
    send({finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 1002, 1.0f, 0.0f),
          mouseMotion(5, 5, SDL_TOUCH_MOUSEID), finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f),
          finger(SDL_FINGERUP, 1001, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),
          finger(SDL_FINGERUP, 1002, 0.5f, 0.25f)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 1 (160,480)", "began 2 (640,960)",
                                                     "moved 2 (320,720)", "ended 1 (160,480)",
                                                     "ended 2 (320,720)"}));
}

TEST_F(EventRouterTest, LetterboxedTouchesHitAButtonInEveryWindowShape) {
    // A 100 x 100 button centred at design (480, 200); where its centre lands in
    // each window was worked out by hand from the letterbox.
    int presses = 0;
    // The size is set by hand so that the button covers design x 430 to 530 and y 150 to 250. The
    // callback refers to the local counter, so the button must not be pressed once the test body
    // has returned.
    engine::Menu* menu = engine::Menu::create();
    engine::MenuItemImage* button =
        engine::MenuItemImage::create("", "", [&](engine::Node*) { ++presses; });
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(480, 200);
    menu->addItem(button);
    engine::Director::instance().runningScene()->addChild(menu);

    struct Case {
        const char* name;
        PixelSize window, drawable;
        engine::Rect area;  // the design space in drawable pixels, origin top-left
        Vec2 centre;        // the button's centre in window coordinates
    };
    // Worked example for the wide window: the scale is the smaller of 640/640 and 480/960, so 0.5;
    // the area is 320 x 480 with (640 - 320) / 2 = 160 to its left. The centre is then x = 160 +
    // 480 * 0.5 = 400 and y = (960 - 200) * 0.5 = 380. The hi-dpi row works in 800 x 800 drawable
    // pixels and halves the centre to get window units.
    const Case cases[] = {
        {"2:3", {320, 480}, {320, 480}, {0, 0, 320, 480}, {240, 380}},
        {"wide: bars left and right", {640, 480}, {640, 480}, {160, 0, 320, 480}, {400, 380}},
        {"tall: bars above and below", {400, 1000}, {400, 1000}, {0, 200, 400, 600}, {300, 675}},
        {"full screen landscape", {1920, 1080}, {1920, 1080}, {600, 0, 720, 1080}, {1140, 855}},
        {"hi-dpi, twice the pixels", {400, 400}, {800, 800}, {133, 0, 533, 800}, {266, 317}},
    };
    for (const Case& c : cases) {
        surface.window = c.window;
        surface.drawable = c.drawable;
        // Changing the fake's fields tells nobody; this event is what makes the router take up the
        // new sizes.
        send({window(SDL_WINDOWEVENT_SIZE_CHANGED)});
        const engine::Director& d = engine::Director::instance();
        EXPECT_EQ(d.frameSize().width, float(c.drawable.width)) << c.name;
        const engine::Rect area = d.viewArea();
        EXPECT_EQ(area.origin.x, c.area.origin.x) << c.name;
        EXPECT_EQ(area.origin.y, c.area.origin.y) << c.name;
        EXPECT_EQ(area.size.width, c.area.size.width) << c.name;
        EXPECT_EQ(area.size.height, c.area.size.height) << c.name;

        // The counter runs on through all the shapes, so each check is relative to its value
        // before the click.
        const int before = presses;
        const int x = int(c.centre.x), y = int(c.centre.y);
        send({mouseButton(SDL_MOUSEBUTTONDOWN, x, y), mouseButton(SDL_MOUSEBUTTONUP, x, y)});
        EXPECT_EQ(presses, before + 1) << c.name;
        // 60 design points beside the centre is off the button in every shape.
        const int off = int(c.centre.x + 60 * area.size.width / 640 * float(c.window.width) /
                                             float(c.drawable.width));
        // Half the button is 50 design points, so 60 clears its edge. In the wide window this is x
        // = 400 + 60 * 320 / 640 = 430. The press starts and ends off the button, and the count
        // must not move.
        send({mouseButton(SDL_MOUSEBUTTONDOWN, off, y), mouseButton(SDL_MOUSEBUTTONUP, off, y)});
        EXPECT_EQ(presses, before + 1) << c.name;
    }
}

TEST_F(EventRouterTest, FullScreenSwitchesOnF11AltEnterAndADoubleClickOnTheBars) {
    surface.window = surface.drawable = {640, 480};  // bars at x < 160 and x >= 480
    send({window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    SDL_Event altEnter = key(SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    // SDL puts the number of quick successive clicks in the press event, so a double click is a
    // single button-down with clicks set to 2.
    auto doubleClick = [](int x, int y) {
        SDL_Event e = mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        e.button.clicks = 2;
        return e;
    };
    // F11 and Alt+Enter toggle once each, which gives 2; a held F11 repeating and a plain Enter do
    // nothing.
    send({key(SDLK_F11), key(SDLK_F11, true), altEnter, key(SDLK_RETURN)});
    EXPECT_EQ(surface.toggles, 2);
    seen.events.clear();
    // x = 50 lies in the left bar. The press toggles, and neither it nor its release may reach the
    // game: the log compared at the end holds only the later pair.
    send({doubleClick(50, 240), mouseButton(SDL_MOUSEBUTTONUP, 50, 240)});
    EXPECT_EQ(surface.toggles, 3);
    // On the game itself a double click is two taps, as a quick child makes.
    send({doubleClick(320, 240), mouseButton(SDL_MOUSEBUTTONUP, 320, 240)});
    EXPECT_EQ(surface.toggles, 3);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"began 0 (320,480)", "ended 0 (320,480)"}));
}

// Four keys give two entries: the auto-repeat of a held Escape is dropped, and an ordinary letter
// is not a back key.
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
    // Repeated events are part of the data: a second minimise or focus loss must not send a second
    // "background". The lists fix the order and number of calls, not which window event caused
    // them.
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
    // All cases share one router, so each must end in the foreground or the next would start from
    // the wrong state; the inBackground check guards that.
    for (const Case& c : cases) {
        seen.events.clear();
        for (Uint8 w : c.events) send({window(w)});
        EXPECT_EQ(seen.events, c.expected) << c.name;
        EXPECT_FALSE(router->inBackground()) << c.name;
    }
}

// The first six entries are began 0, began 1, moved 0, two cancels and "background". The cancels
// come before the app hears that it is leaving, and the mouse up, Escape and new press sent while
// away add nothing.
TEST_F(EventRouterTest, LeavingCancelsTouchesInFlightAndInputWaitsForTheReturn) {
    send({mouseButton(SDL_MOUSEBUTTONDOWN, 160, 240), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          mouseMotion(0, 240), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 240), key(SDLK_ESCAPE),
          mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    ASSERT_EQ(seen.events.size(), 6u);
    // A cancel carries the touch's latest position: the mouse was pressed at x 320 but had moved
    // to 0.
    EXPECT_EQ(seen.events[3], "cancelled 0 (0,480)");
    EXPECT_EQ(seen.events[4], "cancelled 1 (320,480)");
    EXPECT_EQ(seen.events[5], "background");
    seen.events.clear();
    // The late releases belong to touches already cancelled, so they give no "ended". The fresh
    // press starts again as id 0, at y = (480 - 0) * 2 = 960.
    send({window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONUP, 0, 0),
          finger(SDL_FINGERUP, 5, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    EXPECT_EQ(seen.events, (std::vector<std::string>{"foreground", "began 0 (0,960)"}));
}

TEST_F(EventRouterTest, ClosingTheWindowOrQuittingEndsTheLoop) {
    EXPECT_FALSE(router->quitRequested());
    send({window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(router->quitRequested());
    // A second router is needed because the first already reports a quit, which would hide whether
    // SDL_QUIT works by itself.
    desktop::EventRouter other(surface);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.handle(quit);
    EXPECT_TRUE(other.quitRequested());
}

}  // namespace
