package android.content.res;

import java.io.IOException;
import java.io.InputStream;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public final class AssetManager {
    public String[] list(String path) throws IOException { return new String[0]; }
    public InputStream open(String path) throws IOException { throw new java.io.FileNotFoundException(path); }
}
