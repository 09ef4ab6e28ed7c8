package android.opengl;

import android.content.Context;
import android.view.View;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class GLSurfaceView extends View {
    public static final int RENDERMODE_CONTINUOUSLY = 1;
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }
    public GLSurfaceView(Context context) { super(context); }
    public void setEGLContextClientVersion(int version) {}
    public void setEGLConfigChooser(int r, int g, int b, int a, int depth, int stencil) {}
    public void setPreserveEGLContextOnPause(boolean preserve) {}
    public void setRenderer(Renderer renderer) {}
    public void setRenderMode(int mode) {}
    public void queueEvent(Runnable r) { r.run(); }
    public void onPause() {}
    public void onResume() {}
}
