#pragma once
// The second hair style's styling screen. A placeholder for now: its background only.

#include "Classes/shell/ScreenShell.h"

class HairStyle2Scene : public Screen<HairStyle2Scene> {
public:
    static constexpr const char* kName = "HairStyle2Scene";
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;

    bool buildScreen();
};
