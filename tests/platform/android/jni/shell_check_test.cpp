// The real Android shell classes, compiled against stand-ins of Android's own:
// every static method the game's bridge and the library's sound call is there,
// with the signature they look it up by.

#include <gtest/gtest.h>

#include <string>

#include "Classes/services/JavaBridge.h"
#include "platform/android/jni/JniAudio.h"
#include "tests/platform/android/jni/JavaTestVm.h"

namespace {

// The shell method's signature as ShellCheck reads it, without running the
// class's static initialiser (which would load the library).
std::string describe(const std::string& dottedClass, const char* method) {
    JNIEnv* e = jnitest::env();
    e->PushLocalFrame(8);
    jclass check = e->FindClass("tressoria/test/ShellCheck");
    if (!check) {
        e->ExceptionClear();
        e->PopLocalFrame(nullptr);
        return "no checker";
    }
    jmethodID id = e->GetStaticMethodID(check, "describe",
                                        "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    auto answer = static_cast<jstring>(e->CallStaticObjectMethod(
        check, id, e->NewStringUTF(dottedClass.c_str()), e->NewStringUTF(method)));
    std::string out = "exception";
    if (!e->ExceptionCheck() && answer) {
        const char* chars = e->GetStringUTFChars(answer, nullptr);
        out = chars;
        e->ReleaseStringUTFChars(answer, chars);
    }
    e->ExceptionClear();
    e->PopLocalFrame(nullptr);
    return out;
}

TEST(AndroidShell, HasEveryBridgeMethodTheGameCallsWithItsSignature) {
    for (const JavaBridge::Method& m : JavaBridge::kMethods)
        EXPECT_EQ(describe(JavaBridge::kClassPath, m.name), m.signature) << m.name;
}

TEST(AndroidShell, HasEverySoundMethodTheLibraryCallsWithItsSignature) {
    for (const jnihost::AudioMethod& m : jnihost::kAudioMethods)
        EXPECT_EQ(describe(jnihost::kAudioClass, m.name), m.signature) << m.name;
}

TEST(AndroidShell, TheCheckTellsAMissingMethodFromAPresentOne) {
    struct Case {
        const char* cls;
        const char* method;
        const char* expected;
    };
    const Case cases[] = {
        {"com.Quillmark.Tressoria.Tressoria", "showExitDialogue", "()V"},
        {"com.Quillmark.Tressoria.Tressoria", "showExitDialog", ""},
        {"com.Quillmark.Tressoria.Tressoria", "onPause", ""},  // not static
        {"com.Quillmark.Tressoria.TressoriaRenderer", "showAddBanner", ""},
        {"com.Quillmark.Tressoria.NoSuchClass", "openURL", "no class"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.cls, c.method), c.expected) << c.method;
}

}  // namespace
