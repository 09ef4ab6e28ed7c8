package com.Quillmark.Tressoria;

import tressoria.test.CallLog;

/** The app's Java class as the game sees it, with every bridge method. */
public class Tressoria {
    public static void showAddBanner() { CallLog.record("showAddBanner"); }
    public static void hideAddBanner() { CallLog.record("hideAddBanner"); }
    public static void showExitDialogue() { CallLog.record("showExitDialogue"); }
    public static void openURL(String url) { CallLog.record("openURL", url); }
    public static void requestNewInterstitial() { CallLog.record("requestNewInterstitial"); }
    public static void showAdmobInterstitial() { CallLog.record("showAdmobInterstitial"); }

    public static boolean isInterstialOpen() {
        CallLog.record("isInterstialOpen");
        return CallLog.interstitialOpen;
    }

    public static boolean isInterstialClosed() {
        CallLog.record("isInterstialClosed");
        return CallLog.interstitialClosed;
    }
}
