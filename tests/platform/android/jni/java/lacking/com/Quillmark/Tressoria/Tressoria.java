package com.Quillmark.Tressoria;

import tressoria.test.CallLog;

/**
 * An app class that gets three bridge methods wrong: showExitDialogue is absent,
 * hideAddBanner is not static and isInterstialOpen answers an int.
 */
public class Tressoria {
    public static void showAddBanner() { CallLog.record("showAddBanner"); }
    public void hideAddBanner() { CallLog.record("hideAddBanner"); }
    public static void openURL(String url) { CallLog.record("openURL", url); }
    public static void requestNewInterstitial() { CallLog.record("requestNewInterstitial"); }
    public static void showAdmobInterstitial() { CallLog.record("showAdmobInterstitial"); }

    public static int isInterstialOpen() {
        CallLog.record("isInterstialOpen");
        return 1;
    }

    public static boolean isInterstialClosed() {
        CallLog.record("isInterstialClosed");
        return CallLog.interstitialClosed;
    }
}
