#include "platform/desktop/EventRouter.h"

#include <SDL.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace desktop {

namespace {

using engine::TouchPhase;

void enterBackground() {
    if (engine::Application* app = engine::Application::shared())
        app->applicationDidEnterBackground();
}

void enterForeground() {
    if (engine::Application* app = engine::Application::shared())
        app->applicationWillEnterForeground();
}

}  // namespace

EventRouter::EventRouter(const ViewSurface& window)
    : window_(window), gate_(enterBackground, enterForeground) {}

void EventRouter::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            onWindowEvent(e);
            return;
        // Android delivers these instead of window events.
        case SDL_APP_WILLENTERBACKGROUND:
            cancelTouches();
            gate_.setHidden(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            gate_.setHidden(false);
            return;
        default:
            break;
    }
    if (gate_.inBackground()) return;

    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                engine::TouchDispatcher::instance().dispatchBackKey();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            const bool motion = e.type == SDL_MOUSEMOTION;
            if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;  // a finger
            float x = motion ? float(e.motion.x) : float(e.button.x);
            float y = motion ? float(e.motion.y) : float(e.button.y);
            engine::Vec2 at = windowToView({x, y}, window_.windowSize(), window_.drawableSize());
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_) {
                mouseDown_ = true;
                send(TouchPhase::Began, TouchIds::kMouse, at);
            } else if (e.type == SDL_MOUSEMOTION && mouseDown_) {
                send(TouchPhase::Moved, TouchIds::kMouse, at);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
                       mouseDown_) {
                mouseDown_ = false;
                send(TouchPhase::Ended, TouchIds::kMouse, at);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            engine::Vec2 at = fingerToView(e.tfinger.x, e.tfinger.y, window_.drawableSize());
            const int64_t device = e.tfinger.touchId, finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                send(TouchPhase::Began, fingers_.press(device, finger), at);
            } else if (e.type == SDL_FINGERMOTION) {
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
            quit_ = true;
            break;
        default:
            break;
    }
}

void EventRouter::resized() {
    engine::Director& director = engine::Director::instance();
    PixelSize drawable = window_.drawableSize();
    if (director.hasView() && drawable.width > 0 && drawable.height > 0)
        director.setFrameSize(float(drawable.width), float(drawable.height));
}

void EventRouter::send(TouchPhase phase, int id, engine::Vec2 at) {
    if (phase == TouchPhase::Ended)
        live_.erase(id);
    else
        live_[id] = at;
    engine::TouchDispatcher::instance().dispatch(phase, {{id, at}});
}

void EventRouter::cancelTouches() {
    std::vector<engine::TouchInput> live;
    for (const auto& entry : live_) live.push_back({entry.first, entry.second});
    live_.clear();
    mouseDown_ = false;
    fingers_.clear();
    if (!live.empty()) engine::TouchDispatcher::instance().dispatch(TouchPhase::Cancelled, live);
}

}  // namespace desktop
