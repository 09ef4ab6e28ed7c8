#pragma once
// The showcase: the finished girl rebuilt from the shared choices (her own body,
// face and hair, the chosen lens and lipstick, the cheek shade and earrings of this
// play-through, and a small picture of the chosen style's look in her hair colour),
// the hair snapshot the styling screen saved shown in the mirror,
// star burst, rainbow and voices, and the replay and home buttons. Once the burst
// has run out it keeps a picture of the finished girl (Keepsakes), not again when
// she comes back from the album; the album button opens her album.

#include "Classes/makeup/Celebration.h"
#include "Classes/shell/ScreenShell.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class LastScene : public Screen<LastScene> {
public:
    static constexpr const char* kName = "LastScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    void ShowStarParticle();
    void PlaySound();
    // The rainbow of sparkles from just above the top edge.
    void ShowParticle();

    Celebration celebration;

    engine::Sprite* background = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* albumButton = nullptr;
    engine::Sprite* mirrorLightOn = nullptr;
    engine::Sprite* mirrorLightOff = nullptr;
    engine::Sprite* hairLook = nullptr;
    engine::Sprite* showcaseBody = nullptr;
    engine::Sprite* showcaseFace = nullptr;
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* lens = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* cheekShade = nullptr;      // null unless one was chosen this play-through
    engine::Sprite* earrings = nullptr;        // the same
    engine::Sprite* snapshotSprite = nullptr;  // null when the snapshot cannot be loaded
    engine::ParticleSystem* rainbow = nullptr;
    std::string keepsake;  // where the keepsake went, "" until it is saved

private:
    void buildGirl(int girl);
    void showSnapshot();
    void keepOnceDrawn();
    void keepNow();

    bool fullFrameSeen = false;
};
