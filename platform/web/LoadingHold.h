#pragma once
// Keeps the loading screen up while the pictures of the screens after it are
// still on their way: the game runs on while its bar fills, and stands still
// on the full bar just before the countdown would leave, until they are in.
// The host tells it of scene changes and of every step it runs.

#include <string>

namespace web {

class LoadingHold {
public:
    // The loading screen leaves after 800 ticks of its 0.01 s timer, one a frame.
    static constexpr long kCountdownSteps = 800;
    // Stopped this many steps short of that, the bar all but full.
    static constexpr long kMarginSteps = 10;

    void sceneChanged(const std::string& name);
    void stepped(int steps);
    // Whether the next frame must not step the game.
    bool holds(bool picturesIn) const;

private:
    bool onLoading_ = false;
    long steps_ = 0;  // on the loading screen so far
};

}  // namespace web
