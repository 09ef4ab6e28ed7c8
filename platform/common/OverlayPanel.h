#pragma once
// A panel the host shows over the running game: a dimmed screen and whatever the
// panel draws on it, in design points. It takes every touch that begins while it
// is open; the game behind it keeps running.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace hostui {

class OverlayPanel : public engine::Node {
public:
    // One touch at a time; others are ignored until it ends.
    void pointer(engine::TouchPhase phase, int id, engine::Vec2 designPoint);
    // What the back key means here: the panel's "no".
    virtual void dismiss() = 0;
    // One line for a host's debug log: the panel's type and what it shows.
    virtual std::string summary() const { return typeName(); }

    // The owner closes the panel; set by HostOverlay.
    std::function<void()> onClose;

protected:
    // The dimmed cover over the whole design space and the panel's picture at
    // its centre; both only decorate, so missing pictures change nothing else.
    void addBackdrop(const char* panelPicture);
    virtual void pressed(engine::Vec2 p) = 0;
    virtual void moved(engine::Vec2 p) = 0;
    virtual void released(engine::Vec2 p, bool cancelled) = 0;
    void close() {
        if (onClose) onClose();
    }

private:
    int tracked_ = -1;
};

// The click every button of the game makes.
void playClick();

}  // namespace hostui
