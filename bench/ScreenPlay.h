/*
 * Plays the game frame by frame with a fixed step: Game::start brings up the app and its renderer,
 * and a State's `reach` then drives the running screen to the condition to be measured. The
 * playing functions find that screen through screen() and cast it to the type they need, so they
 * fail with false when another one runs. Their touches go through touch(), which runs one frame
 * after each event and adds a line to `script`. The script is shared by the whole process and
 * emptied by each start that succeeds, so it tells of the latest game only.
 */
#pragma once
// The game played in-process as the benches play it: started as a host starts
// it (GLES2 on the headless EGL host, or the null renderer), strokes that follow
// the live guides and comb, pins where the ring is, the tools opened and used;
// and the states the benches measure, each with how it is reached. What was
// played is kept as driver commands (`script`), for whole-run measures.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/screens/HairStyle2Scene.h"
#include "Classes/screens/HairStyle3Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "bench/MakeUpPlay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/HeadlessGraphics.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace screenplay {

using engine::Vec2;

// The step given to the game for a frame, however long the frame really took: 30 frames are half a
// second of game time on a slow machine too.
constexpr float kFrame = 1.0f / 60.0f;

// What the player did, as driver commands.
inline std::ostringstream script;

// A count of zero or less runs nothing and leaves no line in the script.
inline void frames(int n) {
    for (int i = 0; i < n; ++i) AppEntry::frame(kFrame);
    if (n > 0) script << "frames " << n << "\n";
}

// Takes a point in the director's world space. The dispatcher gets it converted to view
// coordinates, while the script keeps the point as given, so a replay has to do the same
// conversion.
inline void touch(engine::TouchPhase phase, Vec2 p) {
    engine::Vec2 view = engine::Director::instance().convertToView(p);
    engine::TouchDispatcher::instance().dispatch(phase, {{0, view}});
    AppEntry::frame(kFrame);
    const char* verb = phase == engine::TouchPhase::Began   ? "down"
                       : phase == engine::TouchPhase::Moved ? "move"
                                                            : "up";
    // Ample for points on the screen: "move 320.000 480.000" with its line end takes 21
    // characters.
    char line[64];
    std::snprintf(line, sizeof line, "%s %.3f %.3f\n", verb, p.x, p.y);
    script << line;
}
// Two frames pass, as each of the two touches runs one.
inline void tap(Vec2 p) {
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
}
// Half the content size is a point in the node's own space; touch() wants world space, hence the
// conversion.
inline Vec2 centreOf(const engine::Node* n) {
    return n->convertToWorldSpace(Vec2(n->contentSize().width / 2, n->contentSize().height / 2));
}

// --- the game, started as a host starts it --------------------------------------------------

struct Game {
    // Owned here, while the app and the frameEnd callback hold plain pointers to it: it has to
    // outlive the running app.
    std::unique_ptr<engine::Renderer> renderer;
    std::string writable;

    // Starts the app in two steps: first with the services, which may fail, then with the renderer
    // alone, made once the first has succeeded. After a false return the destructor still clears
    // up what was made.
    bool start(bool gl, const std::string& first,
               const std::vector<std::pair<std::string, std::string>>& statics) {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // literal. If it fails, `writable` stays empty and the destructor removes no directory.
        char pattern[] = "/tmp/tressoria-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return false;
        writable = pattern;
        HostServices s;
        s.log = [](const std::string&) {};
        s.assetRoot = TRESSORIA_ASSET_DIR;
        s.writablePath = writable;
        s.audio = std::make_unique<engine::RecordingAudio>();
        s.bridge = std::make_unique<headless::HeadlessBridge>([](const std::string&) {});
        s.firstScreen = first;
        s.statics = statics;
        std::string error;
        if (!AppEntry::start(std::move(s), &error)) return false;
        if (gl) {
            renderer = headless::createRenderer(640, 960);
            // Also catches a null renderer, since casting null gives null: a GL measure never runs
            // on another kind of renderer.
            if (!dynamic_cast<engine::GLES2Renderer*>(renderer.get())) return false;
        } else {
            renderer = std::make_unique<engine::NullRenderer>();
        }
        HostServices drawing;
        engine::Renderer* r = renderer.get();
        drawing.renderer = r;
        drawing.frameEnd = [r] { headless::finishFrame(*r); };
        AppEntry::start(std::move(drawing));
        AppEntry::rendererInit(640, 960);
        // Drops what an earlier game in this process left, so the script begins with the "frames
        // 2" of the next line.
        script.str("");
        frames(2);
        return true;
    }
    // The app stops before its renderer goes, because it still holds the plain pointer. The
    // directory goes last, when nothing of the game is left to write to it.
    ~Game() {
        AppEntry::stop();
        renderer.reset();
        std::string rm = "rm -rf '" + writable + "'";
        if (!writable.empty() && std::system(rm.c_str()) != 0)
            std::fprintf(stderr, "cannot remove %s\n", writable.c_str());
    }
};

