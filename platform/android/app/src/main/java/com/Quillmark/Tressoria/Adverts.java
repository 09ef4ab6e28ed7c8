package com.Quillmark.Tressoria;

import android.util.Log;

/**
 * Where an advert service plugs in. Without one no advert ever loads: the banner
 * calls only log, the interstitial is never open and never reported closed, so the
 * loading screen runs its own countdown. The UI-side methods run on the UI
 * thread; the two queries are read from the GL thread.
 */
final class Adverts {
    private static final String TAG = "Tressoria.Adverts";

    private static volatile boolean interstitialOpen;
    private static volatile boolean interstitialClosed;

    private Adverts() {}

    static void showBanner() {
        Log.d(TAG, "banner shown");
    }

    static void hideBanner() {
        Log.d(TAG, "banner hidden");
    }

    static void requestInterstitial() {
        interstitialOpen = false;
        interstitialClosed = false;
        Log.d(TAG, "interstitial requested");
    }

    static void showInterstitial() {
        // An advert service shows a loaded advert here and sets interstitialOpen,
        // then interstitialClosed (and clears interstitialOpen) when it is dismissed.
    }

    static boolean isInterstitialOpen() {
        return interstitialOpen;
    }

    static boolean isInterstitialClosed() {
        return interstitialClosed;
    }
}
