#pragma once
// The engine's sound on the Java host: each call goes to a static method of the
// shell's class com.Quillmark.Tressoria.TressoriaAudio (SoundPool effects, a
// MediaPlayer tune), with the sound's full path. The class and its methods are
// looked up once, on the first call; a method the shell lacks is logged once and
// its calls skipped. A sound file that is missing is logged once by name and
// never handed to Java.

#include <jni.h>

#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "platform/android/jni/JniJavaCall.h"

namespace jnihost {

struct AudioMethod {
    const char* name;
    const char* signature;
};
extern const char* const kAudioClass;  // "com.Quillmark.Tressoria.TressoriaAudio"
// In the order of AudioSlot.
extern const AudioMethod kAudioMethods[6];

class JniAudio : public engine::AudioBackend {
public:
    explicit JniAudio(JavaVM* vm) : java_(vm) {}
    ~JniAudio() override;
    JniAudio(const JniAudio&) = delete;
    JniAudio& operator=(const JniAudio&) = delete;

    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopAllEffects() override;

private:
    enum Slot { kEffect, kMusic, kVolume, kPause, kResume, kStopEffects, kSlots };
    // The calling thread's environment with the class found; null when the
    // method cannot be called.
    JNIEnv* ready(Slot slot);
    // A path the game names, as a file the Java side can open; empty (logged
    // once) when there is no such file.
    std::string existing(const std::string& path, const char* what);
    void callWithPath(Slot slot, const std::string& fullPath, bool loop);
    void finish(JNIEnv* env, Slot slot);

    JniJavaCall java_;
    bool looked_ = false;
    jclass class_ = nullptr;  // a global reference
    jmethodID ids_[kSlots] = {};
    bool warned_[kSlots] = {};
    std::set<std::string> missing_;
};

}  // namespace jnihost
