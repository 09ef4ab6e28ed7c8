// The Java host: the JVM loads this library, the shell's GL thread drives it.
// Supports the lifecycle, one frame per draw call, touches by pointer id and the
// back key. Leaves out, for now, the GLES2 renderer and audio backends, which the
// Android host installs once they exist (without them frames run undrawn and
// silent).

#include "jni/JniEntry.h"

#include <memory>
#include <string>

#include "Classes/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/bridge/JavaCall.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "jni/JniJavaCall.h"

namespace {

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    engine::TouchDispatcher::instance().dispatch(phase, {{int(id), engine::Vec2(x, y)}});
}

// Paths come from the app's own directories: no NUL and nothing beyond U+FFFF, so
// the JVM's modified UTF-8 is plain UTF-8 here.
std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaCall::setFacility(std::make_unique<jnihost::JniJavaCall>(vm));
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeSetPaths(
    JNIEnv* env, jobject, jstring assetDir, jstring writableDir) {
    engine::FileSystem::setAssetRoot(fromJava(env, assetDir));
    engine::FileSystem::setWritablePath(fromJava(env, writableDir));
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeInit(JNIEnv*, jobject,
                                                                                 jint width,
                                                                                 jint height) {
    AppEntry::rendererInit(int(width), int(height));
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeRender(JNIEnv*,
                                                                                   jobject) {
    engine::Director& director = engine::Director::instance();
    director.mainLoop(float(director.animationInterval()));
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesBegin(
    JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesMove(
    JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    touch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesEnd(
    JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    touch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesCancel(
    JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
    touch(engine::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeBack(JNIEnv*, jobject) {
    engine::TouchDispatcher::instance().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnPause(JNIEnv*,
                                                                                    jobject) {
    if (engine::Application* app = engine::Application::shared())
        app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnResume(JNIEnv*,
                                                                                     jobject) {
    if (engine::Application* app = engine::Application::shared())
        app->applicationWillEnterForeground();
}

}  // extern "C"
