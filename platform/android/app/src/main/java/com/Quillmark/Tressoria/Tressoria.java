package com.Quillmark.Tressoria;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.View;
import android.window.OnBackInvokedDispatcher;

import java.lang.ref.WeakReference;
import java.util.Locale;

/**
 * The app's one activity: hosts the game's surface and answers the game's eight
 * bridge calls. The game calls the static methods on its GL thread; anything that
 * touches the UI is posted to the UI thread.
 */
public class Tressoria extends Activity {
    private static final String TAG = "Tressoria";

    static {
        System.loadLibrary("tressoria_jni");
    }

    // The running activity, for the static bridge methods; null between activities.
    private static volatile WeakReference<Tressoria> current = new WeakReference<>(null);

    private TressoriaSurfaceView surface;
    private AlertDialog exitDialogue;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = new WeakReference<>(this);
        surface = new TressoriaSurfaceView(this, new TressoriaRenderer(getAssets(),
                getNoBackupFilesDir().getAbsolutePath() + "/assets", getFilesDir().getAbsolutePath()));
        setContentView(surface);
        hideSystemBars();
        if (Build.VERSION.SDK_INT >= 33) {
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                    OnBackInvokedDispatcher.PRIORITY_DEFAULT, surface::backPressed);
        }
    }

    @SuppressWarnings("deprecation")
    @Override
    public void onBackPressed() {
        // Leaving is up to the exit dialogue the game asks for.
        surface.backPressed();
    }

    @Override
    protected void onPause() {
        super.onPause();
        // The tune stops at once; the game's own pause follows on the GL thread.
        TressoriaAudio.onActivityPause();
        surface.pause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.resume();
        TressoriaAudio.onActivityResume();
        hideSystemBars();
    }

    @Override
    protected void onDestroy() {
        if (exitDialogue != null) exitDialogue.dismiss();
        TressoriaAudio.release();
        if (current.get() == this) current = new WeakReference<>(null);
        super.onDestroy();
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }

    private static void onUiThread(Runnable action) {
        Tressoria activity = current.get();
        if (activity != null) activity.runOnUiThread(action);
    }

    // --- the game's bridge: static, called on the GL thread ---------------------

    public static void showAddBanner() {
        onUiThread(Adverts::showBanner);
    }

    public static void hideAddBanner() {
        onUiThread(Adverts::hideBanner);
    }

    public static void showExitDialogue() {
        onUiThread(() -> {
            Tressoria activity = current.get();
            if (activity == null || activity.isFinishing()) return;
            // One dialogue at a time, however often back is pressed.
            if (activity.exitDialogue != null && activity.exitDialogue.isShowing()) return;
            activity.exitDialogue = new AlertDialog.Builder(activity)
                    .setMessage("leave the game?")
                    .setPositiveButton("Yes", (dialog, which) -> activity.finish())
                    .setNegativeButton("No", (dialog, which) -> dialog.dismiss())
                    .create();
            activity.exitDialogue.show();
        });
    }

    /** Opens web pages only; any other scheme is refused. */
    public static void openURL(String url) {
        final Uri uri = Uri.parse(url == null ? "" : url);
        final String scheme = uri.getScheme() == null ? "" : uri.getScheme().toLowerCase(Locale.ROOT);
        if (!scheme.equals("http") && !scheme.equals("https")) {
            Log.w(TAG, "openURL refused a non-web address");
            return;
        }
        onUiThread(() -> {
            Tressoria activity = current.get();
            if (activity == null) return;
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, uri));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "no app opens web pages");
            }
        });
    }

    public static void requestNewInterstitial() {
        onUiThread(Adverts::requestInterstitial);
    }

    public static boolean isInterstialOpen() {
        return Adverts.isInterstitialOpen();
    }

    public static void showAdmobInterstitial() {
        onUiThread(Adverts::showInterstitial);
    }

    public static boolean isInterstialClosed() {
        return Adverts.isInterstitialClosed();
    }
}
