#pragma once
// The title screen. Until the front screens exist, Play leads straight to the
// first styling screen.

#include "Classes/ScreenShell.h"

namespace engine {
class Sprite;
}

class MainScene : public Screen<MainScene> {
public:
    static constexpr const char* kName = "MainScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* playButton = nullptr;
};
