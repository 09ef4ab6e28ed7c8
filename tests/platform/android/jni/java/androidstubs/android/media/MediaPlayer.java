package android.media;

import java.io.IOException;
import tressoria.test.CallLog;

/** Stand-in of Android's class that records what the shell asks of it. */
public class MediaPlayer {
    private String path;
    private boolean playing;
    public void setAudioAttributes(AudioAttributes a) {}
    public void setDataSource(String path) throws IOException {
        if (!new java.io.File(path).isFile()) throw new IOException("no file " + path);
        this.path = path;
    }
    public void setLooping(boolean loop) { CallLog.sound("looping " + loop); }
    public void prepare() throws IOException {}
    public void setVolume(float left, float right) { CallLog.sound("volume " + left); }
    public void start() { playing = true; CallLog.sound("start " + path); }
    public void pause() { playing = false; CallLog.sound("pause"); }
    public boolean isPlaying() { return playing; }
    public void stop() { playing = false; CallLog.sound("stop"); }
    public void release() {}
}
