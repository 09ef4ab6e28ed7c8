package android.window;

/** Stand-in of Android's interface, enough for the shell's sources to compile on a desktop JDK. */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}
