// The browser host: the game in a page, built with Emscripten.
//
// Supports: WebGL 1 through the GLES2 renderer, the 640 x 960 design space
// letterboxed in portrait into any window at the screen's pixel density; touch
// (several fingers, stable ids) and the left mouse button as touches; Escape and
// the browser's back gesture as the back key; sound through Web Audio from the
// first gesture on; a hidden page as the background; a lost WebGL context
// re-created with every texture and target; the writable folder kept in the
// browser's storage; the exit dialogue and the parental gate before store pages
// drawn in the game (the hosts' shared overlay), pages opened in a new tab with
// no opener. The log is kept by the page (page/log.js), on the console only
// with ?debug. Frames follow the display; the game advances by the real time
// elapsed, in whole 1/60 s steps (platform/common/FrameClock). The title starts
// once its own pictures are in; the loading screen waits for the rest of the
// pack, which comes in while she plays.
//
// Leaves out: adverts of any kind (a full-screen advert counts as closed at
// once), keyboard input beyond the back key, and quitting (a page can only go
// back to the one that linked it).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/common/FingerIds.h"
#include "platform/common/FrameClock.h"
#include "platform/common/HostOverlay.h"
#include "platform/web/Letterbox.h"
#include "platform/web/LoadingHold.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebBridge.h"

namespace {

constexpr const char* kCanvas = "#game";
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kWritable = "/save";
// Render targets are copied to memory this often, so a context lost without
// warning still gives back what was painted into them.
constexpr int kPreserveEveryFrames = 120;

struct Host {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<engine::GLES2Renderer> renderer;
    std::unique_ptr<hostui::HostOverlay> overlay;
    std::string shownPanel;  // the overlay's panel as last reported
    web::Letterbox box;
    hostcommon::FingerIds fingers;
    hostcommon::FrameClock clock;
    web::LoadingHold loadingHold;
    bool hidden = false;
    bool contextLost = false;
    bool firstFrameShown = false;
    bool started = false;
    long framesSincePreserve = 0;
    std::vector<engine::TouchInput> live;  // touches down now, for cancelling
};

Host host;

void print(const std::string& line) {
    tressoria_print(line.c_str());
}

bool makeContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_TRUE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    host.context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (host.context <= 0) return false;
    return emscripten_webgl_make_context_current(host.context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void fitCanvas() {
    host.box = web::fitPortrait(tressoria_window_width(), tressoria_window_height(),
                                tressoria_pixel_ratio());
    tressoria_place_canvas(host.box.cssX, host.box.cssY, host.box.cssWidth, host.box.cssHeight,
                           host.box.pixelWidth, host.box.pixelHeight);
    engine::Director& director = engine::Director::instance();
    if (director.hasView())
        director.setFrameSize(float(host.box.pixelWidth), float(host.box.pixelHeight));
}

// --- touches ---------------------------------------------------------------------------------

// The overlay's panels take the touches that begin on them; the game gets the rest.
void send(engine::TouchPhase phase, std::vector<engine::TouchInput> touches) {
    if (host.overlay) {
        std::vector<engine::TouchInput> game;
        for (const engine::TouchInput& t : touches)
            if (!host.overlay->touch(phase, t.id, t.viewLocation)) game.push_back(t);
        touches.swap(game);
    }
    if (touches.empty()) return;
    for (const engine::TouchInput& t : touches) {
        auto it = host.live.begin();
        while (it != host.live.end() && it->id != t.id) ++it;
        if (phase == engine::TouchPhase::Began) {
            if (it == host.live.end()) host.live.push_back(t);
        } else if (phase == engine::TouchPhase::Moved) {
            if (it != host.live.end()) it->viewLocation = t.viewLocation;
        } else if (it != host.live.end()) {
            host.live.erase(it);
        }
    }
    engine::TouchDispatcher::instance().dispatch(phase, touches);
}

void cancelTouches() {
    std::vector<engine::TouchInput> live;
    live.swap(host.live);
    host.fingers.clear();
    if (host.overlay)
        for (const engine::TouchInput& t : live)
            host.overlay->touch(engine::TouchPhase::Cancelled, t.id, t.viewLocation);
    if (!live.empty())
        engine::TouchDispatcher::instance().dispatch(engine::TouchPhase::Cancelled, live);
}

// Touches count while the game runs: the title's pictures are in before it
// starts, and the loading screen waits for the rest (LoadingHold, the bridge).
bool acceptsTouches() {
    return host.started && !host.hidden && !host.contextLost;
}

void backKey() {
    if (!host.started || host.hidden) return;
    if (host.overlay && host.overlay->backKey()) return;
    engine::TouchDispatcher::instance().dispatchBackKey();
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!acceptsTouches()) {
        cancelTouches();
        return EM_TRUE;
    }
    engine::TouchPhase phase = engine::TouchPhase::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = engine::TouchPhase::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = engine::TouchPhase::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = engine::TouchPhase::Cancelled;
    std::vector<engine::TouchInput> changed;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        if (!p.isChanged) continue;
        int id = -1;
        if (phase == engine::TouchPhase::Began)
            id = host.fingers.press(p.identifier);
        else if (phase == engine::TouchPhase::Moved)
            id = host.fingers.find(p.identifier);
        else
            id = host.fingers.release(p.identifier);
        if (id < 0) continue;
        web::ViewPoint at = web::toView(host.box, p.targetX, p.targetY);
        changed.push_back({id, {at.x, at.y}});
    }
    send(phase, changed);
    return EM_TRUE;  // no mouse events made up from the touch, no scrolling
}

