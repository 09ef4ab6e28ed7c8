#pragma once
// The engine's Java call facility over the JVM's native interface. Every lookup
// starts from scratch on the calling thread: its environment, the class, the
// method id. A failed lookup leaves no Java exception pending, and neither does a
// call whose Java side threw.

#include <jni.h>

#include <memory>
#include <string>

#include "engine/bridge/JavaCall.h"

namespace jnihost {

class JniJavaCall : public engine::JavaCallFacility {
public:
    explicit JniJavaCall(JavaVM* vm) : vm_(vm) {}

    // `classPath` in dotted form ("com.Quillmark.Tressoria.Tressoria").
    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) override;

    // The calling thread's environment, attaching the thread when it is not yet
    // a Java thread (it is detached again when it ends); null when that fails.
    JNIEnv* currentEnv();

private:
    JavaVM* vm_;
};

// "com.a.B" -> "com/a/B", the form FindClass takes.
std::string slashForm(const std::string& classPath);

}  // namespace jnihost
