#pragma once
// The sound backend when no audio device can be opened: accepts every call and
// plays nothing, so the game runs the same without sound.

#include "engine/audio/AudioEngine.h"

namespace desktop {

class SilentAudio : public engine::AudioBackend {
public:
    void playEffect(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void setBackgroundMusicVolume(float) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopAllEffects() override {}
};

}  // namespace desktop
