package android.content;

/** Stand-in of Android's interface, enough for the shell's sources to compile on a desktop JDK. */
public interface DialogInterface {
    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }
    void dismiss();
}
