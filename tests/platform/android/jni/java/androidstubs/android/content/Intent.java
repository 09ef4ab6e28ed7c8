package android.content;

import android.net.Uri;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public Intent(String action, Uri uri) {}
}
