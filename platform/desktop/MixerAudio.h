#pragma once
// Sound through SDL2_mixer: one looping tune (Mix_Music, MP3) and one-shot
// effects (Mix_Chunk, WAV or MP3) decoded once and cached by path. A sound that
// is missing or cannot be decoded is logged once by name and then skipped.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class MixerAudio : public engine::AudioBackend {
public:
    // Opens the audio device; null (with a log line) when there is none, in which
    // case the caller falls back to silence.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;

    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopAllEffects() override;

    // Number of effect paths tried so far, decodable or not.
    size_t cachedEffects() const { return chunks_.size(); }

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& path);

    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded, logged once
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::set<std::string> badMusic_;  // logged once, not tried again
    bool musicPaused_ = false;
    int musicVolume_ = -1;  // mixer units; -1 until the game sets one
};

// The mixer when a device opens, silence otherwise.
std::unique_ptr<engine::AudioBackend> createAudio();

}  // namespace desktop
