package com.Quillmark.Tressoria;

import java.util.Arrays;
import java.util.List;
import tressoria.test.CallLog;

/**
 * Runs the Android shell's own renderer class on a desktop JVM against the real
 * libtressoria_jni: the JVM loads the library as Android would, the natives must
 * resolve by name, and the game must reach the app class from the GL thread.
 * Arguments: the library, the asset directory, a writable directory.
 */
public final class ShellDriver {
    private static int failures;

    private static void expect(String what, List<String> got, List<String> want) {
        if (got.equals(want)) return;
        System.err.println(what + ": got " + got + ", want " + want);
        ++failures;
    }

    private static List<String> calls() {
        return Arrays.asList(CallLog.take());
    }

    private static List<String> sounds() {
        return Arrays.asList(CallLog.takeSounds());
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        TressoriaRenderer renderer = new TressoriaRenderer(null, args[1], args[2]);
        Thread gl = new Thread(() -> {
            renderer.onSurfaceCreated(null, null);
            renderer.onSurfaceChanged(null, 720, 1280);
            expect("the first surface", calls(), List.of("showAddBanner"));
            final String tune = args[1] + "/music/tressoria theme.mp3";
            expect("the title's tune", sounds(),
                    List.of("looping true", "volume 1.0", "start " + tune, "volume 0.8"));
            for (int i = 0; i < 3; ++i) renderer.onDrawFrame(null);
            renderer.touch(TressoriaRenderer.TOUCH_BEGIN, 0, 1, 1);
            renderer.touch(TressoriaRenderer.TOUCH_END, 0, 1, 1);
            renderer.back();
            renderer.onDrawFrame(null);
            expect("the back key", calls(), List.of("showExitDialogue"));
            renderer.pause();
            renderer.resume();
            expect("the tune paused and resumed with the app", sounds(),
                    List.of("pause", "start " + tune));
            // Play, at design (79, 293) on a 720 x 1280 surface, clicks as it leaves.
            renderer.touch(TressoriaRenderer.TOUCH_BEGIN, 0, 89, 889);
            renderer.touch(TressoriaRenderer.TOUCH_END, 0, 89, 889);
            renderer.onDrawFrame(null);
            expect("a click", sounds(), List.of("load " + args[1] + "/btnclick.wav", "play 1"));
            calls();
            // The same size again without a new surface is not a new surface.
            renderer.onSurfaceChanged(null, 720, 1280);
            renderer.onSurfaceCreated(null, null);
            renderer.onSurfaceChanged(null, 720, 1280);
            renderer.onDrawFrame(null);
            expect("a surface made again", calls(), List.of());
        }, "GLThread");
        gl.setUncaughtExceptionHandler((thread, error) -> {
            error.printStackTrace();
            ++failures;
        });
        gl.start();
        gl.join();
        if (failures > 0) System.exit(1);
        System.out.println("shell driver: ok");
    }
}
