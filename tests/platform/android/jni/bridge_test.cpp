// The game's Java bridge over a real JVM whose app class has every method.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/app/ScreenRegistry.h"
#include "Classes/services/JavaBridge.h"
#include "engine/bridge/JavaCall.h"
#include "engine/scene/Director.h"
#include "platform/android/jni/GatedJavaCall.h"
#include "platform/android/jni/JniEntry.h"
#include "platform/android/jni/JniJavaCall.h"
#include "tests/platform/android/jni/JavaTestVm.h"

using jnitest::takeCalls;
using jnitest::u16;
using Calls = std::vector<std::u16string>;

namespace {

// One bridge method: the name by which the double is told to throw, the call from the game's side,
// and the text Java records for it.
struct BridgeCase {
    const char* method;
    std::function<void()> call;
    const char16_t* arrives;
};

// Shared by the delivery test and the exception test. The names must match the Java methods letter
// for letter, "Interstial" included. The two queries are called for their arrival only; their
// answers are dropped here and tested separately.
const std::vector<BridgeCase>& everyMethod() {
    static const std::vector<BridgeCase> cases = {
        {"showAddBanner", [] { JavaBridge::showAddBanner(); }, u"showAddBanner"},
        {"hideAddBanner", [] { JavaBridge::hideAddBanner(); }, u"hideAddBanner"},
        {"showExitDialogue", [] { JavaBridge::showExitDialogue(); }, u"showExitDialogue"},
        {"openURL", [] { JavaBridge::openURL("https://example.com/a"); },
         u"openURL https://example.com/a"},
        {"requestNewInterstitial", [] { JavaBridge::requestNewInterstitial(); },
         u"requestNewInterstitial"},
        {"isInterstialOpen", [] { JavaBridge::isInterstialOpen(); }, u"isInterstialOpen"},
        {"showAdmobInterstitial", [] { JavaBridge::showAdmobInterstitial(); },
         u"showAdmobInterstitial"},
        {"isInterstialClosed", [] { JavaBridge::isInterstialClosed(); }, u"isInterstialClosed"},
    };
    return cases;
}

// The JVM facility itself: the load entry puts the parental gate in front of
// its openURL (entry_test.cpp), which these transport checks go past.
class JniBridgeTest : public jnitest::JniGameTest {
protected:
    // The order matters: the base set-up runs JNI_OnLoad, which installs the gated facility, and
    // this replaces it. The other way round, the gate would hold openURL back.
    void SetUp() override {
        JniGameTest::SetUp();
        engine::JavaCall::setFacility(std::make_unique<jnihost::JniJavaCall>(jnitest::vm()));
    }
};

TEST_F(JniBridgeTest, TheLoadEntryInstallsTheGatedJvmFacilityAndReportsVersion14) {
    // 65540 is 0x00010004: major version 1 in the upper 16 bits, minor version 4 in the lower, so
    // 1 * 65536 + 4. Running the load entry again also puts the gated facility back in place of
    // the one from SetUp, which the next check relies on.
    EXPECT_EQ(JNI_OnLoad(jnitest::vm(), nullptr), 65540);
    EXPECT_NE(dynamic_cast<jnihost::GatedJavaCall*>(engine::JavaCall::facility()), nullptr);
}

TEST_F(JniBridgeTest, EachMethodReachesJavaOncePerCall) {
    for (const BridgeCase& c : everyMethod()) {
        SCOPED_TRACE(c.method);
        c.call();
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
        // takeCalls empties the log, so each pass compares its own call alone, and a method that
        // arrived twice would fail here.
        EXPECT_EQ(takeCalls(), Calls{c.arrives});
    }
}

TEST_F(JniBridgeTest, OpenUrlHandsJavaTheTextVerbatim) {
    struct Case {
        std::string utf8;
        std::u16string arrives;
    };
    // Each text guards against a different loss. 👧 is four UTF-8 bytes and must arrive as the pair
    // D83D DC67; the shell and printf characters must not be interpreted; the nul case gives its
    // length, 3 + 1 + 6 = 10, as a plain literal would end at the nul. The empty text still has to
    // make a call.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.Quillmark.Tressoria",
         u"https://play.google.com/store/apps/details?id=com.Quillmark.Tressoria"},
        {u8"https://example.com/tresses/café-Zöpfe-日本",
         u"https://example.com/tresses/café-Zöpfe-日本"},
        // Beyond U+FFFF: a surrogate pair in Java, not two mangled halves.
        {u8"https://example.com/👧🎀", u"https://example.com/👧🎀"},
        {"https://x.test/?a=1&b=2;rm -rf ~ $(id) `id` | \"q\" 'q' <in >out \\ %s %n",
         u"https://x.test/?a=1&b=2;rm -rf ~ $(id) `id` | \"q\" 'q' <in >out \\ %s %n"},
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},
        {"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        JavaBridge::openURL(c.utf8);
        EXPECT_EQ(takeCalls(), Calls{u"openURL " + c.arrives});
    }
}

TEST_F(JniBridgeTest, IllFormedUtf8ArrivesAsJavaWouldReadIt) {
    const std::string cases[] = {
        "\xff",              // never a UTF-8 byte
        "a\x80z",            // a stray continuation byte
        "\xc0\xaf",          // an overlong '/'
        "\xe2\x82",          // a sequence cut short
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xe2\x28\xa1",      // a broken sequence followed by ASCII
    };
    for (const std::string& bytes : cases) {
        // PrintToString makes the raw bytes readable in a failure message.
        SCOPED_TRACE(testing::PrintToString(bytes));
        JavaBridge::openURL(bytes);
        // The expectation comes from Java's own decoder, so the test need not fix how many
        // replacement characters a broken sequence yields.
        EXPECT_EQ(takeCalls(), Calls{u"openURL " + jnitest::decodeUtf8InJava(bytes)});
    }
}

