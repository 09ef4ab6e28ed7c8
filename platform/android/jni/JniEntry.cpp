// The Java host: the JVM loads this library, the shell's GL thread drives it.
// Supports the lifecycle, one frame per draw call, drawing through GLES2 on the
// shell's context, touches by pointer id and the back key, sound through the
// shell's TressoriaAudio (SoundPool and MediaPlayer), installed once the shell
// has said where the assets are, and the hosts' parental gate, drawn in the
// game, before the shell opens a store page.

#include "platform/android/jni/JniEntry.h"

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/android/jni/GatedJavaCall.h"
#include "platform/android/jni/JniAudio.h"
#include "platform/android/jni/JniJavaCall.h"
#include "platform/common/HostOverlay.h"

namespace {

// The parental gate's overlay, made with the first surface (on the GL thread),
// and again should the director have been reset since. Never destroyed: at exit
// the engine it belongs to may already be gone.
std::unique_ptr<hostui::HostOverlay>& overlay() {
    static auto& shared = *new std::unique_ptr<hostui::HostOverlay>();
    return shared;
}

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    const engine::Vec2 at(x, y);
    if (overlay() && overlay()->touch(phase, int(id), at)) return;
    engine::TouchDispatcher::instance().dispatch(phase, {{int(id), at}});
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

// Made on the GL thread the first time the shell's surface exists with a current
// context; without one (a JVM with no GL, as in tests) frames run undrawn.
engine::GLES2Renderer* rendererOnCurrentContext() {
    static std::unique_ptr<engine::GLES2Renderer> renderer;
    if (renderer) return renderer.get();
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return nullptr;
    auto gles = std::make_unique<engine::GLES2Renderer>();
    std::string error;
    if (!gles->initialize(&error)) {
        engine::log("renderer cannot start: %s", error.c_str());
        return nullptr;
    }
    gles->setContextQuery([]() -> const void* { return eglGetCurrentContext(); });
    renderer = std::move(gles);
    HostServices drawing;
    drawing.renderer = renderer.get();
    AppEntry::start(std::move(drawing));
    return renderer.get();
}

}  // namespace

extern "C" {

// The shell hands over its services in steps: the VM at load, the paths next, the
// renderer with the first surface. The shell's GLSurfaceView presents each frame
// itself, so there is no frame end here.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    HostServices services;
    services.bridge = std::make_unique<jnihost::GatedJavaCall>(
        std::make_shared<jnihost::JniJavaCall>(vm), [] { return overlay().get(); });
    AppEntry::start(std::move(services));
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeSetPaths(
    JNIEnv* env, jobject, jstring assetDir, jstring writableDir) {
    HostServices paths;
    paths.assetRoot = fromJava(env, assetDir);
    paths.writablePath = fromJava(env, writableDir);
    // The game's sound goes to the shell from here on.
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) paths.audio = std::make_unique<jnihost::JniAudio>(vm);
    AppEntry::start(std::move(paths));
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeInit(JNIEnv*, jobject,
                                                                                 jint width,
                                                                                 jint height) {
    rendererOnCurrentContext();
    if (!overlay() || engine::Director::instance().overlay() != overlay()->root())
        overlay() = std::make_unique<hostui::HostOverlay>();
    AppEntry::rendererInit(int(width), int(height));
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeRender(JNIEnv*,
                                                                                   jobject) {
    AppEntry::frame(float(engine::Director::instance().animationInterval()));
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
    if (overlay() && overlay()->backKey()) return;  // the gate's "no"
    engine::TouchDispatcher::instance().dispatchBackKey();
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnPause(JNIEnv*,
                                                                                    jobject) {
    // The context may be lost while paused: keep what the render targets hold.
    if (auto* gles = dynamic_cast<engine::GLES2Renderer*>(engine::Director::instance().renderer()))
        gles->preserveTargets();
    if (engine::Application* app = engine::Application::shared())
        app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnResume(JNIEnv*,
                                                                                     jobject) {
    if (engine::Application* app = engine::Application::shared())
        app->applicationWillEnterForeground();
}

}  // extern "C"
