#include "Classes/screens/LoadingScene.h"

#include "engine/scene/Sprite.h"

int LoadingScene::sceneNum = 1;
float LoadingScene::currentTime = 3.0f;

bool LoadingScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("loading scene/bg/1.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
