/*
 * Passes each sound request on to the page script, after first writing it to the console as an
 * "[audio]" line.
 */
#include "platform/web/WebAudio.h"

#include <cstdio>
#include <string>

#include "platform/web/PageCalls.h"

namespace web {

namespace {
// The same lines the headless host prints, so a page's console shows what the game asked for.
void report(const std::string& line) {
    tressoria_print(("[audio] " + line).c_str());
}
}  // namespace

void WebAudio::playEffect(const std::string& path) {
    report("effect " + path);
    tressoria_audio_effect(path.c_str());
}

void WebAudio::playBackgroundMusic(const std::string& path, bool loop) {
    report("music " + path + (loop ? " loop" : ""));
    // The page function takes an int, so the flag crosses the C boundary as 1 or 0.
    tressoria_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    // With %g a volume of 0.5 prints as "music-volume 0.5"; six significant digits at most keep
    // any float within the 48 bytes.
    char line[48];
    std::snprintf(line, sizeof line, "music-volume %g", volume);
    report(line);
    tressoria_audio_volume(volume);
}

void WebAudio::pauseBackgroundMusic() {
    report("music-pause");
    tressoria_audio_pause();
}

void WebAudio::resumeBackgroundMusic() {
    report("music-resume");
    tressoria_audio_resume();
}

void WebAudio::stopAllEffects() {
    report("stop-effects");
    tressoria_audio_stop_effects();
}

}  // namespace web
