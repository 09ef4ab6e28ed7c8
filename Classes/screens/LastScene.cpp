#include "Classes/screens/LastScene.h"

#include <cstdio>

#include "Classes/screens/AlbumScene.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairSelectionScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "Classes/services/HairColour.h"
#include "Classes/services/Keepsakes.h"
#include "Classes/services/ThumbnailLoader.h"
#include "Classes/shell/NamedSprite.h"
#include "Classes/shell/SceneFlow.h"
#include "Classes/styling/HairSnapshot.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// The small picture of the finished style in the mirror, in the girl's hair colour.
// Each is drawn so that, placed so, it lies under the hair snapshot at 0.4.
struct HairStyleLook {
    const char* look;
    Vec2 lookPosition;
    float lookScale;
};
const HairStyleLook kLooks[3] = {
    {"look1.png", {146, 569.8592f}, 0.6f},
    {"look.png", {165, 678.8733f}, 0.47f},
    {"look3.png", {155, 680.5634f}, 0.47f},
};

// Where each girl's own hair ("makeup scene/character<n>/hair.png") sits on her face:
// girl 3's lies from her twin's as on the make-up screen, (-57, -38.87326) away.
const Vec2 kHairOnFace[3] = {{204, 80.28171f}, {199, 0.84f}, {142, -38.03326f}};

// The make-up screen's cheek shade and earrings, put on the face where that screen
// lays them over her (its points less (101, 255.85895) in the face's own space).
const Vec2 kCheekShadeOnFace(214, 144.70440f);
constexpr float kCheekShadeScale = 0.7f;
constexpr int kCheekShadeZ = 2;
const Vec2 kEarringsOnFace(218, 129.49298f);
constexpr float kEarringsScale = 0.75f;
constexpr int kEarringsZ = 11;  // over the hair, as on the make-up screen

const Vec2 kMirrorLight(153.56842f, 684.33374f);
const Vec2 kBodyPlace(391, 343.38016f);

// The longest format used here comes to 35 characters even with the longest int, well inside the
// 64 of the buffer; `snprintf` would cut a longer path short.
std::string numbered(const char* format, int n) {
    char path[64];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// With true the fade out comes first: the sprite is hidden for one second, then shown for one.
// False gives the reverse, so the two lights, started together at one place, take turns. The
// zero-length fades make each change a switch, and the delays set the two-second cycle.
ActionOwner mirrorLight(bool startsOn) {
    ActionPtr first = startsOn ? make<FadeOut>(0) : make<FadeIn>(0);
    ActionPtr second = startsOn ? make<FadeIn>(0) : make<FadeOut>(0);
    return repeatForever(sequence(std::move(first), make<DelayTime>(1.0f), std::move(second),
                                  make<DelayTime>(1.0f)));
}
}  // namespace

bool LastScene::buildScreen() {
    celebration.attach(this);
    background = addSprite(this, "background", "last scene/bg.png",
                           Vec2(winSize.width * 0.5f, winSize.height * 0.5f), 0);
    homeButton = addSprite(this, "homeButton", "last scene/home.png", Vec2(569, 554.3662f), 10);
    replayButton =
        addSprite(this, "replayButton", "last scene/replay.png", Vec2(570, 429.2958f), 10);
    // Her album, one step below replay as replay is below home.
    albumButton = addSprite(this, "albumButton", "last scene/album.png", Vec2(570, 304.2254f), 10);
    mirrorLightOn =
        addSprite(this, "mirrorLightOn", "main Scene/mirrotLightOn.png", kMirrorLight, 1);
    mirrorLightOn->runAction(mirrorLight(true));
    mirrorLightOff =
        addSprite(this, "mirrorLightOff", "main Scene/mirrotLightOff.png", kMirrorLight, 1);
    mirrorLightOff->runAction(mirrorLight(false));

    const int style = HairSelectionScene::HairSelected;
    log("HairSelectionScene::HairSelected %d", style);
    const bool styleKnown = style >= 1 && style <= 3;
    if (styleKnown) {
        const HairStyleLook& look = kLooks[style - 1];
        hairLook = addSprite(this, "hairLook",
                             HairColour::picture(look.look, CharacterSelectionScene::charSelected),
                             look.lookPosition, 3);
        hairLook->setScale(look.lookScale);
    }
    const int girl = CharacterSelectionScene::charSelected;
    if (styleKnown && girl >= 1 && girl <= 3) buildGirl(girl);

    showSnapshot();

    ShowStarParticle();
    PlaySound();
    ShowParticle();
    if (showcaseBody) showcaseBody->setPosition(kBodyPlace);

    // Back from the album she sees the same girl: she is kept already.
    const bool revisit = AlbumScene::showcaseRevisited;
    AlbumScene::showcaseRevisited = false;
    if (!revisit) schedule([this](float) { keepOnceDrawn(); }, 0, "keepsake");
    return true;
}

