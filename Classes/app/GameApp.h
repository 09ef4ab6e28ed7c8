#pragma once
// The one application object: fixes the clock, the design space and the first
// screen at launch, and pauses the game while the app is in the background.

#include "engine/app/Application.h"

class GameApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
