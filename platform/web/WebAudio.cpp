#include "platform/web/WebAudio.h"

#include "platform/web/PageCalls.h"

namespace web {

void WebAudio::playEffect(const std::string& path) {
    tressoria_audio_effect(path.c_str());
}

void WebAudio::playBackgroundMusic(const std::string& path, bool loop) {
    tressoria_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    tressoria_audio_volume(volume);
}

void WebAudio::pauseBackgroundMusic() {
    tressoria_audio_pause();
}

void WebAudio::resumeBackgroundMusic() {
    tressoria_audio_resume();
}

void WebAudio::stopAllEffects() {
    tressoria_audio_stop_effects();
}

}  // namespace web
