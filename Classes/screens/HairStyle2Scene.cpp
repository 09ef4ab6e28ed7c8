#include "Classes/screens/HairStyle2Scene.h"

#include "engine/scene/Sprite.h"

bool HairStyle2Scene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("hairstyle/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
