package tressoria.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** What the test doubles of the app's Java class were asked, and how they answer. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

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

    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static synchronized void reset() {
        calls.clear();
        interstitialOpen = false;
        interstitialClosed = false;
        throwFrom = null;
    }

    /** Java's own reading of UTF-8 bytes, the reference for ill-formed input. */
    public static String decodeUtf8(byte[] bytes) {
        return new String(bytes, StandardCharsets.UTF_8);
    }
}
