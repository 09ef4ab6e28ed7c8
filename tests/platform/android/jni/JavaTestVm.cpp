/*
 * Runs one JVM inside the test process and keeps a copy of what it prints, so a test can fail for
 * misuse of JNI as well as for a wrong result. The helpers reach the Java doubles through static
 * members of one class, CallLog: they fetch its recorded calls, set its answers and name a method
 * that is to throw. SetUp runs the load entry, resets that Java state and notes the warning count,
 * which TearDown compares again. An exception raised in the helpers' own lookups aborts the
 * process; one left behind by the code under test fails the test.
 */
#include "tests/platform/android/jni/JavaTestVm.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/android/jni/JniEntry.h"

#ifndef TRESSORIA_TEST_CLASSPATH
#error "TRESSORIA_TEST_CLASSPATH names the compiled test doubles"
#endif

namespace jnitest {

namespace {

// Everything the JVM prints, kept so that tests can fail on -Xcheck:jni warnings.
std::string& jvmOutput() {
    // Built on first use, so it is ready for text printed while the JVM is still being created.
    // Nothing trims it, so counts taken from it only grow.
    static std::string text;
    return text;
}

// The arguments are walked twice, once for the kept copy and once for the real stream, hence
// va_copy. vsnprintf returns the full length even when it cuts the text: a message of 5000
// characters is kept as its first 4095, while the stream gets it whole.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    char line[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    if (n > 0) jvmOutput().append(line, std::min(size_t(n), sizeof line - 1));
    return std::vfprintf(stream, format, args);
}

// A Java exception here is a fault of the test itself.
void check(JNIEnv* e) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    std::abort();
}

// The options hold bare pointers, so classPath has to live until JNI_CreateJavaVM returns. The
// environment it yields is dropped, as env() asks for it again.
JavaVM* createVm() {
    std::string classPath = std::string("-Djava.class.path=") + TRESSORIA_TEST_CLASSPATH;
    // Small and quiet: the machine is shared, and the JVM leaves the process's
    // signals alone apart from the ones it needs for itself (-Xrs).
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(sizeof(options) / sizeof(options[0]));
    args.options = options;
    // An option the JVM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "the JVM could not be created\n");
        std::abort();
    }
    return vm;
}

// Returns a local reference, which the caller frees through its local frame or DeleteLocalRef.
jclass callLog(JNIEnv* e) {
    jclass cls = e->FindClass("tressoria/test/CallLog");
    check(e);
    return cls;
}

// Copies UTF-16 units as they are, so surrogate pairs and embedded nuls survive. The length counts
// units, not characters.
std::u16string fromJava(JNIEnv* e, jstring s) {
    const jsize n = e->GetStringLength(s);
    std::u16string out(size_t(n), u'\0');
    e->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(out.data()));
    return out;
}

}  // namespace

JavaVM* vm() {
    static JavaVM* const instance = createVm();
    return instance;
}

// GetEnv does not attach a thread: called from one the JVM does not know, this aborts.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    if (vm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) std::abort();
    return e;
}

std::vector<std::u16string> takeCalls() {
    JNIEnv* e = env();
    e->PushLocalFrame(16);
    jclass cls = callLog(e);
    jmethodID take = e->GetStaticMethodID(cls, "take", "()[Ljava/lang/String;");
    check(e);
    auto calls = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, take));
    check(e);
    std::vector<std::u16string> out;
    for (jsize i = 0, n = e->GetArrayLength(calls); i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(calls, i));
        check(e);
        out.push_back(fromJava(e, s));
        // Freed on each turn, so a long log does not outgrow the frame of 16 references.
        e->DeleteLocalRef(s);
    }
    e->PopLocalFrame(nullptr);
    return out;
}

void setAnswer(const char* field, bool value) {
    JNIEnv* e = env();
    jclass cls = callLog(e);
    jfieldID id = e->GetStaticFieldID(cls, field, "Z");
    check(e);
    e->SetStaticBooleanField(cls, id, value ? JNI_TRUE : JNI_FALSE);
    e->DeleteLocalRef(cls);
}

void throwFrom(const char* method) {
    JNIEnv* e = env();
    e->PushLocalFrame(4);
    jclass cls = callLog(e);
    jstring name = method ? e->NewStringUTF(method) : nullptr;
    check(e);
    jfieldID id = e->GetStaticFieldID(cls, "throwFrom", "Ljava/lang/String;");
    check(e);
    e->SetStaticObjectField(cls, id, name);
    e->PopLocalFrame(nullptr);
}

// The bytes travel as a Java byte array, since NewStringUTF expects well-formed modified UTF-8 and
// could not carry broken input.
std::u16string decodeUtf8InJava(const std::string& bytes) {
    JNIEnv* e = env();
    e->PushLocalFrame(4);
    jclass cls = callLog(e);
    jbyteArray array = e->NewByteArray(jsize(bytes.size()));
    check(e);
    e->SetByteArrayRegion(array, 0, jsize(bytes.size()),
                          reinterpret_cast<const jbyte*>(bytes.data()));
    check(e);
    jmethodID decode = e->GetStaticMethodID(cls, "decodeUtf8", "([B)Ljava/lang/String;");
    check(e);
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(cls, decode, array));
    check(e);
    std::u16string out = fromJava(e, s);
    e->PopLocalFrame(nullptr);
    return out;
}

int jniWarnings() {
    int count = 0;
    const std::string& text = jvmOutput();
    for (size_t at = text.find("WARNING in native method"); at != std::string::npos;
         at = text.find("WARNING in native method", at + 1))
        ++count;
    return count;
}

// Widens byte by byte, which is right for ASCII alone: a two-byte é would become two units.
std::u16string u16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

void JniGameTest::SetUp() {
    GameTestEnv::SetUp();  // installs a fake facility; the load entry replaces it
    ASSERT_EQ(JNI_OnLoad(vm(), nullptr), JNI_VERSION_1_4);
    JNIEnv* e = env();
    jclass cls = callLog(e);
    jmethodID reset = e->GetStaticMethodID(cls, "reset", "()V");
    check(e);
    e->CallStaticVoidMethod(cls, reset);
    check(e);
    e->DeleteLocalRef(cls);
    // Taken last, so warnings from the set-up itself do not count against the test.
    jniWarningsBefore_ = jniWarnings();
}

void JniGameTest::TearDown() {
    EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
    // The JVM outlives the test, so a pending exception would otherwise carry over into the next
    // one.
    env()->ExceptionClear();
    EXPECT_EQ(jniWarnings(), jniWarningsBefore_)
        << "-Xcheck:jni found misuse of the native interface";
    GameTestEnv::TearDown();
}

}  // namespace jnitest
