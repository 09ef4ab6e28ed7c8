#pragma once
// The loading screen between the title and the girl choice, and before the showcase. A placeholder
// for now: its background only.

#include "Classes/shell/ScreenShell.h"

class LoadingScene : public Screen<LoadingScene> {
public:
    static constexpr const char* kName = "LoadingScene";
    static constexpr Banner kBanner = Banner::None;
    static constexpr bool kBackKey = false;

    static int sceneNum;       // 1: character choice next, 2: the showcase
    static float currentTime;  // seconds of progress left

    bool buildScreen();
};
