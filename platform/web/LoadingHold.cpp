/*
 * Counts the steps run on the loading screen since the last scene change, and holds from step 790
 * (800 - 10) while pictures are missing.
 */
#include "platform/web/LoadingHold.h"

namespace web {

namespace {
constexpr const char* kLoadingScreen = "LoadingScene";
}

void LoadingHold::sceneChanged(const std::string& name) {
    onLoading_ = name == kLoadingScreen;
    steps_ = 0;
}

void LoadingHold::stepped(int steps) {
    if (onLoading_ && steps > 0) steps_ += steps;
}

bool LoadingHold::holds(bool picturesIn) const {
    return onLoading_ && !picturesIn && steps_ >= kCountdownSteps - kMarginSteps;
}

}  // namespace web
