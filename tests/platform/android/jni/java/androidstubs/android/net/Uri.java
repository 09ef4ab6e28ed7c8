package android.net;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Uri {
    private final String scheme;
    private Uri(String scheme) { this.scheme = scheme; }
    public static Uri parse(String text) {
        int colon = text.indexOf(':');
        return new Uri(colon > 0 ? text.substring(0, colon) : null);
    }
    public String getScheme() { return scheme; }
}
