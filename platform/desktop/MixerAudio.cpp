/*
 * Plays sound through SDL_mixer and frees whatever it loaded from it. createAudio() tries open(),
 * which brings up SDL's audio subsystem, the MP3 decoder and then the device; a missing decoder is
 * only logged, while a failed device undoes the earlier steps. Effects go through a cache keyed by
 * path, and a single music slot is reused while the path stays the same. The pause flag and the
 * volume are kept here so that they also apply to a tune started later.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "platform/desktop/SilentAudio.h"

namespace desktop {

namespace {
constexpr int kChannels = 16;  // effects overlapping at once; more are dropped
}

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("audio: no sound (%s)", SDL_GetError());
        return nullptr;
    }
    // MP3 support is optional in some builds; WAV always works.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        engine::log("audio: MP3 decoding unavailable (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: no sound (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    // Playback stops first, the sounds are freed while the mixer is still open, and only then does
    // the device close.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(engine::FileSystem::fullPath(path).c_str());
    if (!loaded) engine::log("audio: cannot play effect %s (%s)", path.c_str(), Mix_GetError());
    // A failed load is stored as null too, so the next request finds the entry and neither reads
    // the file nor logs again.
    chunks_[path] = loaded;
    return loaded;
}

void MixerAudio::playEffect(const std::string& path) {
    // Channel -1 takes the first free one, and 0 means no repeats.
    if (Mix_Chunk* c = chunk(path)) Mix_PlayChannel(-1, c, 0);
}

void MixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    // The same path keeps its loaded tune and merely restarts it.
    if (music_ && path != musicPath_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (!music_) {
        if (badMusic_.count(path)) return;
        music_ = Mix_LoadMUS(engine::FileSystem::fullPath(path).c_str());
        musicPath_ = path;
        if (!music_) {
            engine::log("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
            badMusic_.insert(path);
            return;
        }
    }
    // SDL_mixer repeats without end for -1 and plays once for 1.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        engine::log("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
        return;
    }
    if (musicVolume_ >= 0) Mix_VolumeMusic(musicVolume_);
    // Started while the game is in the background: keep it quiet until it returns.
    if (musicPaused_) Mix_PauseMusic();
}

void MixerAudio::setBackgroundMusicVolume(float volume) {
    // NaN would pass through the clamp and has no defined rounding to an int, so the earlier
    // volume stays.
    if (!std::isfinite(volume)) return;
    musicVolume_ = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_VolumeMusic(musicVolume_);
}

void MixerAudio::pauseBackgroundMusic() {
    musicPaused_ = true;
    Mix_PauseMusic();
}

void MixerAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    Mix_ResumeMusic();
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

std::unique_ptr<engine::AudioBackend> createAudio() {
    if (auto mixer = MixerAudio::open()) return mixer;
    return std::make_unique<SilentAudio>();
}

}  // namespace desktop
