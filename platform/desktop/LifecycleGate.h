#pragma once
// Decides when the game goes to the background and comes back. The window can be
// hidden (minimised) and unfocused at once; the game is in the background while
// either holds, and each change is reported once, never twice in a row.

#include <functional>

namespace desktop {

class LifecycleGate {
public:
    using Hook = std::function<void()>;
    LifecycleGate(Hook enterBackground, Hook enterForeground)
        : enterBackground_(std::move(enterBackground)),
          enterForeground_(std::move(enterForeground)) {}

    void setHidden(bool hidden) { update(hidden, unfocused_); }
    void setUnfocused(bool unfocused) { update(hidden_, unfocused); }
    bool inBackground() const { return hidden_ || unfocused_; }

private:
    void update(bool hidden, bool unfocused) {
        bool was = inBackground();
        hidden_ = hidden;
        unfocused_ = unfocused;
        bool now = inBackground();
        if (now == was) return;
        if (now && enterBackground_) enterBackground_();
        if (!now && enterForeground_) enterForeground_();
    }

    Hook enterBackground_, enterForeground_;
    bool hidden_ = false;
    bool unfocused_ = false;
};

}  // namespace desktop
