#include "Classes/screens/LoadingScene.h"

#include <stdlib.h>

#include <cstdio>

#include "Classes/services/JavaBridge.h"
#include "Classes/shell/NamedSprite.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/bridge/JavaCall.h"
#include "engine/scene/Sprite.h"

using namespace engine;

int LoadingScene::sceneNum = 1;
// Only a starting value: `buildScreen` puts 8 here before the timers are scheduled.
float LoadingScene::currentTime = 3.0f;

namespace {
// "loading scene/bg/%d.png" and the like with a number from 1 to 5 drawn from lrand48.
std::string randomPicture(const char* format) {
    char path[64];
    std::snprintf(path, sizeof path, format, int(lrand48() % 5 + 1));
    return path;
}

}  // namespace

bool LoadingScene::buildScreen() {
    JavaBridge::requestNewInterstitial();

    // Two independent draws, the background's first.
    background = addSprite(this, "background", randomPicture("loading scene/bg/%d.png"),
                           {winSize.width / 2, winSize.height / 2});
    title = addSprite(this, "title", "main Scene/text.png", {305.46f, 554.15f});
    title->runAction(
        repeatForever(sequence(make<ScaleTo>(0.5f, 1.0f), make<ScaleTo>(0.5f, 0.95f))));
    barBackground = addSprite(this, "barBackground", "loading scene/bar/bgBar.png", {320, 263.98f});
    barFill =
        addSprite(this, "barFill", randomPicture("loading scene/bar/%d.png"), {114.14f, 263.98f});
    barFill->setAnchorPoint(Vec2(0, 0.5f));
    barFill->setScaleX(0);

    progressScale = 0;
    loadDuration = 8.0f;
    currentTime = 8.0f;
    schedule([this](float) { changeTime(); }, 0.5f, "changeTime");
    schedule([this](float) { increaseBar(); }, 0.01f, "increaseBar");
    return true;
}

void LoadingScene::increaseBar() {
    if (currentTime >= 0) {
        barFill->setScaleX(progressScale);
        // Summed in double precision and stored as float: the 801st tick leaves.
        progressScale = float(double(progressScale) + (1.0 / double(loadDuration)) * 0.01);
        currentTime = float(double(currentTime) - 0.01);
    } else {
        goToNextScene();
        // Keeps later ticks from asking for the scene change again.
        unscheduleAll();
    }
}

void LoadingScene::changeTime() {
    // One lookup for the query, so that a missing method also skips showing the advert.
    if (auto open = JavaCall::lookup(JavaBridge::kClassPath, "isInterstialOpen", "()Z")) {
        if (!open->callBoolean()) JavaBridge::showAdmobInterstitial();
    }
    // Tested even when the lookup above fails, so a closed advert can still end the wait.
    if (JavaBridge::isInterstialClosed()) {
        unscheduleAll();
        title->setScale(0.1f);
        goToNextScene();
    }
}

// By name: the showcase and the screens after the choice lead back here.
void LoadingScene::goToNextScene() {
    if (sceneNum == 1) SceneFlow::changeTo("CharacterSelectionScene", 0.1f);
    if (sceneNum == 2) SceneFlow::changeTo("LastScene", 0.1f);
}
