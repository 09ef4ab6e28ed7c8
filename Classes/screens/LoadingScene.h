#pragma once
// The loading screen between the title and the girl choice, and again between the
// make-up screen and the showcase: a random background, a bar that fills over an
// 801-tick countdown, and a full-screen advert asked for every half second. It
// leaves when the countdown runs out or the advert reports closed, to the screen
// `sceneNum` names. No banner call and no back key.

#include "Classes/shell/ScreenShell.h"

namespace engine {
class Sprite;
}

class LoadingScene : public Screen<LoadingScene> {
public:
    static constexpr const char* kName = "LoadingScene";
    static constexpr Banner kBanner = Banner::None;
    static constexpr bool kBackKey = false;

    static int sceneNum;       // 1: character choice next, 2: the showcase
    static float currentTime;  // seconds of progress left

    bool buildScreen();

    // The progress tick (every 0.01 s, so once a frame).
    void increaseBar();
    // The advert poll (every 0.5 s).
    void changeTime();
    // To the screen `sceneNum` names; any other value changes nothing.
    void goToNextScene();

    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* barBackground = nullptr;
    engine::Sprite* barFill = nullptr;
    float progressScale = 0;  // the fill's next horizontal scale
    float loadDuration = 0;
};
