#include "Classes/screens/HairSelectionScene.h"

#include "engine/scene/Sprite.h"

int HairSelectionScene::HairSelected = 1;

bool HairSelectionScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("hair selection/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
