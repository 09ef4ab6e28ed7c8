#include "Classes/screens/CharacterSelectionScene.h"

#include "engine/scene/Sprite.h"

int CharacterSelectionScene::charSelected = 3;

bool CharacterSelectionScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("Character Selection/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