TEST_F(JniBridgeTest, TheQueriesAnswerWhatJavaSays) {
    // All four combinations are tried: with open true and closed false, for instance, a bridge
    // that mixed up the two queries would be caught.
    for (bool open : {false, true}) {
        for (bool closed : {false, true}) {
            jnitest::setAnswer("interstitialOpen", open);
            jnitest::setAnswer("interstitialClosed", closed);
            EXPECT_EQ(JavaBridge::isInterstialOpen(), open);
            EXPECT_EQ(JavaBridge::isInterstialClosed(), closed);
        }
    }
}

TEST_F(JniBridgeTest, AnExceptionThrownInJavaIsClearedAndTheNextCallWorks) {
    // Both answers are set to true, so that the false expected further down can come only from the
    // exception, not from a default.
    jnitest::setAnswer("interstitialOpen", true);
    jnitest::setAnswer("interstitialClosed", true);
    for (const BridgeCase& c : everyMethod()) {
        SCOPED_TRACE(c.method);
        jnitest::throwFrom(c.method);
        c.call();
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
        // The double records before it throws, so the call has arrived even though it failed.
        EXPECT_EQ(takeCalls(), Calls{c.arrives});
    }
    jnitest::throwFrom("isInterstialOpen");
    EXPECT_FALSE(JavaBridge::isInterstialOpen()) << "a query that threw has no answer";
    jnitest::throwFrom(nullptr);
    // With the throw switched off the same query answers again, so one failure must not disable
    // the method for good. Both attempts appear in the log below.
    EXPECT_TRUE(JavaBridge::isInterstialOpen());
    JavaBridge::showAddBanner();
    EXPECT_EQ(takeCalls(), (Calls{u"isInterstialOpen", u"isInterstialOpen", u"showAddBanner"}));
}

TEST_F(JniBridgeTest, AThreadTheJvmHasNotSeenIsAttachedForItsCalls) {
    jnitest::setAnswer("interstitialClosed", true);
    bool answer = false;
    // A fresh thread is unknown to the JVM, so the facility has to attach it before calling. The
    // test's own env() would abort here. The join comes before the answer and the log are read, so
    // neither needs a lock.
    std::thread([&] {
        JavaBridge::showAddBanner();
        answer = JavaBridge::isInterstialClosed();
    }).join();
    EXPECT_TRUE(answer);
    EXPECT_EQ(takeCalls(), (Calls{u"showAddBanner", u"isInterstialClosed"}));
}

TEST_F(JniBridgeTest, ALookupThatCannotSucceedYieldsNothingAndLeavesNothingPending) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    // The lookup fails at a different point each time: an unknown class, an empty class name, an
    // unknown method, wrong parameters, a wrong return type and a malformed signature.
    const Case cases[] = {
        {"com.Quillmark.Tressoria.Missing", "showAddBanner", "()V"},
        {"", "showAddBanner", "()V"},
        {JavaBridge::kClassPath, "noSuchMethod", "()V"},
        {JavaBridge::kClassPath, "openURL", "()V"},
        {JavaBridge::kClassPath, "isInterstialOpen", "()I"},
        {JavaBridge::kClassPath, "showAddBanner", "not a signature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + " " + c.method + " " + c.signature);
        EXPECT_EQ(engine::JavaCall::lookup(c.classPath, c.method, c.signature), nullptr);
        // A failed JNI lookup raises a Java error such as NoSuchMethodError. Left pending, it
        // would make most later JNI calls on this thread invalid.
        EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    }
    // The class path is taken dotted, as the game names it.
    EXPECT_NE(engine::JavaCall::lookup("java.lang.Thread", "yield", "()V"), nullptr);
    // A real call after all the failures shows that the bridge still works.
    JavaBridge::showAddBanner();
    EXPECT_EQ(takeCalls(), Calls{u"showAddBanner"});
}

TEST_F(JniBridgeTest, TheBackKeyAsksJavaForTheExitDialogueOncePerPress) {
    for (const std::string& screen : ScreenRegistry::names()) {
        SCOPED_TRACE(screen);
        // Each screen starts from a reset director, so a screen opened before it cannot answer the
        // key.
        engine::Director::instance().reset();
        runScene(ScreenRegistry::makeScene(screen));
        frames(1);
        // Drops the calls made while the screen opened, such as one for a banner.
        takeCalls();
        // The log count runs on across screens, so presses are measured against this start: after
        // the second press the difference has to be 2. On LoadingScene it stays 0.
        const int before = countLogged("You pressed back button");
        const bool hasBackKey = screen != "LoadingScene";
        for (int press = 1; press <= 3; ++press) {
            Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeBack(jnitest::env(), nullptr);
            frames(1);
            std::vector<std::u16string> calls;
            // Other calls a screen makes during the frame are ignored; what counts is one dialogue
            // request per press.
            for (const std::u16string& call : takeCalls())
                if (call == u"showExitDialogue") calls.push_back(call);
            EXPECT_EQ(calls.size(), hasBackKey ? 1u : 0u);
            EXPECT_EQ(countLogged("You pressed back button") - before, hasBackKey ? press : 0);
        }
    }
}

}  // namespace
