package com.Quillmark.Tressoria;

import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the game on the GL thread through the library's natives. The first
 * surface starts the game; a surface made again after the context was lost only
 * restores the game's graphics. All methods run on the GL thread.
 */
final class TressoriaRenderer implements GLSurfaceView.Renderer {
    static final int TOUCH_BEGIN = 0;
    static final int TOUCH_MOVE = 1;
    static final int TOUCH_END = 2;
    static final int TOUCH_CANCEL = 3;

    // The game asks for 60 frames a second; faster displays are held to it.
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private final AssetManager assets;
    private final String assetDir;
    private final String writableDir;
    private boolean pathsSet;
    private boolean surfaceNew;
    private int width;
    private int height;
    private long lastFrame;

    TressoriaRenderer(AssetManager assets, String assetDir, String writableDir) {
        this.assets = assets;
        this.assetDir = assetDir;
        this.writableDir = writableDir;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (!pathsSet) {
            AssetUnpacker.unpack(assets, assetDir);
            nativeSetPaths(assetDir, writableDir);
            pathsSet = true;
        }
        // The size comes with onSurfaceChanged, which always follows.
        surfaceNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int w, int h) {
        if (!surfaceNew && w == width && h == height) return;
        surfaceNew = false;
        width = w;
        height = h;
        nativeInit(w, h);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        final long now = System.nanoTime();
        final long wait = FRAME_NANOS - (now - lastFrame);
        if (lastFrame != 0 && wait > 0) {
            try {
                Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
        lastFrame = System.nanoTime();
        nativeRender();
    }

    void touch(int phase, int id, float x, float y) {
        switch (phase) {
            case TOUCH_BEGIN: nativeTouchesBegin(id, x, y); break;
            case TOUCH_MOVE: nativeTouchesMove(id, x, y); break;
            case TOUCH_END: nativeTouchesEnd(id, x, y); break;
            default: nativeTouchesCancel(id, x, y); break;
        }
    }

    void back() {
        nativeBack();
    }

    void pause() {
        nativeOnPause();
    }

    void resume() {
        nativeOnResume();
        lastFrame = 0;
    }

    // In libtressoria_jni (platform/android/jni/JniEntry.h).
    private native void nativeSetPaths(String assetDir, String writableDir);
    private native void nativeInit(int width, int height);
    private native void nativeRender();
    private native void nativeTouchesBegin(int id, float x, float y);
    private native void nativeTouchesMove(int id, float x, float y);
    private native void nativeTouchesEnd(int id, float x, float y);
    private native void nativeTouchesCancel(int id, float x, float y);
    private native void nativeBack();
    private native void nativeOnPause();
    private native void nativeOnResume();
}
