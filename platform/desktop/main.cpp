// The desktop host: the game in an SDL2 window with an OpenGL ES 2 context.
//
// Supports: a portrait window sized to the display, freely resizable and
// remembered between runs, full screen on F11, Alt+Enter or a double click on
// the bars; the 640 x 960 design space letterboxed in it at the drawable's own
// resolution (sharp on hi-dpi); the left mouse button and touch screens as
// touches; Escape and the Android back key as the back key; minimising or losing
// focus as going to the background; music and effects through SDL2_mixer (silent
// when there is no audio device); the exit dialogue (also on the close button)
// and the parental gate before store pages drawn in the game while it runs on;
// pages opened through SDL_OpenURL (http and https only). The game's log lines
// go to tressoria.log in the writable directory (1 MB at most, the file before
// it kept as tressoria.log.1), not to the terminal, which gets one line naming
// the log and the keepsake folder; TRESSORIA_DEBUG=1 shows every line there too,
// with the libraries' own messages as debug lines. Frames run at up
// to 60 a second; the game advances by the real time elapsed, in whole 1/60 s
// steps (platform/common/FrameClock).
//
// Leaves out: the advert banner (its lookups fail) and full-screen adverts (the
// bridge answers as if one had been shown and closed at once, so the loading
// screen leaves at its first poll), keyboard input beyond the back key and full
// screen, and any settings or saved state but the window's place.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/common/FrameClock.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/KeepsakeCopier.h"
#include "platform/common/SteadyHeap.h"
#include "platform/desktop/CopyNotice.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/DesktopGraphics.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/EventRouter.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/LibraryLog.h"
#include "platform/desktop/LogFile.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/desktop/WindowMemory.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace {

constexpr const char* kLogName = "tressoria.log";

void printLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "tressoria: %s\n", why.c_str());
    return 1;
}

