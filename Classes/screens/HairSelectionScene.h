#pragma once
// The hair-style choice: three style pictures fly in from outside the screen under
// a swaying heading; touching one squashes it, records the style and opens its
// styling screen.

#include "Classes/shell/ScreenShell.h"

namespace engine {
class Sprite;
}

class HairSelectionScene : public Screen<HairSelectionScene> {
public:
    static constexpr const char* kName = "HairSelectionScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int HairSelected;  // the chosen hair style, 1 to 3

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // 1-based, style 1 to style 3.
    engine::Sprite* style(int n) const { return styles[n - 1]; }

    engine::Sprite* background = nullptr;
    engine::Sprite* styles[3] = {};
    engine::Sprite* heading = nullptr;
};
