#pragma once
// Turns SDL events into engine calls: the left mouse button and fingers into
// touches (in drawable pixels, origin top-left), Escape and the Android back key
// into the back key, window changes into a new frame size, and minimising or
// losing focus into background and foreground.

#include <map>

#include "engine/scene/TouchDispatcher.h"
#include "platform/desktop/LifecycleGate.h"
#include "platform/desktop/TouchIds.h"
#include "platform/desktop/WindowGeometry.h"

union SDL_Event;

namespace desktop {

class EventRouter {
public:
    explicit EventRouter(const ViewSurface& surface);

    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return gate_.inBackground(); }

private:
    void onWindowEvent(const SDL_Event& event);
    void resized();
    void send(engine::TouchPhase phase, int id, engine::Vec2 at);
    // Ends every touch in flight where it was last seen, as the game leaves the screen.
    void cancelTouches();

    const ViewSurface& window_;
    LifecycleGate gate_;
    TouchIds fingers_;
    bool mouseDown_ = false;
    std::map<int, engine::Vec2> live_;  // touch id -> last position sent
    bool quit_ = false;
};

}  // namespace desktop