bool mouseDown = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (!acceptsTouches()) {
        mouseDown = false;
        cancelTouches();
        return EM_FALSE;
    }
    web::ViewPoint at = web::toView(host.box, e->targetX, e->targetY);
    std::vector<engine::TouchInput> one{{hostcommon::FingerIds::kMouse, {at.x, at.y}}};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (mouseDown) return EM_TRUE;
        mouseDown = true;
        send(engine::TouchPhase::Began, one);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (mouseDown) send(engine::TouchPhase::Moved, one);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (!mouseDown) return EM_FALSE;
        mouseDown = false;
        send(engine::TouchPhase::Ended, one);
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (std::string(e->key) != "Escape") return EM_FALSE;
    if (!e->repeat) backKey();
    return EM_TRUE;
}

// --- lifecycle and surface ---------------------------------------------------------------

void enterBackground() {
    cancelTouches();
    mouseDown = false;
    if (host.renderer && !host.contextLost) host.renderer->preserveTargets();
    if (engine::Application* app = engine::Application::shared())
        app->applicationDidEnterBackground();
    tressoria_storage_flush();
}

void enterForeground() {
    host.clock.restart();
    if (engine::Application* app = engine::Application::shared())
        app->applicationWillEnterForeground();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    bool hidden = e->hidden != 0;
    if (hidden == host.hidden) return EM_FALSE;
    host.hidden = hidden;
    if (hidden)
        enterBackground();
    else
        enterForeground();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    host.contextLost = true;
    cancelTouches();
    engine::log("renderer: the WebGL context was lost");
    return EM_TRUE;  // prevents the default, so the browser may give it back
}

EM_BOOL onContextRestored(int, const void*, void*) {
    emscripten_webgl_destroy_context(host.context);
    host.context = 0;
    if (!makeContext()) {
        engine::log("renderer: cannot make a WebGL context again");
        return EM_TRUE;
    }
    host.contextLost = false;
    // A second surface: every texture and target is made again on first use.
    AppEntry::rendererInit(host.box.pixelWidth, host.box.pixelHeight);
    // The frame that was on screen, drawn again at once, even in the background.
    engine::Director::instance().drawScene();
    engine::log("renderer: the WebGL context is back");
    return EM_TRUE;
}

// --- the frame -----------------------------------------------------------------------------

