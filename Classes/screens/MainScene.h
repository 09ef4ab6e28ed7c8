#pragma once
// The title screen: the girl before her lit mirror, the music, Play, More Games
// and Rate Us, and the button to her album. Play opens the loading screen on the way to the girl
// choice.

#include "Classes/shell/ScreenShell.h"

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
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* rateUsButton = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* girl = nullptr;
    engine::Sprite* albumButton = nullptr;
};
