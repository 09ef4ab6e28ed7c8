// The game's sound on the Java host, over a real JVM whose shell sound class
// records each call (see java/full): what reaches Java, and what never does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/android/jni/JniAudio.h"
#include "platform/android/jni/JniEntry.h"
#include "tests/platform/android/jni/JavaTestVm.h"

using jnitest::takeCalls;
using jnitest::u16;
using Calls = std::vector<std::u16string>;

namespace {

class JniAudioTest : public jnitest::JniGameTest {
protected:
    // Resolves the name through the engine's own file lookup, so the expected text follows
    // wherever the asset root lies. The result goes through u16, so the path has to be ASCII.
    std::u16string full(const std::string& path) { return u16(engine::FileSystem::fullPath(path)); }
};

TEST_F(JniAudioTest, EachCallReachesTheShellWithTheSoundsFullPath) {
    jnihost::JniAudio audio(jnitest::vm());
    audio.playEffect("btnclick.wav");
    audio.playBackgroundMusic("music/tressoria theme.mp3", true);
    audio.playBackgroundMusic("hairbrush.mp3", false);
    // The log is expected to read 0.8, the shortest text for this float. Widened to a double on
    // its way, the same value would print as 0.800000011920929.
    audio.setBackgroundMusicVolume(0.8f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopAllEffects();
    EXPECT_EQ(takeCalls(),
              (Calls{u"playEffect " + full("btnclick.wav"),
                     u"playMusic " + full("music/tressoria theme.mp3") + u" true",
                     u"playMusic " + full("hairbrush.mp3") + u" false", u"setMusicVolume 0.8",
                     u"pauseMusic", u"resumeMusic", u"stopAllEffects"}));
}

TEST_F(JniAudioTest, AMissingSoundIsLoggedOnceByNameAndNeverReachesJava) {
    jnihost::JniAudio audio(jnitest::vm());
    // Three rounds ask for the same two missing sounds, yet one log line for each is expected
    // below: a repeat has to stay silent.
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("no such/click.wav");
        audio.playBackgroundMusic("no such/tune.mp3", true);
    }
    // A volume that is not a number must be dropped before Java, so the log stays empty after this
    // call too.
    audio.setBackgroundMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(countLogged("audio: cannot play effect no such/click.wav"), 1);
    EXPECT_EQ(countLogged("audio: cannot play music no such/tune.mp3"), 1);
    // The same audio object still has to play a sound that exists after the failed ones.
    audio.playEffect("btnclick.wav");
    EXPECT_EQ(takeCalls(), Calls{u"playEffect " + full("btnclick.wav")});
}

TEST_F(JniAudioTest, AJavaExceptionIsClearedAndTheNextCallWorks) {
    jnihost::JniAudio audio(jnitest::vm());
    // The double records a call before it throws, so the failed playEffect is still in the log:
    // three entries are expected, two of them playEffect.
    jnitest::throwFrom("playEffect");
    audio.playEffect("btnclick.wav");
    EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    // Still armed for playEffect, the double lets other methods through, so this call shows that
    // the first exception does not block the next call.
    audio.pauseBackgroundMusic();
    jnitest::throwFrom(nullptr);
    audio.playEffect("btnclick.wav");
    EXPECT_EQ(takeCalls(), (Calls{u"playEffect " + full("btnclick.wav"), u"pauseMusic",
                                  u"playEffect " + full("btnclick.wav")}));
    EXPECT_EQ(
        countLogged("audio: com.Quillmark.Tressoria.TressoriaAudio.playEffect failed in Java"), 1);
}

TEST_F(JniAudioTest, TheShellsPathsBringSoundAndTheLifecyclePausesTheTune) {
    // As a new process: the shell says where the assets are, then starts the game.
    engine::Renderer* r = engine::Director::instance().renderer();
    // The renderer is fetched before the reset and handed back after it, so that the new start has
    // one to draw with.
    engine::Director::instance().reset();
    engine::Director::instance().setRenderer(r);
    // Without the old application object, nativeInit has to build the game from the start.
    engine::Application::destroyShared();
    JNIEnv* e = jnitest::env();
    // The root already in use is passed back in, so the sounds still resolve to the same files as
    // in full().
    const std::string root = engine::FileSystem::assetRoot();
    jstring assets = e->NewStringUTF(root.c_str());
    jstring writable = e->NewStringUTF(writableDir().c_str());
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeSetPaths(e, nullptr, assets, writable);
    e->DeleteLocalRef(assets);
    e->DeleteLocalRef(writable);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeInit(e, nullptr, 720, 1280);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeRender(e, nullptr);
    Calls calls = takeCalls();
    // Banner calls are sifted out by their prefix, as this test is about the order of the sound
    // calls alone.
    Calls sound;
    for (const auto& c : calls)
        if (c.rfind(u"showAddBanner", 0) != 0) sound.push_back(c);
    EXPECT_EQ(sound, (Calls{u"stopAllEffects",
                            u"playMusic " + full("music/tressoria theme.mp3") + u" true",
                            u"setMusicVolume 0.8"}));
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnPause(e, nullptr);
    Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnResume(e, nullptr);
    EXPECT_EQ(takeCalls(), (Calls{u"pauseMusic", u"resumeMusic"}));
}

}  // namespace
