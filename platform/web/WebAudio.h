#pragma once
// Sound through the page's Web Audio: effects and one looping tune, fetched from
// the pack's sound files and decoded once each. Browsers start sound only after a
// gesture, so nothing is heard before the first touch, click or key; a tune asked
// for before then starts with it. The work is in the page script (tressoria.js).

#include "engine/audio/AudioEngine.h"

namespace web {

class WebAudio : public engine::AudioBackend {
public:
    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopAllEffects() override;
};

}  // namespace web