// The screen is the first child of the running scene; null when no scene runs or it is empty,
// which the callers' casts turn into a failed play.
inline engine::Node* screen() {
    engine::Scene* s = engine::Director::instance().runningScene();
    return s && !s->children().empty() ? s->children().front() : nullptr;
}

// --- playing a styling screen ---------------------------------------------------------------

// The touch that puts the comb's tip on a point of a guide's arrow.
inline Vec2 touchFor(const Comb& comb, const StrokeGuide& guide, Vec2 arrowPoint) {
    // Works back from the tip to the comb, then to the finger. With the comb at (300, 400) and its
    // tip at (280, 460), the tip is off by (-20, 60); to reach (200, 500) the comb must stand at
    // (220, 440), and the touch goes to (170, 440), 50 to the left of it.
    Vec2 target = guide.arrow->convertToWorldSpace(arrowPoint);
    Vec2 tipInParent = comb.comb->nodeToParentTransform().apply(comb.combTip->position());
    Vec2 combAt =
        comb.comb->parent()->convertToNodeSpace(target) - (tipInParent - comb.comb->position());
    return Vec2(combAt.x - 50, combAt.y);
}

// The whole path (start marker, each dot, end marker) is worked out before the first touch, so
// what the touches change in the comb or the guide cannot bend it.
inline void stroke(StylingShell& s, int n) {
    const StrokeGuide& g = s.guide(n);
    std::vector<Vec2> path{touchFor(s.combing, g, g.startMarker->position())};
    for (int i = 0; i < StrokeGuide::kDots; ++i)
        path.push_back(touchFor(s.combing, g, g.dot(i)->position()));
    path.push_back(touchFor(s.combing, g, g.endMarker->position()));
    // The touch begins on the comb where it lies, to pick it up; the first move then carries the
    // tip to the start marker.
    touch(engine::TouchPhase::Began, s.combing.comb->position());
    for (Vec2 p : path) touch(engine::TouchPhase::Moved, p);
    touch(engine::TouchPhase::Ended, path.back());
}

// Plays the lesson: strokes what is shown, pins where the ring is, starts every
// comb stage; `maxStrokes` < 0 plays it to the end (decorating open).
template <class Screen>
bool playLesson(int maxStrokes) {
    // Each pass of the loop looks at the screen afresh and does one thing: a stroke, a pin, the
    // start of a comb stage, or a wait. The order of the tests matters, as a shown guide goes
    // before any button.
    auto* s = dynamic_cast<Screen*>(screen());
    if (!s) return false;
    int strokes = 0, waits = 0;
    for (int guard = 0; guard < 3000; ++guard) {
        int shown = 0;
        // Guides count from 1, so 0 can stand for none; the lowest shown one is taken.
        for (int n = 1; n <= Screen::kGuides && !shown; ++n)
            if (s->guide(n).isShown()) shown = n;
        if (shown) {
            // Checked only once a guide is shown, so the play stops with the next stroke waiting:
            // 0 still starts the first comb stage and stops at its first guide, 60 stops when a
            // 61st is due.
            if (maxStrokes >= 0 && strokes >= maxStrokes) return true;
            stroke(*s, shown);
            ++strokes;
        } else if (s->rail.isEnabled(4)) {
            tap(centreOf(s->rail.button(4)));
            // The slot is looked up after the tap, so it is the one for the pin stage as the tap
            // left it.
            engine::Sprite* slot = s->pins.slot(s->pins.pinStage);
            if (!slot) return false;
            Vec2 home = s->pins.hairpin->position(), to = slot->position();
            touch(engine::TouchPhase::Began, home);
            touch(engine::TouchPhase::Moved, to);
            touch(engine::TouchPhase::Ended, to);
        } else if (s->rail.isEnabled(1)) {
            tap(centreOf(s->rail.button(1)));
        } else if (!s->rail.isEnabled(6) && ++waits < 5) {
            // `waits` is not reset, so the whole lesson gets four such pauses, 120 frames; at the
            // fifth it counts as stuck.
            frames(30);  // a stage may end after an animation
        } else {
            if (!s->rail.isEnabled(6)) {
                std::fprintf(stderr, "lesson stuck after %d strokes, stage %d, pin stage %d, rails",
                             strokes, s->combStage, s->pins.pinStage);
                for (int r = 1; r <= 6; ++r) std::fprintf(stderr, " %d", int(s->rail.isEnabled(r)));
                std::fprintf(stderr, " comb %d\n", int(s->combing.comb->isVisible()));
            }
            // Button 6 enabled means the lesson is over, and that is success even if fewer than
            // `maxStrokes` were needed.
            return s->rail.isEnabled(6);
        }
    }
    // Reached only when 3000 passes brought neither an end nor a standstill, such as a stage that
    // starts over and over.
    std::fprintf(stderr, "lesson did not end after %d strokes\n", strokes);
    return false;
}

