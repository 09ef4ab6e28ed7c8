package com.Quillmark.Tressoria;

/** Stands in for the class the Android build generates from app/build.gradle. */
public final class BuildConfig {
    public static final String VERSION_NAME = "desktop";
    public static final int VERSION_CODE = 1;
}
