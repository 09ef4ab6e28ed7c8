#pragma once
// The showcase: the finished girl with her hair snapshot. A placeholder for now: its background
// only.

#include "Classes/shell/ScreenShell.h"

class LastScene : public Screen<LastScene> {
public:
    static constexpr const char* kName = "LastScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    bool buildScreen();
};
