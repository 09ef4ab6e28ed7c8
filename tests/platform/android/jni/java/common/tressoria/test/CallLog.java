package tressoria.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** What the test doubles of the app's Java class were asked, and how they answer. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> sounds = new ArrayList<>();

    public static boolean interstitialOpen;
    public static boolean interstitialClosed;
    /** A method name: that method throws after recording its call. */
    public static String throwFrom;

    private CallLog() {}

    public static synchronized void record(String method, String... args) {
        StringBuilder line = new StringBuilder(method);
        for (String a : args) line.append(' ').append(a);
        calls.add(line.toString());
        if (method.equals(throwFrom)) throw new IllegalStateException("thrown by the test double");
    }

    /** What the stand-ins of Android's sound classes were asked, apart from the bridge. */
    public static synchronized void sound(String line) {
        sounds.add(line);
    }

    public static synchronized String[] takeSounds() {
        String[] out = sounds.toArray(new String[0]);
        sounds.clear();
        return out;
    }

    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized void reset() {
        calls.clear();
        sounds.clear();
        interstitialOpen = false;
        interstitialClosed = false;
        throwFrom = null;
    }

    /** Java's own reading of UTF-8 bytes, the reference for ill-formed input. */
    public static String decodeUtf8(byte[] bytes) {
        return new String(bytes, StandardCharsets.UTF_8);
    }
}
