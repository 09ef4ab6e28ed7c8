package com.Quillmark.Tressoria;

import android.content.res.AssetManager;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The engine reads its assets from files, so the pack inside the APK is copied
 * out once per installed version (the marker holds the APK's build stamp).
 */
final class AssetUnpacker {
    private static final String TAG = "Tressoria.Assets";
    private static final String MARKER = ".unpacked";

    private AssetUnpacker() {}

    static void unpack(AssetManager assets, String targetDir) {
        final File target = new File(targetDir);
        final File marker = new File(target, MARKER);
        final String stamp = BuildConfig.VERSION_NAME + "-" + BuildConfig.VERSION_CODE;
        if (stamp.equals(readMarker(marker))) return;
        try {
            copyTree(assets, "", target);
            try (OutputStream out = new FileOutputStream(marker)) {
                out.write(stamp.getBytes("UTF-8"));
            }
        } catch (IOException e) {
            Log.e(TAG, "could not unpack the assets", e);
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        final String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            copyFile(assets, path, new File(target, path));
            return;
        }
        for (String child : children) copyTree(assets, path.isEmpty() ? child : path + "/" + child, target);
    }

    private static void copyFile(AssetManager assets, String path, File file) throws IOException {
        final InputStream in;
        try {
            in = assets.open(path);
        } catch (FileNotFoundException e) {
            // Some devices list folders of their own at the asset root.
            Log.d(TAG, "skipped " + path);
            return;
        }
        try (InputStream source = in) {
            final File parent = file.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) throw new IOException("mkdirs " + parent);
            try (OutputStream out = new FileOutputStream(file)) {
                copy(source, out);
            }
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        final byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
    }

    private static String readMarker(File marker) {
        if (!marker.isFile()) return null;
        try (InputStream in = new FileInputStream(marker)) {
            final ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            copy(in, bytes);
            return bytes.toString("UTF-8");
        } catch (IOException e) {
            return null;
        }
    }
}
