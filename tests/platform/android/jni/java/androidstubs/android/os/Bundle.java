package android.os;

/** Stand-in of Android's class, enough for the shell's sources to compile on a desktop JDK. */
public final class Bundle {}