void LastScene::buildGirl(int girl) {
    showcaseBody = addSprite(this, "showcaseBody", numbered("last scene/character%d.png", girl),
                             Vec2(307, 223.38028f), 3);
    // Her own face, eyes, closed eyes and hair: the pack draws the three girls' on one
    // canvas per kind, so the places below fit every body.
    auto own = [girl](const char* piece) {
        return numbered("makeup scene/character%d/", girl) + piece;
    };
    showcaseFace = addSprite(showcaseBody, "showcaseFace", own("face.png"), Vec2(239, 782.535f), 3);
    showcaseFace->setScale(0.3f);
    eyeBall = addSprite(showcaseFace, "eyeBall", own("eyeBall.png"), Vec2(215, 254.36624f), -1);
    closedEyes =
        addSprite(showcaseFace, "closedEyes", own("closeEyes.png"), Vec2(215, 254.36624f), 1);
    closedEyes->runAction(repeatForever(sequence(make<FadeOut>(0.1f), make<DelayTime>(3.0f),
                                                 make<FadeIn>(0), make<DelayTime>(0.3f))));
    lens = addSprite(showcaseFace, "lens",
                     numbered("makeup scene/lense/%d.png", MakeUpScene::LensSelected),
                     Vec2(220, 260.28174f), -1);
    hair = addSprite(showcaseFace, "hair", own("hair.png"), kHairOnFace[girl - 1], 10);
    lips = addSprite(showcaseFace, "lips",
                     numbered("makeup scene/lips/%d.png", MakeUpScene::LipsSelected),
                     Vec2(218, 92.11279f), 4);
    lips->setScale(0.8f);
    // What she chose this play-through only: nothing when she chose none.
    const int shade = MakeUpScene::CheekShadeWorn;
    if (shade >= 1 && shade <= 15) {
        cheekShade = addSprite(showcaseFace, "cheekShade",
                               numbered("makeup scene/cheekshades/%d.png", shade),
                               kCheekShadeOnFace, kCheekShadeZ);
        cheekShade->setScale(kCheekShadeScale);
    }
    const int pair = MakeUpScene::EarRingWorn;
    if (pair >= 1 && pair <= 10) {
        earrings =
            addSprite(showcaseFace, "earrings", numbered("makeup scene/ear rings/%d.png", pair),
                      kEarringsOnFace, kEarringsZ);
        earrings->setScale(kEarringsScale);
    }
}

void LastScene::showSnapshot() {
    const std::string path = HairSnapshot::path();
    HairSnapshot::waitForPicture();
    // A missing or unreadable snapshot was logged by the cache, naming the file;
    // the showcase goes on without it.
    Texture* picture = TextureCache::instance().addImage(path);
    if (!picture) return;
    snapshotSprite = Sprite::createWithTexture(picture);
    snapshotSprite->setName("snapshotSprite");
    snapshotSprite->setPosition(mirrorLightOn->position());
    addChild(snapshotSprite, 7);
    snapshotSprite->setScale(0.4f);
    // The sprite keeps the texture; the next visit loads the file afresh.
    TextureCache::instance().removeTextureForKey(path);
}

void LastScene::ShowStarParticle() {
    celebration.ShowStarParticle();
}

void LastScene::PlaySound() {
    celebration.PlaySound();
}

void LastScene::ShowParticle() {
    Size win = Director::instance().winSize();
    rainbow = ParticleSystem::create("particals/NatureParticle/rainbow magicals.plist");
    rainbow->setName("rainbow");
    rainbow->setPosition(win.width * 0.5f, win.height + 30);
    rainbow->setScale(0.3f);
    rainbow->setLife(3.0f);
    rainbow->setDuration(100.0f);
    addChild(rainbow, 100);
    // Comes last, so that the emission starts with the position, life and duration set above.
    rainbow->resetSystem();
}

void LastScene::keepOnceDrawn() {
    // Timers run before the frame is drawn: the first step after the fade in marks
    // the first full frame, a later one finds it drawn (even if a fade out began).
    if (!fullFrameSeen) {
        fullFrameSeen = !Director::instance().isTransitioning();
        return;
    }
    // The burst starts as a blob of stars on her dress and only fades as it spreads:
    // she is kept once its last star is gone (about 2 s in), the rainbow then raining
    // over the whole scene, and with her eyes open (they shut again at 3.1 s).
    ParticleSystem* stars = celebration.latestStars();
    if (stars && (stars->isActive() || stars->particleCount() > 0)) return;
    if (closedEyes && closedEyes->opacity() > 0) return;
    keepNow();
}

void LastScene::keepNow() {
    unschedule("keepsake");
    // A burst still running is left out with the buttons: it would be a blob of
    // stars on her dress.
    std::vector<Node*> leaveOut = {homeButton, replayButton, albumButton};
    if (ParticleSystem* stars = celebration.latestStars()) leaveOut.push_back(stars);
    keepsake = Keepsakes::save(this, leaveOut);
    if (!keepsake.empty()) ThumbnailLoader::makeSoon(keepsake);
}

void LastScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 location = touchLocation(touches);
    if (replayButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        SceneFlow::changeTo<CharacterSelectionScene>(0.5f);
    }
    if (homeButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        SceneFlow::changeTo("MainScene", 0.5f);  // by name: the title leads here in the end
    }
    if (albumButton->boundingBox().containsPoint(location)) {
        Audio::playEffect("btnclick.wav");
        // The album reads the folder when it is built: a keepsake still to come is
        // kept first, or it would be missing there and the keep-30 rule would take
        // away a picture the album still shows.
        if (isScheduled("keepsake")) keepNow();
        AlbumScene::openFrom(kName);
    }
}
