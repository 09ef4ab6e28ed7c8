// The game's Java bridge over a real JVM whose app class gets three methods wrong
// (see java/lacking) and that has no sound class: those calls are skipped, the
// rest go on working.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/screens/MainScene.h"
#include "Classes/services/JavaBridge.h"
#include "platform/android/jni/JniAudio.h"
#include "platform/android/jni/JniEntry.h"
#include "tests/platform/android/jni/JavaTestVm.h"

using jnitest::takeCalls;
using Calls = std::vector<std::u16string>;

namespace {

// Calls the game's bridge and the library's sound player where the Java side lacks what they look
// up, and checks that nothing breaks. The calls which reached Java are read with takeCalls(),
// which also empties the list, so each check sees just what happened since the last one. A bad
// lookup must leave no pending exception, because JNI allows hardly any further calls while one is
// set.
class JniMissingTest : public jnitest::JniGameTest {};

TEST_F(JniMissingTest, AMethodThatCannotBeFoundIsSkippedAndTheNextCallStillWorks) {
    struct Case {
        const char* why;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"absent", [] { JavaBridge::showExitDialogue(); }},
        {"not static", [] { JavaBridge::hideAddBanner(); }},
        {"answers an int", [] { EXPECT_FALSE(JavaBridge::isInterstialOpen()); }},
    };
    // Each bad call is followed by a good one on the same thread, so harm left behind by a failed
    // lookup shows up in the case that caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.call();
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
        EXPECT_EQ(takeCalls(), Calls{});
        JavaBridge::showAddBanner();
        EXPECT_EQ(takeCalls(), Calls{u"showAddBanner"});
    }
}

TEST_F(JniMissingTest, TheLoadingScreenCanTellWhichQueriesExist) {
    // A query is looked up by name and JNI signature together; "()Z" takes nothing and answers a
    // boolean.
    EXPECT_FALSE(JavaBridge::isAvailable("isInterstialOpen", "()Z"));
    EXPECT_TRUE(JavaBridge::isAvailable("isInterstialClosed", "()Z"));
    jnitest::setAnswer("interstitialClosed", true);
    EXPECT_TRUE(JavaBridge::isInterstialClosed());
}

TEST_F(JniMissingTest, TheBackKeyWithoutTheExitDialogueStillLogsOncePerPress) {
    runScene(MainScene::scene());
    frames(1);
    // Empties the list of calls made while the scene started, so that the final check covers the
    // presses alone.
    takeCalls();
    for (int press = 1; press <= 3; ++press) {
        Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeBack(jnitest::env(), nullptr);
        frames(1);
        // The log count runs on over the whole test, so press 3 expects 3 lines in total.
        EXPECT_EQ(countLogged("You pressed back button"), press);
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    }
    EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(JniMissingTest, AShellWithoutItsSoundClassPlaysNothingAndSaysSoOncePerMethod) {
    jnihost::JniAudio audio(jnitest::vm());
    // Two rounds call each method twice, yet the counts below expect 1.
    for (int i = 0; i < 2; ++i) {
        audio.playEffect("btnclick.wav");
        audio.playBackgroundMusic("music/tressoria theme.mp3", true);
        audio.pauseBackgroundMusic();
    }
    EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(countLogged("audio: the shell has no com.Quillmark.Tressoria.TressoriaAudio."
                          "playEffect(Ljava/lang/String;)V; those sounds are skipped"),
              1);
    EXPECT_EQ(countLogged("audio: the shell has no com.Quillmark.Tressoria.TressoriaAudio."
                          "pauseMusic()V; those sounds are skipped"),
              1);
}

}  // namespace
