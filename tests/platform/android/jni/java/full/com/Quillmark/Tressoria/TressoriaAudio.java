package com.Quillmark.Tressoria;

import tressoria.test.CallLog;

/** The shell's sound class as the library sees it, recording each call. */
public class TressoriaAudio {
    public static void playEffect(String path) { CallLog.record("playEffect", path); }
    public static void playMusic(String path, boolean loop) { CallLog.record("playMusic", path, String.valueOf(loop)); }
    public static void setMusicVolume(float volume) { CallLog.record("setMusicVolume", String.valueOf(volume)); }
    public static void pauseMusic() { CallLog.record("pauseMusic"); }
    public static void resumeMusic() { CallLog.record("resumeMusic"); }
    public static void stopAllEffects() { CallLog.record("stopAllEffects"); }
}
