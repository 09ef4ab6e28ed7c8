#pragma once
// The hair-style choice. A placeholder for now: its background only.

#include "Classes/shell/ScreenShell.h"

class HairSelectionScene : public Screen<HairSelectionScene> {
public:
    static constexpr const char* kName = "HairSelectionScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int HairSelected;  // the chosen hair style, 1 to 3

    bool buildScreen();
};
