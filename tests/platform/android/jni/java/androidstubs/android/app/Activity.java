package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    protected void onDestroy() {}
    public void onBackPressed() {}
    public void setContentView(View view) {}
    public Window getWindow() { return new Window(); }
    public final void runOnUiThread(Runnable action) { action.run(); }
    public boolean isFinishing() { return false; }
    public void finish() {}
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return new OnBackInvokedDispatcher(); }
}
