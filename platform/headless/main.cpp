// The headless host: runs the game with no window on fixed 1/60 s frames, driven
// by a script. Supports everything but real sound (calls are printed instead) and
// a real Java side (the bridge answers as the script sets it). Drawing goes
// through GLES2 on an off-screen EGL surface where the machine offers one.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "platform/common/HostOptions.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/KeepsakeCopier.h"
#include "platform/common/StartHeap.h"
#include "platform/common/SteadyHeap.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/HeadlessGraphics.h"
#include "platform/headless/Monkey.h"
#include "platform/headless/ScriptReader.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/headless/StartTimes.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace {

// Flushed line by line, so a program reading the output through a pipe sees each line at once and
// a crash loses none already printed.
void printLine(const std::string& line) {
    std::cout << line << "\n";
    std::cout.flush();
}

// Sees every log line while it runs.
headless::Monkey* activeMonkey = nullptr;

// The handler keeps a reference to `target` and runs only when the options are parsed, so the
// variable must outlive the parser. The flag is copied into a string for the error text.
hostcommon::Option countOption(const char* flag, const char* value, const char* help,
                               long& target) {
    hostcommon::Option o;
    o.flag = flag;
    o.value = value;
    o.help = help;
    std::string name = flag;
    o.take = [&target, name](const std::string& v, std::string& error) {
        char* end = nullptr;
        // strtol reports overflow through errno but never clears it on success, so an old value
        // would refuse a good number.
        errno = 0;
        long n = std::strtol(v.c_str(), &end, 10);
        // The end check refuses trailing text: for "12x" strtol stops at the x, one short of the
        // end. "-3" parses but fails the n >= 0 test. A refused value leaves `target` as it was.
        if (errno == 0 && end == v.c_str() + v.size() && n >= 0) {
            target = n;
            return true;
        }
        error = name + " takes a count, not " + v;
        return false;
    };
    return o;
}

hostcommon::Option seedOption(unsigned long long& target) {
    hostcommon::Option o;
    o.flag = "--seed";
    o.value = "S";
    o.help = "the monkey's seed (default 1): the same seed sends the same events";
    o.take = [&target](const std::string& v, std::string& error) {
        char* end = nullptr;
        errno = 0;
        unsigned long long n = std::strtoull(v.c_str(), &end, 10);
        // strtoull takes "-1" without an error and wraps it to the largest value, hence the look
        // at the first character.
        if (errno == 0 && !v.empty() && v[0] != '-' && end == v.c_str() + v.size()) {
            target = n;
            return true;
        }
        error = "--seed takes a number, not " + v;
        return false;
    };
    return o;
}

hostcommon::Option flagOption(const char* flag, const char* help, bool& target) {
    hostcommon::Option o;
    o.flag = flag;
    o.help = help;
    // The assignment's own value, true, doubles as the handler's report of success.
    o.take = [&target](const std::string&, std::string&) { return target = true; };
    return o;
}

