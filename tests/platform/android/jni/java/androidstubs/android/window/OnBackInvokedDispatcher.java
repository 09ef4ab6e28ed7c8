package android.window;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class OnBackInvokedDispatcher {
    public static final int PRIORITY_DEFAULT = 0;
    public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {}
}
