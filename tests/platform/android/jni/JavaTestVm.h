#pragma once
// A JVM inside the test process, with the test doubles of the app's Java class on
// its class path (TRESSORIA_TEST_CLASSPATH, compiled at build time). A process can
// create only one JVM, so each class path is a test program of its own.

#include <jni.h>

#include <string>
#include <vector>

#include "tests/support/GameTestEnv.h"

namespace jnitest {

// Created on first use, never destroyed.
JavaVM* vm();
// The calling thread's environment (the test's main thread is attached).
JNIEnv* env();

// The Java side's record of calls, oldest first, each as Java holds it
// ("openURL https://...") and then cleared.
std::vector<std::u16string> takeCalls();
// How the doubles' two queries answer: "interstitialOpen", "interstitialClosed".
void setAnswer(const char* field, bool value);
// Makes `method` throw after it has recorded its call; null for none.
void throwFrom(const char* method);
// Java's own decoding of `bytes` as UTF-8.
std::u16string decodeUtf8InJava(const std::string& bytes);

// How many times -Xcheck:jni has complained so far.
int jniWarnings();

std::u16string u16(const std::string& ascii);

// The game in-process with the JNI facility in place of the fake one.
class JniGameTest : public testenv::GameTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    int jniWarningsBefore_ = 0;
};

}  // namespace jnitest
