package com.Quillmark.Tressoria;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's GLES2 surface. Everything the game hears, touches included, is
 * queued to the GL thread, the one thread the game runs on.
 */
final class TressoriaSurfaceView extends GLSurfaceView {
    private final TressoriaRenderer renderer;

    TressoriaSurfaceView(Context context, TressoriaRenderer renderer) {
        super(context);
        this.renderer = renderer;
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 0, 0);
        // Keeps textures across pauses where the device allows it; when it does
        // not, the renderer's next surface restores them.
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        setRenderMode(RENDERMODE_CONTINUOUSLY);
        setFocusableInTouchMode(true);
    }

    void backPressed() {
        queueEvent(renderer::back);
    }

    /** The game stops before the GL thread does. */
    void pause() {
        queueEvent(renderer::pause);
        onPause();
    }

    void resume() {
        onResume();
        queueEvent(renderer::resume);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                send(TressoriaRenderer.TOUCH_BEGIN, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) send(TressoriaRenderer.TOUCH_MOVE, event, i);
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                send(TressoriaRenderer.TOUCH_END, event, event.getActionIndex());
                return true;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); ++i) send(TressoriaRenderer.TOUCH_CANCEL, event, i);
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    // The event object is recycled after this call: copy what the GL thread needs.
    private void send(int phase, MotionEvent event, int index) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        queueEvent(() -> renderer.touch(phase, id, x, y));
    }
}
