package android.content.res;

/** Just enough of Android's class for the shell's renderer to compile on a desktop JDK. */
public final class AssetManager {}
