#include "platform/android/jni/JniJavaCall.h"

#include <algorithm>

#include "platform/android/jni/JniString.h"

namespace jnihost {

namespace {

// Clears whatever the last JNI call left pending; true when there was something.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Valid for the thread that looked it up and only while the caller holds it.
class JniStaticMethod : public engine::JavaStaticMethod {
public:
    JniStaticMethod(JNIEnv* env, jclass cls, jmethodID id) : env_(env), class_(cls), id_(id) {}
    ~JniStaticMethod() override { env_->DeleteLocalRef(class_); }
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    void callVoid() override {
        env_->CallStaticVoidMethod(class_, id_);
        clearException(env_);
    }

    void callVoidWithString(const std::string& utf8) override {
        jstring text = newJavaString(env_, utf8);
        if (!text) {
            clearException(env_);
            return;
        }
        env_->CallStaticVoidMethod(class_, id_, text);
        clearException(env_);
        env_->DeleteLocalRef(text);
    }

    bool callBoolean() override {
        const jboolean answer = env_->CallStaticBooleanMethod(class_, id_);
        if (clearException(env_)) return false;
        return answer == JNI_TRUE;
    }

private:
    JNIEnv* env_;
    jclass class_;  // a local reference, ours to delete
    jmethodID id_;
};

// jni.h types AttachCurrentThread's out-parameter as void** on desktop JDKs and
// as JNIEnv** on Android; this converts to either.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// Detaches a thread this facility attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

}  // namespace

std::string slashForm(const std::string& classPath) {
    std::string s = classPath;
    std::replace(s.begin(), s.end(), '.', '/');
    return s;
}

JNIEnv* JniJavaCall::currentEnv() {
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("tressoria-native"), nullptr};
    if (vm_->AttachCurrentThread(EnvOut{&env}, &args) != JNI_OK) return nullptr;
    attachedThread.vm = vm_;
    return env;
}

std::unique_ptr<engine::JavaStaticMethod> JniJavaCall::lookup(const std::string& classPath,
                                                              const std::string& method,
                                                              const std::string& signature) {
    JNIEnv* env = currentEnv();
    if (!env) return nullptr;
    // NOTE: FindClass searches the class loader of the native method on the
    // stack; on Android the render thread is inside one of the app's natives, so
    // the app's classes are found there.
    jclass cls = env->FindClass(slashForm(classPath).c_str());
    if (!cls) {
        clearException(env);
        return nullptr;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        clearException(env);
        env->DeleteLocalRef(cls);
        return nullptr;
    }
    return std::make_unique<JniStaticMethod>(env, cls, id);
}

}  // namespace jnihost
