/*
 * Sets up the director at launch, runs the first screen, and stops and restarts animation and
 * music as the app leaves and returns.
 */
#include "Classes/app/GameApp.h"

#include "Classes/app/ScreenRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
// On a 1280 by 1440 surface x is scaled by 2 and y by 1.5, so shapes can change proportion.
constexpr int kStretch = 0;  // x and y scale separately: the whole design space, stretched
}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution(kDesignWidth, kDesignHeight, kStretch);
    director.setProjection(0);
    const std::string& first = ScreenRegistry::firstScreen();
    // Announced before makeScene runs, so the observer hears of the screen before it is built.
    director.announceScene(first, -1);
    director.runWithScene(ScreenRegistry::makeScene(first));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::resumeBackgroundMusic();
}
