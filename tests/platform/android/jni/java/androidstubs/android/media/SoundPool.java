package android.media;

import tressoria.test.CallLog;

/**
 * Stand-in of Android's class that records what the shell asks of it. A load
 * completes at once, on the caller's thread, which is the harder order for the
 * shell (the real pool completes later, on a thread of its own).
 */
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool pool, int sampleId, int status);
    }
    public static class Builder {
        public Builder setMaxStreams(int n) { return this; }
        public Builder setAudioAttributes(AudioAttributes a) { return this; }
        public SoundPool build() { return new SoundPool(); }
    }
    private OnLoadCompleteListener listener;
    private int next;
    public void setOnLoadCompleteListener(OnLoadCompleteListener l) { listener = l; }
    public int load(String path, int priority) {
        int id = ++next;
        CallLog.sound("load " + path);
        if (listener != null) listener.onLoadComplete(this, id, 0);
        return id;
    }
    public int play(int id, float left, float right, int priority, int loop, float rate) {
        CallLog.sound("play " + id);
        return id;
    }
    public void release() { CallLog.sound("release pool"); }
}
