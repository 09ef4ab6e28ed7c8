package android.app;

import android.content.Context;
import android.content.DialogInterface;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class AlertDialog implements DialogInterface {
    public static class Builder {
        public Builder(Context context) {}
        public Builder setMessage(CharSequence message) { return this; }
        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener l) { return this; }
        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener l) { return this; }
        public AlertDialog create() { return new AlertDialog(); }
    }
    public void show() {}
    public boolean isShowing() { return false; }
    @Override public void dismiss() {}
}