void frame() {
    if (host.contextLost || host.loadingHold.holds(tressoria_assets_ready())) return;
    if (host.hidden) {
        host.clock.restart();
        return;
    }
    int steps = host.clock.advance(emscripten_get_now() / 1000.0);
    AppEntry::frames(steps, float(hostcommon::FrameClock::kStep));
    host.loadingHold.stepped(steps);
    std::string panel = host.overlay ? host.overlay->openPanelSummary() : "";
    if (panel != host.shownPanel) {
        host.shownPanel = panel;
        print("[overlay] " + (panel.empty() ? std::string("closed") : panel));
    }
    if (steps > 0 && !host.firstFrameShown) {
        host.firstFrameShown = true;
        tressoria_first_frame();
    }
    host.framesSincePreserve += steps;
    if (host.framesSincePreserve >= kPreserveEveryFrames) {
        host.framesSincePreserve = 0;
        host.renderer->preserveTargets();
        tressoria_storage_flush();
    }
}

std::string startScreenFromPage() {
    char name[64] = "";
    tressoria_start_screen(name, sizeof name);
    return name;
}

}  // namespace

extern "C" {

// The back gesture, caught by the page's history entry.
EMSCRIPTEN_KEEPALIVE void web_back_key() {
    backKey();
}

}  // extern "C"

int main() {
    HostServices services;
    services.log = print;
    services.assetRoot = kAssetRoot;
    services.writablePath = kWritable;  // mounted on the browser's storage by the page
    services.sceneChanged = [](const std::string& name, float seconds) {
        char buf[64] = "";
        if (seconds >= 0) snprintf(buf, sizeof buf, " fade %g", seconds);
        print("[scene] " + name + buf);
        host.loadingHold.sceneChanged(name);
    };
    services.firstScreen = startScreenFromPage();
    std::string error;
    if (!AppEntry::start(std::move(services), &error)) {
        print("[web] " + error + "; the title comes first");
        HostServices plain;
        plain.log = print;
        plain.assetRoot = kAssetRoot;
        plain.writablePath = kWritable;
        AppEntry::start(std::move(plain));
    }

    if (!makeContext()) {
        print("[web] WebGL is not available");
        return 1;
    }
    host.renderer = std::make_unique<engine::GLES2Renderer>();
    if (!host.renderer->initialize(&error)) {
        print("[web] the renderer cannot start: " + error);
        return 1;
    }
    host.renderer->setContextQuery(
        [] { return reinterpret_cast<const void*>(emscripten_webgl_get_current_context()); });
    host.overlay = std::make_unique<hostui::HostOverlay>();

    HostServices page;
    page.audio = std::make_unique<web::WebAudio>();
    web::WebBridge::Hooks hooks;
    hooks.showExitDialogue = [] {
        print("[bridge] showExitDialogue");
        host.overlay->showExitDialogue([] { tressoria_leave(); });
    };
    hooks.openUrl = [](const std::string& url) {
        print("[bridge] openURL " + url);
        host.overlay->showParentalGate([url] { tressoria_open_tab(url.c_str()); });
    };
    hooks.picturesIn = [] { return tressoria_assets_ready() != 0; };
    page.bridge = std::make_unique<web::WebBridge>(std::move(hooks));
    // A copy of a keepsake is a download, once a grown-up passes the gate.
    page.keepCopy = [](const std::string& picture, long number) {
        const std::string name = AppEntry::keepsakeCopyName(number);
        host.overlay->showParentalGate(
            [picture, name] { tressoria_download(picture.c_str(), name.c_str()); });
    };
    page.renderer = host.renderer.get();
    page.frameEnd = [] {};  // the browser presents the canvas after each callback
    AppEntry::start(std::move(page));

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
    tressoria_guard_back();

    fitCanvas();
    AppEntry::rendererInit(host.box.pixelWidth, host.box.pixelHeight);
    host.started = true;
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden) {
        host.hidden = true;
        enterBackground();
    }
    // The page lives until it is closed: the game is never stopped.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
