#pragma once
// What the Java shell calls. The library-load entry hands the VM to the engine's
// Java call facility; the rest are the natives of the shell's renderer class,
// com.Quillmark.Tressoria.TressoriaRenderer, all called on its GL thread:
//
//   void nativeSetPaths(String assetDir, String writableDir)   before the first nativeInit
//   void nativeInit(int width, int height)    the surface was created or re-created (pixels)
//   void nativeRender()                       one frame
//   void nativeTouchesBegin(int id, float x, float y)   view pixels, origin top left
//   void nativeTouchesMove(int id, float x, float y)
//   void nativeTouchesEnd(int id, float x, float y)
//   void nativeTouchesCancel(int id, float x, float y)
//   void nativeBack()                         the back key
//   void nativeOnPause(), nativeOnResume()    the activity left or re-entered the foreground

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeSetPaths(
    JNIEnv* env, jobject self, jstring assetDir, jstring writableDir);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeInit(JNIEnv* env,
                                                                                 jobject self,
                                                                                 jint width,
                                                                                 jint height);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeRender(JNIEnv* env,
                                                                                   jobject self);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesBegin(
    JNIEnv* env, jobject self, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesMove(
    JNIEnv* env, jobject self, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesEnd(
    JNIEnv* env, jobject self, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeTouchesCancel(
    JNIEnv* env, jobject self, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeBack(JNIEnv* env,
                                                                                 jobject self);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnPause(JNIEnv* env,
                                                                                    jobject self);
JNIEXPORT void JNICALL Java_com_Quillmark_Tressoria_TressoriaRenderer_nativeOnResume(JNIEnv* env,
                                                                                     jobject self);

}  // extern "C"
