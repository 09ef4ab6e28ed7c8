#pragma once
// The girl choice on a turning carousel. A placeholder for now: its background only.

#include "Classes/shell/ScreenShell.h"

class CharacterSelectionScene : public Screen<CharacterSelectionScene> {
public:
    static constexpr const char* kName = "CharacterSelectionScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int charSelected;  // the chosen girl, 1 to 3

    bool buildScreen();
};
