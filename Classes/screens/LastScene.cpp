#include "Classes/screens/LastScene.h"

#include "engine/scene/Sprite.h"

bool LastScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("last scene/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
