#include "Classes/screens/MakeUpScene.h"

#include "engine/scene/Sprite.h"

int MakeUpScene::LipsSelected = 1;
int MakeUpScene::LensSelected = 1;
int MakeUpScene::CheekShadeSelected = 1;
int MakeUpScene::EarRingSelected = 1;
int MakeUpScene::EyeBrowSelected = 1;
int MakeUpScene::HairSelected = 1;
int MakeUpScene::TatooSelected = 1;
int MakeUpScene::LashesSelected = 1;
int MakeUpScene::LinerSelected = 1;
int MakeUpScene::EyeShadeSelected = 1;

bool MakeUpScene::buildScreen() {
    engine::Sprite* background = engine::Sprite::create("makeup scene/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);
    return true;
}
