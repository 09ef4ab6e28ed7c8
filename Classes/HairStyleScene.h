#pragma once
// The first styling screen.

#include "Classes/ScreenShell.h"

class HairStyleScene : public Screen<HairStyleScene> {
public:
    static constexpr const char* kName = "HairStyleScene";
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;

    // Jewel choices made, by jewel number; slot 5 exists so the fifth jewel of the
    // grid is recorded inside the array.
    static unsigned char diamonds[6];

    bool buildScreen();
};
