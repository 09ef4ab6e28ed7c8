#pragma once
// The make-up screen. For now it shows the make-up table only; the tools follow.

#include "Classes/shell/ScreenShell.h"

class MakeUpScene : public Screen<MakeUpScene> {
public:
    static constexpr const char* kName = "MakeUpScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int LipsSelected;
    static int LensSelected;
    static int CheekShadeSelected;
    static int EarRingSelected;
    static int EyeBrowSelected;
    static int HairSelected;  // not the hair style: nothing uses it
    static int TatooSelected;
    static int LashesSelected;
    static int LinerSelected;
    static int EyeShadeSelected;

    bool buildScreen();
};
