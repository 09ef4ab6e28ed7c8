/*
 * Turns the engine's sound calls into static Java calls, with one slot number indexing the method
 * table, the ids and the warning flags alike. Play calls first resolve the path to an existing
 * file. Each call then passes through ready, which yields an environment only if the slot's method
 * was found, and ends in finish, which clears what Java threw. A call that fails is dropped
 * without an error reaching the game.
 */
#include "platform/android/jni/JniAudio.h"

#include <cmath>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "platform/android/jni/JniString.h"

namespace jnihost {

const char* const kAudioClass = "com.Quillmark.Tressoria.TressoriaAudio";
// Rows are read by slot number, so moving one alone would pair a slot with another method's id and
// argument types.
const AudioMethod kAudioMethods[6] = {
    {"playEffect", "(Ljava/lang/String;)V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"setMusicVolume", "(F)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopAllEffects", "()V"},
};

JniAudio::~JniAudio() {
    if (!class_) return;
    if (JNIEnv* env = java_.currentEnv()) env->DeleteGlobalRef(class_);
}

JNIEnv* JniAudio::ready(Slot slot) {
    JNIEnv* env = java_.currentEnv();
    if (!env) return nullptr;
    if (!looked_) {
        // Set before the search, so a class that was not found is not searched for again on every
        // sound.
        looked_ = true;
        if (jclass local = env->FindClass(slashForm(kAudioClass).c_str())) {
            // FindClass gives a local reference that ends with the native call; the global one
            // keeps the class, and so the method ids, valid for later calls.
            class_ = static_cast<jclass>(env->NewGlobalRef(local));
            env->DeleteLocalRef(local);
            for (int i = 0; i < kSlots; ++i) {
                ids_[i] = env->GetStaticMethodID(class_, kAudioMethods[i].name,
                                                 kAudioMethods[i].signature);
                // A missing method leaves an exception pending, and the next id lookup must not
                // run with one.
                if (!ids_[i]) env->ExceptionClear();
            }
        } else {
            env->ExceptionClear();
        }
    }
    if (class_ && ids_[slot]) return env;
    if (!warned_[slot]) {
        warned_[slot] = true;
        engine::log("audio: the shell has no %s.%s%s; those sounds are skipped", kAudioClass,
                    kAudioMethods[slot].name, kAudioMethods[slot].signature);
    }
    return nullptr;
}

void JniAudio::finish(JNIEnv* env, Slot slot) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    // The flag is shared with ready, so a slot logs at most one line however often its method
    // throws.
    if (!warned_[slot]) {
        warned_[slot] = true;
        engine::log("audio: %s.%s failed in Java", kAudioClass, kAudioMethods[slot].name);
    }
}

std::string JniAudio::existing(const std::string& path, const char* what) {
    std::string full = engine::FileSystem::fullPath(path);
    if (engine::FileSystem::exists(full)) return full;
    // insert reports true only for a path not seen before, which limits the log to one line per
    // path.
    if (missing_.insert(path).second) engine::log("audio: cannot play %s %s", what, path.c_str());
    return {};
}

void JniAudio::callWithPath(Slot slot, const std::string& fullPath, bool loop) {
    JNIEnv* env = ready(slot);
    if (!env) return;
    jstring text = newJavaString(env, fullPath);
    if (!text) {
        env->ExceptionClear();
        return;
    }
    // The arguments must match the signature in the table: only the music method takes the
    // boolean, so loop is ignored for effects.
    if (slot == kMusic)
        env->CallStaticVoidMethod(class_, ids_[slot], text, jboolean(loop ? JNI_TRUE : JNI_FALSE));
    else
        env->CallStaticVoidMethod(class_, ids_[slot], text);
    finish(env, slot);
    env->DeleteLocalRef(text);
}

void JniAudio::playEffect(const std::string& path) {
    std::string full = existing(path, "effect");
    if (!full.empty()) callWithPath(kEffect, full, false);
}

void JniAudio::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = existing(path, "music");
    if (!full.empty()) callWithPath(kMusic, full, loop);
}

void JniAudio::setBackgroundMusicVolume(float volume) {
    // NaN and infinities stop here; finite values pass on unclamped.
    if (!std::isfinite(volume)) return;
    JNIEnv* env = ready(kVolume);
    if (!env) return;
    env->CallStaticVoidMethod(class_, ids_[kVolume], jfloat(volume));
    finish(env, kVolume);
}

void JniAudio::pauseBackgroundMusic() {
    if (JNIEnv* env = ready(kPause)) {
        env->CallStaticVoidMethod(class_, ids_[kPause]);
        finish(env, kPause);
    }
}

void JniAudio::resumeBackgroundMusic() {
    if (JNIEnv* env = ready(kResume)) {
        env->CallStaticVoidMethod(class_, ids_[kResume]);
        finish(env, kResume);
    }
}

void JniAudio::stopAllEffects() {
    if (JNIEnv* env = ready(kStopEffects)) {
        env->CallStaticVoidMethod(class_, ids_[kStopEffects]);
        finish(env, kStopEffects);
    }
}

}  // namespace jnihost
