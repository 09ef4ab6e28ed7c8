package android.view;

import android.content.Context;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class View {
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x4;
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x2;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;
    public View(Context context) {}
    public void setSystemUiVisibility(int flags) {}
    public void setFocusableInTouchMode(boolean focusable) {}
    public boolean onTouchEvent(MotionEvent event) { return false; }
}
