/*
 * Sorts SDL events in two steps: quit, window and lifecycle events are handled at all times, while
 * keys, mouse and fingers are dropped when the gate says background. Mouse and finger events
 * become touches with an id and go through send(), which offers them to the overlay and then to
 * the game, noting each one's last position. Before the game goes to the background,
 * cancelTouches() uses those notes to end what is still held. quit_ is only set here; the owner of
 * the loop has to read it through quitRequested().
 */
#include "platform/desktop/EventRouter.h"

#include <SDL.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/common/HostOverlay.h"

namespace desktop {

namespace {

using engine::TouchPhase;

// With no Application yet the call is skipped, though the gate has already recorded the new state.
void enterBackground() {
    if (engine::Application* app = engine::Application::shared())
        app->applicationDidEnterBackground();
}

void enterForeground() {
    if (engine::Application* app = engine::Application::shared())
        app->applicationWillEnterForeground();
}

}  // namespace

EventRouter::EventRouter(ViewSurface& window, hostui::HostOverlay* overlay)
    : window_(window), overlay_(overlay), gate_(enterBackground, enterForeground) {}

// The callback keeps a pointer to this router, so the router must outlive any dialogue that can
// still call it.
void EventRouter::askToLeave() {
    if (!overlay_) {
        quit_ = true;
        return;
    }
    overlay_->showExitDialogue([this] { quit_ = true; });
}

// Without a view there are no bars, so the answer is false and a double click stays an ordinary
// press.
bool EventRouter::onBars(engine::Vec2 p) const {
    engine::Director& director = engine::Director::instance();
    return director.hasView() && !director.viewArea().containsPoint(p);
}

void EventRouter::onKey(const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    // Holding a key down would otherwise flip full screen or send the back key again and again.
    if (e.key.repeat) return;
    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
        window_.toggleFullscreen();
        return;
    }
    if (sym != SDLK_ESCAPE && sym != SDLK_AC_BACK) return;
    if (overlay_ && overlay_->backKey()) return;
    engine::TouchDispatcher::instance().dispatchBackKey();
}

void EventRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:  // a signal, the session ending, or the dialogue's leave
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            onWindowEvent(e);
            return;
        // Android delivers these instead of window events.
        case SDL_APP_WILLENTERBACKGROUND:
            // Touches are cancelled first, so the game hears of their end before the gate's hook
            // tells it that it is in the background.
            cancelTouches();
            gate_.setHidden(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            gate_.setHidden(false);
            return;
        default:
            break;
    }
    // This check comes after the first switch because the events that bring the game back arrive
    // while it is still in the background.
    if (gate_.inBackground()) return;

    switch (e.type) {
        case SDL_KEYDOWN:
            onKey(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const bool motion = e.type == SDL_MOUSEMOTION;
            // SDL can report a finger a second time as a mouse under this id; taking both would
            // make two touches of one.
            if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;  // a finger
            float x = motion ? float(e.motion.x) : float(e.button.x);
            float y = motion ? float(e.motion.y) : float(e.button.y);
            engine::Vec2 at = windowToView({x, y}, window_.windowSize(), window_.drawableSize());
            // The first click on the bars goes out as a normal touch. The second press only
            // switches full screen: mouseDown_ stays false, so its motion and release are ignored
            // too.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                e.button.clicks == 2 && !mouseDown_ && onBars(at)) {
                window_.toggleFullscreen();
                break;
            }
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_) {
                mouseDown_ = true;
                send(TouchPhase::Began, hostcommon::FingerIds::kMouse, at);
            } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
                send(TouchPhase::Moved, hostcommon::FingerIds::kMouse, at);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
                       mouseDown_) {
                // Moves and releases count only after a press that was sent, so a release arriving
                // after cancelTouches() reaches nobody.
                mouseDown_ = false;
                send(TouchPhase::Ended, hostcommon::FingerIds::kMouse, at);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so only the drawable size is
            // needed here, unlike for the mouse.
            engine::Vec2 at = fingerToView(e.tfinger.x, e.tfinger.y, window_.drawableSize());
            const int64_t device = e.tfinger.touchId, finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                send(TouchPhase::Began, fingers_.press(device, finger), at);
            } else if (e.type == SDL_FINGERMOTION) {
                // A negative id is a finger with no known press, such as one still down when
                // cancelTouches() cleared the list; it is ignored until it is pressed anew.
                int id = fingers_.find(device, finger);
                if (id >= 0) send(TouchPhase::Moved, id, at);
            } else {
                int id = fingers_.release(device, finger);
                if (id >= 0) send(TouchPhase::Ended, id, at);
            }
            break;
        }
        default:
            break;
    }
}

void EventRouter::onWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Minimising can also bring a focus loss; whichever comes second finds no touches left
            // to cancel and the gate already in the background.
            cancelTouches();
            gate_.setHidden(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            gate_.setHidden(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches();
            gate_.setUnfocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            gate_.setUnfocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            askToLeave();
            break;
        default:
            break;
    }
}

void EventRouter::resized() {
    engine::Director& director = engine::Director::instance();
    PixelSize drawable = window_.drawableSize();
    // A window can have no area for a while; the last good frame size then stays in force.
    if (!director.hasView() || drawable.width <= 0 || drawable.height <= 0) return;
    director.setFrameSize(float(drawable.width), float(drawable.height));
    director.setViewArea(letterbox(drawable, director.designSize()), kBarColour);
}

// The overlay is offered every phase, not just the press. Whoever takes the touch decides which
// map holds its position, and Ended removes it from that map.
void EventRouter::send(TouchPhase phase, int id, engine::Vec2 at) {
    if (overlay_ && overlay_->touch(phase, id, at)) {
        if (phase == TouchPhase::Ended)
            overlaid_.erase(id);
        else
            overlaid_[id] = at;
        return;
    }
    if (phase == TouchPhase::Ended)
        live_.erase(id);
    else
        live_[id] = at;
    engine::TouchDispatcher::instance().dispatch(phase, {{id, at}});
}

// Cancelled touches bypass send(), which drops an entry only on Ended and would store them again.
// The game's touches are copied out and all state is cleared before the game is told, so its
// handlers run with nothing left in flight; they go in one dispatch, the overlay's one by one.
void EventRouter::cancelTouches() {
    std::vector<engine::TouchInput> live;
    for (const auto& entry : live_) live.push_back({entry.first, entry.second});
    live_.clear();
    if (overlay_)
        for (const auto& entry : overlaid_)
            overlay_->touch(TouchPhase::Cancelled, entry.first, entry.second);
    overlaid_.clear();
    mouseDown_ = false;
    fingers_.clear();
    if (!live.empty()) engine::TouchDispatcher::instance().dispatch(TouchPhase::Cancelled, live);
}

}  // namespace desktop
