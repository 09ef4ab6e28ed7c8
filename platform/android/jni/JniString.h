#pragma once
// Text crossing into Java. NewStringUTF expects the JVM's modified UTF-8, which
// encodes NUL and characters beyond U+FFFF differently from standard UTF-8 (and
// Android's CheckJNI aborts on the standard form), so strings are built from
// UTF-16 instead.

#include <jni.h>

#include <string>

namespace jnihost {

// Standard UTF-8 to UTF-16. Each ill-formed sequence (its maximal valid prefix)
// becomes one U+FFFD, Unicode's recommended practice; Java's decoder does the
// same except that it reads an encoded surrogate as one sequence.
std::u16string utf8ToUtf16(const std::string& utf8);

// A new local reference to a Java string holding `utf8`; null when the JVM is
// out of memory (an exception is then pending).
jstring newJavaString(JNIEnv* env, const std::string& utf8);

}  // namespace jnihost
