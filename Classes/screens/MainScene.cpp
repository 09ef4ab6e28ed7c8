/*
 * Builds the title screen and turns taps into moves to other screens or to web pages. buildScreen
 * starts the music, then adds the sprites with the scenery at z 0 and 1, the girl at 2 and the
 * title and buttons at 3. Idle motion is left to endless actions, so nothing here is scheduled.
 * onTouchesBegan tests the buttons that buildScreen stored, so the screen must be built before it
 * can take a touch.
 */
#include "Classes/screens/MainScene.h"

#include "Classes/screens/AlbumScene.h"
#include "Classes/screens/LoadingScene.h"
#include "Classes/shell/NamedSprite.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kMusic = "music/tressoria theme.mp3";
constexpr const char* kMakerPage = "https://play.google.com/store/apps/developer?id=Quillmark";
constexpr const char* kGamePage =
    "https://play.google.com/store/apps/details?id=com.Quillmark.Tressoria";

// Grows to 1.2 and back once a second. The scale counts in boundingBox, so the area that answers a
// tap swells with the picture.
ActionOwner pulse() {
    return repeatForever(sequence(make<ScaleTo>(0.5f, 1.2f), make<ScaleTo>(0.5f, 1.0f)));
}
// Starts closed, opens within 0.1 s and closes for 0.3 s every 3.4 s.
ActionOwner blink() {
    return repeatForever(sequence(make<FadeOut>(0.1f), make<DelayTime>(3.0f), make<FadeIn>(0),
                                  make<DelayTime>(0.3f)));
}
// With true the picture vanishes at once, stays hidden for 1 s, then shows for 1 s; with false it
// does the reverse. Two pictures at one spot, one given each value, therefore swap every second.
ActionOwner mirrorLight(bool startsOn) {
    ActionPtr on = make<FadeIn>(0), off = make<FadeOut>(0);
    if (startsOn)
        return repeatForever(
            sequence(std::move(off), make<DelayTime>(1.0f), std::move(on), make<DelayTime>(1.0f)));
    return repeatForever(
        sequence(std::move(on), make<DelayTime>(1.0f), std::move(off), make<DelayTime>(1.0f)));
}
}  // namespace

bool MainScene::buildScreen() {
    // Silences effects still sounding from the screen before, ahead of the looped theme.
    Audio::stopAllEffects();
    Audio::playBackgroundMusic(kMusic, true);
    Audio::setBackgroundMusicVolume(0.8f);

    background = addSprite(this, "background", "main Scene/bg.png", {320, 480}, 0);
    moreGamesButton =
        addSprite(this, "moreGamesButton", "main Scene/More-Games.png", {43.55f, 43.92f}, 3);
    moreGamesButton->runAction(pulse());
    rateUsButton = addSprite(this, "rateUsButton", "main Scene/Rate-Us.png", {159.74f, 43.07f}, 3);
    rateUsButton->runAction(pulse());
    playButton = addSprite(this, "playButton", "main Scene/play.png", {78.96f, 292.96f}, 3);
    playButton->runAction(pulse());
    title = addSprite(this, "title", "main Scene/text.png", {213.56f, 670.81f}, 3);
    title->runAction(
        repeatForever(sequence(make<RotateTo>(0.5f, 5.0f), make<RotateTo>(0.5f, -5.0f))));

    girl = addSprite(this, "girl", "main Scene/character/character.png", {318.96f, 378.31f}, 2);
    // From here to the hand, places are in the girl picture's own space; z -1 puts eyeballs and
    // lenses behind it, the lids at 1 in front.
    addSprite(girl, "eyeballs", "main Scene/character/eyeBall.png", {355.96f, 386.76f}, -1);
    addSprite(girl, "lenses", "main Scene/character/lense.png", {355.96f, 386.76f}, -1);
    addSprite(girl, "closedEyes", "main Scene/character/closeEyes.png", {355.96f, 386.76f}, 1)
        ->runAction(blink());
    addSprite(girl, "hair", "main Scene/character/hair.png", {282.96f, 390.15f}, 1);
    Sprite* hand = addSprite(girl, "hand", "main Scene/character/hand.png", {173.96f, 20.0f}, 1);
    // Puts the pivot near the lower edge, so the hand sways from there; its place then means this
    // pivot, not the picture's centre.
    hand->setAnchorPoint(Vec2(0.4f, 0.1f));
    hand->runAction(
        repeatForever(sequence(make<RotateTo>(1.0f, -3.0f), make<RotateTo>(0.5f, 3.0f))));

    addSprite(this, "lights", "main Scene/lights.png", {328.56f, 713.91f}, 1)
        ->runAction(repeatForever(sequence(make<FadeOut>(1.0f), make<FadeIn>(1.0f))));
    addSprite(this, "mirrorLightOn", "main Scene/mirrotLightOn.png", {500.56f, 652.22f}, 1)
        ->runAction(mirrorLight(true));
    addSprite(this, "mirrorLightOff", "main Scene/mirrotLightOff.png", {500.56f, 652.22f}, 1)
        ->runAction(mirrorLight(false));

    // Her album, on the empty floor right of the girl: clear of every node above
    // and of the other buttons' boxes, pulse included.
    albumButton = addSprite(this, "albumButton", "main Scene/album.png", {575, 62}, 3);
    albumButton->runAction(pulse());
    return true;
}

void MainScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 location = touchLocation(touches);
    if (playButton->isVisible() && playButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        // Set before the change, since the make-up screen leaves 2 here and the loading screen
        // would then go on to the showcase.
        LoadingScene::sceneNum = 1;
        SceneFlow::changeTo<LoadingScene>(0);
    }
    if (moreGamesButton->isVisible() && moreGamesButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        openURL(kMakerPage);
    }
    if (rateUsButton->isVisible() && rateUsButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        openURL(kGamePage);
    }
    if (albumButton->isVisible() && albumButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        AlbumScene::openFrom(kName);
    }
}