// The tools open: a jewel, a catcher and the clip on the hair.
template <class Screen>
bool decorate() {
    auto* s = dynamic_cast<Screen*>(screen());
    if (!s) {
        std::fprintf(stderr, "not the styling screen\n");
        return false;
    }
    // Button 6 opens the jewels and 5 the catchers. Each is enabled here first, so the tap does
    // not depend on how far the lesson has unlocked it.
    for (int n : {6, 5}) {
        s->rail.enable(n);
        tap(centreOf(s->rail.button(n)));
        frames(70);
        engine::ObjectList* items = n == 6 ? s->tray.jewelItems() : s->tray.catcherItems();
        // The third item, index 2, is tapped below, so a grid with fewer than three cannot serve.
        if (!items || items->count() < 3) {
            std::fprintf(stderr, "grid %d has %zu items\n", n, items ? items->count() : 0);
            return false;
        }
        tap(centreOf(items->itemAt<engine::Sprite>(2)));
        frames(10);
        // Both drags start at the same point and end at the same height, but at x 400 for the
        // jewel and x 250 for the catcher, so the two end 150 apart.
        touch(engine::TouchPhase::Began, Vec2(320, 480));
        touch(engine::TouchPhase::Moved, Vec2(n == 6 ? 400.0f : 250.0f, 640));
        touch(engine::TouchPhase::Ended, Vec2(n == 6 ? 400.0f : 250.0f, 640));
    }
    s->rail.enable(3);
    tap(centreOf(s->rail.button(3)));
    frames(60);
    return true;
}

// Shades chosen and rubbed on, then the bursts of the last one burnt out.
inline bool paintMakeUp(int choices) {
    auto* s = dynamic_cast<MakeUpScene*>(screen());
    // Arrows without a size never answer, so the tool screens could not be reached: better to fail
    // here than measure an unpainted face.
    if (!s || s->nextArrow->contentSize().width <= 0) return false;
    // With `mixed` false only cheek shades are used. Choice 7 takes item 3 and starts its stroke
    // from x 218; the pairs of item and place repeat after 20 choices, so 30 paint over earlier
    // strokes.
    for (int i = 0; i < choices; ++i) makeupplay::chooseAndStroke(s, i, false, touch);
    frames(240);
    return s->paint.drawnCount() > 0;
}

// --- states -----------------------------------------------------------------------------------

struct State {
    // `reach` does not switch screens: the game must already have been started on `screen`.
    const char* name;
    const char* screen;
    std::function<bool()> reach;
};

inline const std::vector<State>& states() {
    // Built at the first call and kept to the end of the program, so references to its entries
    // stay good. In the decorated states && keeps the tools closed unless the lesson was played to
    // its end.
    static const std::vector<State> all = {
        {"title", "", [] { return frames(30), true; }},
        {"style1_start", "HairStyleScene", [] { return playLesson<HairStyleScene>(0); }},
        {"style1_mid", "HairStyleScene", [] { return playLesson<HairStyleScene>(60); }},
        {"style1_decorated", "HairStyleScene",
         [] { return playLesson<HairStyleScene>(-1) && decorate<HairStyleScene>(); }},
        {"style2_start", "HairStyle2Scene", [] { return playLesson<HairStyle2Scene>(0); }},
        {"style2_mid", "HairStyle2Scene", [] { return playLesson<HairStyle2Scene>(40); }},
        {"style2_decorated", "HairStyle2Scene",
         [] { return playLesson<HairStyle2Scene>(-1) && decorate<HairStyle2Scene>(); }},
        {"style3_start", "HairStyle3Scene", [] { return playLesson<HairStyle3Scene>(0); }},
        {"style3_mid", "HairStyle3Scene", [] { return playLesson<HairStyle3Scene>(40); }},
        {"style3_decorated", "HairStyle3Scene",
         [] { return playLesson<HairStyle3Scene>(-1) && decorate<HairStyle3Scene>(); }},
        {"makeup", "MakeUpScene", [] { return frames(30), true; }},
        {"makeup_1_shade", "MakeUpScene", [] { return paintMakeUp(1); }},
        {"makeup_30_shades", "MakeUpScene", [] { return paintMakeUp(30); }},
        {"showcase", "LastScene", [] { return frames(60), true; }},
    };
    return all;
}

}  // namespace screenplay
