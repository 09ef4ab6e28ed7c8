/*
 * Builds the title screen and leads to HairStyleScene when the play button is touched. buildScreen
 * has to run before touches arrive, because onTouchesBegan uses the playButton pointer it sets.
 */
#include "Classes/MainScene.h"

#include "Classes/HairStyleScene.h"
#include "Classes/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using namespace engine;

bool MainScene::buildScreen() {
    background = Sprite::create("main Scene/bg.png");
    background->setName("background");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(background, 0);

    playButton = Sprite::create("main Scene/play.png");
    playButton->setName("playButton");
    playButton->setPosition(78.96f, 292.96f);
    addChild(playButton, 3);
    // One pulse lasts a second: half a second up to 1.2 times the size, half a second back to 1.0.
    playButton->runAction(
        repeatForever(sequence(make<ScaleTo>(0.5f, 1.2f), make<ScaleTo>(0.5f, 1.0f))));

    title = Sprite::create("main Scene/text.png");
    title->setName("title");
    title->setPosition(213.56f, 670.81f);
    addChild(title, 3);
    title->runAction(
        repeatForever(sequence(make<RotateTo>(0.5f, 5.0f), make<RotateTo>(0.5f, -5.0f))));
    return true;
}

void MainScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 location = Director::instance().convertToGL(touches.front()->locationInView());
    // Only the first touch of a batch counts, and it is converted to GL coordinates before being
    // compared with the button's box.
    if (playButton->isVisible() && playButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        SceneFlow::changeTo<HairStyleScene>(0.5f);
    }
}
