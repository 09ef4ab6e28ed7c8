#pragma once
// The sound the game asks for: one-shot effects and one looping background tune.
// A host installs its backend; the default records calls and plays nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Paths are relative to the asset root.
    virtual void playEffect(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopAllEffects() = 0;
};

// Keeps every call as a line ("effect btnclick.wav", "music PATH loop",
// "music-volume 0.8", "music-pause", "music-resume", "stop-effects").
class RecordingAudio : public AudioBackend {
public:
    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopAllEffects() override;

    // Every recorded call is also handed here, when set (the headless host prints them).
    std::function<void(const std::string&)> onCall;
    // Off: calls go to onCall only. A host that plays for hours and prints every
    // call would otherwise keep a line for each sound it was ever asked for.
    bool keep = true;
    std::vector<std::string> calls;

private:
    void record(std::string line);
};

namespace Audio {
// Installs a backend (the engine keeps it); null restores the recording default.
void setBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& backend();

inline void playEffect(const std::string& path) {
    backend().playEffect(path);
}
inline void playBackgroundMusic(const std::string& path, bool loop) {
    backend().playBackgroundMusic(path, loop);
}
inline void setBackgroundMusicVolume(float v) {
    backend().setBackgroundMusicVolume(v);
}
inline void pauseBackgroundMusic() {
    backend().pauseBackgroundMusic();
}
inline void resumeBackgroundMusic() {
    backend().resumeBackgroundMusic();
}
inline void stopAllEffects() {
    backend().stopAllEffects();
}
}  // namespace Audio

}  // namespace engine
