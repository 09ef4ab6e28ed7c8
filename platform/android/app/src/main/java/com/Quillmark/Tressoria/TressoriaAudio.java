package com.Quillmark.Tressoria;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound on Android: effects through one SoundPool, the looping tune
 * through one MediaPlayer. The library calls the static methods below on the GL
 * thread with full file paths; the activity's lifecycle pauses and resumes the
 * tune from the UI thread. The tune plays only while neither the game nor the
 * lifecycle holds it paused. A sound that cannot be read is logged once by name
 * and then skipped.
 */
public final class TressoriaAudio {
    private static final String TAG = "Tressoria.Audio";
    private static final int MAX_STREAMS = 8;

    private static SoundPool pool;
    private static final Map<String, Integer> soundIds = new HashMap<>();
    private static final Set<Integer> loaded = new HashSet<>();
    private static final Set<Integer> playWhenLoaded = new HashSet<>();
    private static final Set<Integer> failed = new HashSet<>();
    private static final Set<String> bad = new HashSet<>();

    private static MediaPlayer music;
    private static float musicVolume = 1f;
    private static boolean gamePaused;
    private static boolean activityPaused;

    private TressoriaAudio() {}

    // --- what the library calls (platform/android/jni/JniAudio.cpp) --------------------------------

    public static synchronized void playEffect(String path) {
        if (bad.contains(path)) return;
        final SoundPool sounds = sounds();
        final Integer known = soundIds.get(path);
        if (known != null && failed.contains(known)) return;
        if (known != null) {
            if (loaded.contains(known)) play(sounds, known);
            else playWhenLoaded.add(known);
            return;
        }
        final int id = sounds.load(path, 1);
        if (id == 0) {
            warnOnce(path, "cannot load effect");
            return;
        }
        soundIds.put(path, id);
        // Loading is asynchronous: the first play waits for it, unless it is done.
        if (loaded.contains(id)) play(sounds, id);
        else if (!failed.contains(id)) playWhenLoaded.add(id);
    }

    public static synchronized void playMusic(String path, boolean loop) {
        stopMusic();
        if (bad.contains(path)) return;
        final MediaPlayer player = new MediaPlayer();
        try {
            player.setAudioAttributes(new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                    .build());
            player.setDataSource(path);
            player.setLooping(loop);
            player.prepare();
        } catch (IOException | RuntimeException e) {
            player.release();
            warnOnce(path, "cannot play music");
            return;
        }
        music = player;
        music.setVolume(musicVolume, musicVolume);
        if (!gamePaused && !activityPaused) music.start();
    }

    public static synchronized void setMusicVolume(float volume) {
        if (Float.isNaN(volume)) return;
        musicVolume = Math.max(0f, Math.min(1f, volume));
        if (music != null) music.setVolume(musicVolume, musicVolume);
    }

    public static synchronized void pauseMusic() {
        gamePaused = true;
        applyPause();
    }

    public static synchronized void resumeMusic() {
        gamePaused = false;
        applyPause();
    }

    public static synchronized void stopAllEffects() {
        playWhenLoaded.clear();
        // Dropping the pool stops every stream; sounds load again when asked for.
        if (pool != null) pool.release();
        pool = null;
        soundIds.clear();
        loaded.clear();
        failed.clear();
    }

    // --- the activity's lifecycle (UI thread) --------------------------------------

    static synchronized void onActivityPause() {
        activityPaused = true;
        applyPause();
    }

    static synchronized void onActivityResume() {
        activityPaused = false;
        applyPause();
    }

    static synchronized void release() {
        stopMusic();
        stopAllEffects();
    }

    // -------------------------------------------------------------------------------

    private static SoundPool sounds() {
        if (pool != null) return pool;
        pool = new SoundPool.Builder()
                .setMaxStreams(MAX_STREAMS)
                .setAudioAttributes(new AudioAttributes.Builder()
                        .setUsage(AudioAttributes.USAGE_GAME)
                        .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                        .build())
                .build();
        final SoundPool created = pool;
        pool.setOnLoadCompleteListener((sounds, id, status) -> loadComplete(created, id, status));
        return pool;
    }

    private static synchronized void loadComplete(SoundPool from, int id, int status) {
        if (from != pool) return;  // a pool dropped by stopAllEffects
        final boolean wanted = playWhenLoaded.remove(id);
        if (status != 0) {
            for (Map.Entry<String, Integer> e : soundIds.entrySet()) {
                if (e.getValue() == id) warnOnce(e.getKey(), "cannot load effect");
            }
            failed.add(id);
            return;
        }
        loaded.add(id);
        if (wanted) play(from, id);
    }

    private static void play(SoundPool sounds, int id) {
        sounds.play(id, 1f, 1f, 1, 0, 1f);
    }

    private static void applyPause() {
        if (music == null) return;
        final boolean hold = gamePaused || activityPaused;
        if (hold && music.isPlaying()) music.pause();
        if (!hold && !music.isPlaying()) music.start();
    }

    private static void stopMusic() {
        if (music == null) return;
        music.stop();
        music.release();
        music = null;
    }

    private static void warnOnce(String path, String what) {
        if (bad.add(path)) Log.w(TAG, what + " " + path);
    }
}
