/*
 * Turns sound requests into text lines and holds the backend that the Audio functions forward to.
 * Each recorded call goes through record, which hands the line to onCall and then stores it if
 * keep is set.
 */
#include "engine/audio/AudioEngine.h"

#include <cstdio>

namespace engine {

void RecordingAudio::record(std::string line) {
    if (onCall) onCall(line);
    // Comes after onCall because the move empties line.
    if (keep) calls.push_back(std::move(line));
}

void RecordingAudio::playEffect(const std::string& path) {
    record("effect " + path);
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    record("music " + path + (loop ? " loop" : ""));
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    char buf[48];
    // %g prints 0.8f as 0.8, without the float's rounding tail.
    std::snprintf(buf, sizeof buf, "music-volume %g", volume);
    record(buf);
}

void RecordingAudio::pauseBackgroundMusic() {
    record("music-pause");
}
void RecordingAudio::resumeBackgroundMusic() {
    record("music-resume");
}
void RecordingAudio::stopAllEffects() {
    record("stop-effects");
}

namespace Audio {
namespace {
std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<RecordingAudio>();
    return b;
}
}  // namespace

void setBackend(std::unique_ptr<AudioBackend> b) {
    // The slot is never left null, so backend() can dereference it. The old backend is destroyed
    // here, which ends references obtained from backend() earlier.
    slot() = b ? std::move(b) : std::make_unique<RecordingAudio>();
}

AudioBackend& backend() {
    return *slot();
}
}  // namespace Audio

}  // namespace engine
