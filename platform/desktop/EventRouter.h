#pragma once
// Turns SDL events into engine calls: the left mouse button and fingers into
// touches (in drawable pixels, origin top-left), Escape and the Android back key
// into the back key, window changes into a new frame size with the design space
// letterboxed in it, and minimising or losing focus into background and
// foreground. The host's panels see touches and the back key first; the close
// button asks through the exit dialogue. F11, Alt+Enter and a double click on
// the bars switch full screen.

#include <map>

#include "engine/scene/TouchDispatcher.h"
#include "platform/common/FingerIds.h"
#include "platform/desktop/LifecycleGate.h"
#include "platform/desktop/WindowGeometry.h"

union SDL_Event;

namespace hostui {
class HostOverlay;
}

namespace desktop {

class EventRouter {
public:
    // Without an overlay the close button quits at once.
    explicit EventRouter(ViewSurface& surface, hostui::HostOverlay* overlay = nullptr);

    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return gate_.inBackground(); }
    // Sets the frame to the drawable and the design space's place in it; once
    // at start, then on every size change.
    void resized();

private:
    void onWindowEvent(const SDL_Event& event);
    void onKey(const SDL_Event& event);
    void askToLeave();
    bool onBars(engine::Vec2 viewPoint) const;
    void send(engine::TouchPhase phase, int id, engine::Vec2 at);
    // Ends every touch in flight where it was last seen, as the game leaves the screen.
    void cancelTouches();

    ViewSurface& window_;
    hostui::HostOverlay* overlay_;
    LifecycleGate gate_;
    hostcommon::FingerIds fingers_;
    bool mouseDown_ = false;
    std::map<int, engine::Vec2> live_;      // the game's touches -> last position sent
    std::map<int, engine::Vec2> overlaid_;  // the same for touches the overlay took
    bool quit_ = false;
};

}  // namespace desktop
