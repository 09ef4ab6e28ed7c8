package android.content;

import android.content.res.AssetManager;
import java.io.File;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public class Context {
    public AssetManager getAssets() { return new AssetManager(); }
    public File getFilesDir() { return new File("."); }
    public File getNoBackupFilesDir() { return new File("."); }
    public void startActivity(Intent intent) {}
}
