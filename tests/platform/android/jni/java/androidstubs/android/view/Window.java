package android.view;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Window {
    public View getDecorView() { return new View(null); }
}
