package android.os;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 33;
    }
}
