#pragma once
// The third hair style's styling screen. A placeholder for now: its background only.

#include "Classes/shell/ScreenShell.h"

class HairStyle3Scene : public Screen<HairStyle3Scene> {
public:
    static constexpr const char* kName = "HairStyle3Scene";
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;

    bool buildScreen();
};