bool saveScreen(engine::Renderer& renderer, const std::string& path) {
    engine::Image shot;
    if (!renderer.readScreen(shot) || shot.empty()) {
        engine::log("screenshot: the renderer cannot read the screen");
        return false;
    }
    if (!shot.savePng(path)) {
        engine::log("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

// The screenshot of the last frame, read at the frame end before the swap (the
// back buffer is undefined after it).
struct FrameShot {
    bool wanted = false;
    bool saved = false;
};

// Runs frames until the window closes, the game quits or `frames` have run.
// Returns false when the requested screenshot could not be taken.
bool runLoop(desktop::SdlWindow& window, desktop::EventRouter& router,
             const desktop::DesktopOptions& options, FrameShot& shot) {
    desktop::FramePacer pacer(window.vsync());
    hostcommon::FrameClock clock;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    for (int frame = 1;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) router.handle(event);
        if (router.quitRequested()) return true;
        const bool last = options.frames > 0 && frame >= options.frames;
        if (router.inBackground()) {
            clock.restart();  // the time away is not played when she comes back
            if (last && !options.screenshot.empty()) {
                engine::log("screenshot: the game is in the background, no frame to save");
                return false;
            }
        } else {
            // The frame end saves the shot if one is wanted, then swaps.
            shot.wanted = last && !options.screenshot.empty();
            int steps = clock.advance(double(SDL_GetPerformanceCounter()) / ticksPerSecond);
            // The frame asked to be shot is drawn even when it came early.
            if (steps == 0 && shot.wanted) steps = 1;
            AppEntry::frames(steps, static_cast<float>(hostcommon::FrameClock::kStep));
            if (shot.wanted) return shot.saved;
        }
        if (last) return true;
        pacer.wait();
    }
}

}  // namespace

int main(int argc, char** argv) {
    hostcommon::steadyHeap();  // first, before the first large block
    desktop::DesktopOptions options;
    std::string error;
    if (!desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), TRESSORIA_ASSET_DIR,
                               options, error)) {
        std::fprintf(stderr, "tressoria: %s\n%s\n", error.c_str(), desktop::usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::helpText().c_str(), stdout);
        return 0;
    }
    if (!hostcommon::makeDirs(options.writable))
        return fail("cannot create writable directory " + options.writable);

    // Every line goes to the log file; to the terminal as well only when asked.
    const char* debugSetting = std::getenv("TRESSORIA_DEBUG");
    const bool debug = debugSetting && *debugSetting && std::string(debugSetting) != "0";
    desktop::LogFile logFile(options.writable + "/" + kLogName);
    auto logLine = [&logFile, debug](const std::string& line) {
        logFile.write(line);
        if (debug || !logFile.isOpen()) printLine(line);
    };

    HostServices services;
    services.log = logLine;
    services.assetRoot = options.assets;
    services.writablePath = options.writable;
    services.sceneChanged = [logLine](const std::string& name, float seconds) {
        char buf[64] = "";
        if (seconds >= 0) std::snprintf(buf, sizeof buf, " fade %g", seconds);
        logLine("[scene] " + name + buf);
    };
    services.firstScreen = options.start;
    services.statics = options.sets;
    if (!AppEntry::start(std::move(services), &error)) {
        std::fprintf(stderr, "tressoria: %s\n", error.c_str());
        return 2;
    }
    logLine("[keepsakes] " + AppEntry::keepsakeFolder());
    // The one line the terminal gets unless debugging.
    printLine(
        "tressoria: log in " +
        (logFile.isOpen() ? logFile.path() : "the terminal (cannot write " + logFile.path() + ")") +
        "; keepsakes in " + AppEntry::keepsakeFolder());

    // Fingers are handled as touches and the mouse as touch 0; neither may stand
    // in for the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The close button asks through the exit dialogue instead of quitting.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (debug)
        desktop::routeLibraryMessages(logLine);
    else
        desktop::routeLibraryMessages(nullptr);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());

    int status = 0;
    {
        desktop::WindowMemory memory(options.writable);
        desktop::WindowPlace remembered;
        const bool known = memory.load(remembered);
        std::unique_ptr<desktop::SdlWindow> window =
            desktop::SdlWindow::create("Tressoria", known ? &remembered : nullptr, error);
        if (!window) {
            SDL_Quit();
            return fail(error);
        }
        desktop::PixelSize drawable = window->drawableSize();
        char line[96];
        std::snprintf(line, sizeof line, "[window] %dx%d%s", drawable.width, drawable.height,
                      window->vsync() ? " vsync" : "");
        logLine(line);

        // What needs the window: sound, the bridge's dialogues and links, drawing.
        desktop::UrlOpener opener;
        auto overlay = std::make_unique<hostui::HostOverlay>();
        std::unique_ptr<engine::Renderer> renderer = desktop::createRenderer();
        FrameShot shot;
        HostServices windowed;
        windowed.audio = desktop::createAudio();
        windowed.bridge =
            std::make_unique<desktop::DesktopBridge>(desktop::overlayBridgeHooks(*overlay, opener));
        windowed.renderer = renderer.get();
        hostcommon::HeapKeeper heap;
        windowed.frameEnd = [&] {
            if (shot.wanted) shot.saved = saveScreen(*renderer, options.screenshot);
            window->swap();
            heap.frameEnded(engine::TextureCache::instance().count());
        };
        // A copy of a keepsake goes to her pictures folder once a grown-up passes the gate.
        windowed.keepCopy = [&overlay](const std::string& picture, long number) {
            overlay->showParentalGate([&overlay, picture, number] {
                std::string why;
                const std::string kept = hostui::copyKeepsake(
                    picture, hostui::picturesFolder(), AppEntry::keepsakeCopyName(number), why);
                printLine(kept.empty() ? "[copy] cannot keep a copy (" + why + ")"
                                       : "[copy] kept " + kept);
                if (!kept.empty()) overlay->showPanel(desktop::CopyNotice::create(kept));
            });
        };
        AppEntry::start(std::move(windowed));

        desktop::EventRouter router(*window, overlay.get());
        AppEntry::rendererInit(drawable.width, drawable.height);
        router.resized();
        if (!runLoop(*window, router, options, shot)) status = 1;
        memory.save(window->place());

        // The bridge's hooks point into the overlay: the game and its services go first.
        AppEntry::stop();
        overlay.reset();
        desktop::destroyRenderer(renderer);
    }
    SDL_Quit();
    desktop::routeLibraryMessages(nullptr);  // the log file goes with this scope
    return status;
}
