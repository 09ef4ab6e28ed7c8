/*
 * Builds a styling screen that consists of one centred background, and holds the jewel flags, of
 * which slot 0 starts set.
 */
#include "Classes/HairStyleScene.h"

#include "engine/scene/Sprite.h"

unsigned char HairStyleScene::diamonds[6] = {1, 0, 0, 0, 0, 0};

bool HairStyleScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("hairstyle/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