// Returns the exit status for main to pass on: 2, as for a script that cannot be read, while a
// failed monkey run gives 1.
int refuse(const hostcommon::OptionParser& parser, const std::string& why) {
    std::cerr << parser.program() << ": " << why << "\n" << parser.usage() << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    hostcommon::steadyHeap();         // first, before the first large block
    hostcommon::StartHeap startHeap;  // and before the first thread
    std::string assets = TRESSORIA_ASSET_DIR;
    std::string writable = hostcommon::defaultWritableDir();
    std::string start;
    std::string scriptPath;
    std::vector<hostcommon::Assignment> sets;
    int width = 640, height = 960;
    // Below zero means no monkey. 0 still counts as asked for: it sends no events but prints the
    // summary.
    long monkeyEvents = -1;
    unsigned long long monkeySeed = 1;
    bool listScreens = false;
    bool startTimes = false;
    std::string copies;

    hostcommon::OptionParser parser("tressoria-headless");
    hostcommon::Option size;
    size.flag = "--size";
    size.value = "WxH";
    size.help = "the drawing surface in pixels (default 640x960)";
    size.take = [&](const std::string& v, std::string& error) {
        char tail = 0;
        // The extra %c catches trailing text: "640x960" fills two fields and passes, "640x960p"
        // fills three and is refused, "640" only one. Each side must be 1 to 16384.
        if (std::sscanf(v.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 &&
            height > 0 && width <= 16384 && height <= 16384)
            return true;
        error = "--size takes WxH in pixels, not " + v;
        return false;
    };
    parser.add(hostcommon::assetsOption(assets))
        .add(hostcommon::writableOption(writable))
        .add(size)
        .add(hostcommon::startOption(start))
        .add(hostcommon::setOption(sets))
        .add(hostcommon::textOption(
            "--script", "FILE|-", "runs the commands in FILE, or standard input for -", scriptPath))
        .add(hostcommon::textOption("--copies", "DIR",
                                    "where a copy of a keepsake goes, after the parental gate "
                                    "(default: none, and the album offers no copy)",
                                    copies))
        .add(countOption("--monkey", "N",
                         "after the script, N random events: touches, back, background, surface, "
                         "bridge; then a summary line",
                         monkeyEvents))
        .add(seedOption(monkeySeed))
        .add(flagOption("--list-screens", "prints the name of every screen, one a line, and stops",
                        listScreens))
        .add(flagOption("--start-times",
                        "writes to standard error when each step of the start ended, up to the "
                        "first frame and the stop ([start] STEP MS FAULTS: steady-clock ms, page "
                        "faults by then)",
                        startTimes))
        .addSection("script commands (one a line, # starts a comment)",
                    headless::ScriptRunner::commands());
    std::string error;
    // The game has not been started yet, so help, errors and the screen list can return without
    // AppEntry::stop.
    switch (parser.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        case hostcommon::OptionParser::Outcome::Help:
            std::cout << parser.help();
            return 0;
        case hostcommon::OptionParser::Outcome::Error:
            return refuse(parser, error);
        case hostcommon::OptionParser::Outcome::Run:
            break;
    }
    if (listScreens) {
        for (const std::string& name : AppEntry::screenNames()) std::cout << name << "\n";
        return 0;
    }
    // Opened before the game starts, so a wrong path is refused with the usage text instead of
    // failing after the whole start.
    headless::ScriptReader script;
    if (!scriptPath.empty() && !script.open(scriptPath)) return refuse(parser, script.error());
    if (!hostcommon::makeDirs(writable))
        return refuse(parser, "cannot create writable directory " + writable);

    HostServices services;
    // The monkey gets each line after it is printed. The pointer is null except during its run, so
    // lines from the start, the script and the stop are only printed.
    services.log = [](const std::string& line) {
        printLine(line);
        if (activeMonkey) activeMonkey->logged(line);
    };
    services.assetRoot = assets;
    services.writablePath = writable;
    auto audio = std::make_unique<engine::RecordingAudio>();
    audio->onCall = [](const std::string& call) { printLine("[audio] " + call); };
    audio->keep = false;  // printed; a long run must not hold every line
    services.audio = std::move(audio);
    auto bridgeOwned = std::make_unique<headless::HeadlessBridge>(printLine);
    // Ownership moves to the services on the next line; this plain pointer is what the script
    // runner and the monkey use to reach the same bridge afterwards.
    headless::HeadlessBridge* bridge = bridgeOwned.get();
    services.bridge = std::move(bridgeOwned);
    services.sceneChanged = [](const std::string& name, float seconds) {
        char fade[64] = "";
        // A negative time means no fade: 0.5 appends " fade 0.5", -1 leaves just the name.
        if (seconds >= 0) std::snprintf(fade, sizeof fade, " fade %g", seconds);
        printLine("[scene] " + name + fade);
    };
    services.firstScreen = start;
    services.statics = sets;
    // The driver's own panels exist only for what needs them: the gate before a copy.
    std::unique_ptr<hostui::HostOverlay> overlay;
    // Without --copies the hook stays empty. It takes `overlay` by reference because the overlay
    // is made only after the renderer; a copy asked for before then returns at the null check. The
    // strings go into the gate's callback by value, since it can run long after this call has
    // returned.
    if (!copies.empty())
        services.keepCopy = [&overlay, copies](const std::string& picture, long number) {
            if (!overlay) return;
            const std::string name = AppEntry::keepsakeCopyName(number);
            printLine("[copy] gate " + name);
            overlay->showParentalGate([copies, picture, name] {
                std::string why;
                const std::string kept = hostui::copyKeepsake(picture, copies, name, why);
                // An empty path from copyKeepsake means failure, with the reason in `why`.
                printLine(kept.empty() ? "[copy] failed " + name + " (" + why + ")"
                                       : "[copy] kept " + kept);
            });
            // The task, so a script can answer it ("[overlay] ParentalGate 7 x 4").
            printLine("[overlay] " + overlay->openPanelSummary());
        };
    // Declared before the renderer, and so destroyed after it: the renderer's start reports its
    // steps through a reference to this object, possibly from another thread.
    headless::StartTimes times(startTimes);
    times.mark("main");
    // The first of two calls: this one hands over the log, sound, bridge and paths, the later one
    // only the renderer and the end-of-frame hook.
    if (!AppEntry::start(std::move(services), &error)) return refuse(parser, error);
    times.mark("game");

    // Made once the log is in place: its start-up lines are log lines too. It
    // starts beside the first screen's build, which needs no GL.
    std::unique_ptr<engine::Renderer> renderer =
        headless::startRenderer(width, height, [&times](const char* step) { times.mark(step); });
    engine::Renderer* r = renderer.get();
    HostServices drawing;
    drawing.renderer = r;
    hostcommon::HeapKeeper heap;
    // Runs at the end of each frame. The frame is finished before it is marked, so "frame" gives
    // the time the first one was done, not when it began. The renderer is captured as a plain
    // pointer and stays owned by main.
    drawing.frameEnd = [r, &heap, &times, &startHeap] {
        headless::finishFrame(*r);
        times.markOnce("frame");
        startHeap.end();
        heap.frameEnded(engine::TextureCache::instance().count());
    };
    AppEntry::start(std::move(drawing));
    AppEntry::rendererInit(width, height);
    times.mark("screen");
    if (!copies.empty()) {
        overlay = std::make_unique<hostui::HostOverlay>();
        overlay->seedGateTasks(1);  // the driver replays exactly: the same tasks every run
    }

    headless::ScriptRunner::Host host;
    host.bridge = bridge;
    host.renderer = renderer.get();
    host.resizeSurface = [r](int w, int h) { headless::resizeSurface(*r, w, h); };
    // Both hooks use the overlay without a null check, so they are set only under the same
    // condition that creates it.
    if (!copies.empty()) {
        host.panelTouch = [&overlay](int phase, float x, float y) {
            // Script touches on a panel all use touch id 0, and `phase` must carry the numeric
            // values of engine::TouchPhase.
            return overlay->touch(static_cast<engine::TouchPhase>(phase), 0, {x, y});
        };
        host.panelBack = [&overlay] { return overlay->backKey(); };
    }
    headless::ScriptRunner runner(host);

    // Stays 0 when the script runs to its end, becomes 2 when reading fails, or takes the runner's
    // exit code when a command stops the run. Anything but 0 skips the monkey.
    int status = 0;
    if (!scriptPath.empty()) {
        std::string line;
        // Each line is run before the next is read, so a program feeding standard input can choose
        // its next command from the output so far.
        for (;;) {
            const headless::ScriptReader::Result read = script.next(line);
            if (read == headless::ScriptReader::Result::End) break;
            if (read == headless::ScriptReader::Result::Error) {
                // Not a finished script: what did not run must not pass for done.
                status = 2;
                std::cerr << "script:" << script.lineNumber() << ": " << script.error() << "\n";
                break;
            }
            if (runner.run(line, script.lineNumber()) == headless::ScriptRunner::Outcome::Stop) {
                status = runner.exitCode();
                if (!runner.error().empty()) std::cerr << runner.error() << "\n";
                break;
            }
        }
    }
    // A script that stopped early with exit code 0 still gets its monkey run.
    if (status == 0 && monkeyEvents >= 0) {
        headless::Monkey::Host monkeyHost;
        monkeyHost.bridge = bridge;
        monkeyHost.resizeSurface = host.resizeSurface;
        headless::Monkey monkey(monkeyHost, monkeySeed);
        activeMonkey = &monkey;
        headless::watchForCrashes(monkeySeed);
        if (!monkey.run(monkeyEvents)) status = 1;
        // Cleared before the monkey goes out of scope: AppEntry::stop below may still log, and the
        // log hook would otherwise call a destroyed object.
        activeMonkey = nullptr;
        printLine(monkey.summary());
    }
    std::cout.flush();

    // The game stops while the renderer, the overlay and the timers its hooks refer to still
    // exist. The overlay is then dropped by hand: it was declared before the renderer, so leaving
    // it to the end of main would destroy it after the renderer.
    AppEntry::stop();
    overlay.reset();
    times.mark("stop");
    return status;
}
