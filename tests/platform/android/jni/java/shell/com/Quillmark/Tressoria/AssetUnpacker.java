package com.Quillmark.Tressoria;

import android.content.res.AssetManager;

/** The desktop run reads the asset pack where the build left it: nothing to unpack. */
final class AssetUnpacker {
    private AssetUnpacker() {}

    static void unpack(AssetManager assets, String targetDir) {}
}
