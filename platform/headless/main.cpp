// The headless host: runs the game with no window on fixed 1/60 s frames, driven
// by a script. Supports everything but real sound (calls are printed instead) and
// a real Java side (the bridge answers as the script sets it). Drawing goes
// through GLES2 on an off-screen EGL surface where the machine offers one.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "Classes/app/ScreenRegistry.h"
#include "Classes/app/SharedStatics.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/HeadlessGraphics.h"
#include "platform/headless/ScriptRunner.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace {

void printLine(const std::string& line) {
    std::cout << line << "\n";
    std::cout.flush();
}

int usage(const char* why) {
    std::cerr << "tressoria-headless: " << why << "\n"
              << "usage: tressoria-headless [--assets DIR] [--writable DIR] [--size WxH] [--start "
                 "SCREEN] "
                 "[--set NAME=VALUE]... [--script FILE|-]\n";
    return 2;
}

bool makeDirs(const std::string& path) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string defaultWritable() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tressoria";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tressoria";
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = TRESSORIA_ASSET_DIR;
    std::string writable = defaultWritable();
    std::string start;
    std::string scriptPath;
    int width = 640, height = 960;
    std::vector<std::pair<std::string, std::string>> sets;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "--assets" && (v = value("--assets")))
            assets = v;
        else if (a == "--writable" && (v = value("--writable")))
            writable = v;
        else if (a == "--start" && (v = value("--start")))
            start = v;
        else if (a == "--script" && (v = value("--script")))
            scriptPath = v;
        else if (a == "--set" && (v = value("--set"))) {
            std::string assignment = v;
            size_t eq = assignment.find('=');
            if (eq == std::string::npos || eq == 0) return usage("--set takes NAME=VALUE");
            sets.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
        } else if (a == "--size" && (v = value("--size"))) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
                width > 16384 || height > 16384)
                return usage("--size takes WxH in pixels");
        } else {
            return usage(("unknown or incomplete option " + a).c_str());
        }
    }
    if (!start.empty() && !ScreenRegistry::has(start))
        return usage(("unknown screen " + start).c_str());
    // Written before the first screen is built, so it starts with these choices.
    for (const auto& [name, value] : sets)
        if (!SharedStatics::set(name, value))
            return usage(("--set: cannot set " + name + " to " + value).c_str());
    if (!makeDirs(writable)) return usage(("cannot create writable directory " + writable).c_str());

    engine::setLogSink(printLine);
    engine::FileSystem::setAssetRoot(assets);
    engine::FileSystem::setWritablePath(writable);

    auto audio = std::make_unique<engine::RecordingAudio>();
    audio->onCall = [](const std::string& call) { printLine("[audio] " + call); };
    engine::Audio::setBackend(std::move(audio));

    auto bridgeOwned = std::make_unique<headless::HeadlessBridge>(printLine);
    headless::HeadlessBridge* bridge = bridgeOwned.get();
    engine::JavaCall::setFacility(std::move(bridgeOwned));

    engine::Director& director = engine::Director::instance();
    director.setSceneObserver([](const std::string& name, float seconds) {
        if (seconds < 0) {
            printLine("[scene] " + name);
        } else {
            char buf[64];
            std::snprintf(buf, sizeof buf, " fade %g", seconds);
            printLine("[scene] " + name + buf);
        }
    });
    std::unique_ptr<engine::Renderer> renderer = headless::createRenderer(width, height);
    director.setRenderer(renderer.get());
    if (!start.empty()) ScreenRegistry::setFirstScreen(start);

    std::istream* in = &std::cin;
    std::ifstream file;
    if (!scriptPath.empty() && scriptPath != "-") {
        file.open(scriptPath);
        if (!file) return usage(("cannot open script " + scriptPath).c_str());
        in = &file;
    }

    AppEntry::rendererInit(width, height);

    headless::ScriptRunner::Host host;
    host.bridge = bridge;
    host.renderer = renderer.get();
    engine::Renderer* r = renderer.get();
    host.resizeSurface = [r](int w, int h) { headless::resizeSurface(*r, w, h); };
    headless::ScriptRunner runner(host);

    int status = 0;
    if (!scriptPath.empty()) {
        std::string line;
        int number = 0;
        while (std::getline(*in, line)) {
            ++number;
            if (runner.run(line, number) == headless::ScriptRunner::Outcome::Stop) {
                status = runner.exitCode();
                if (!runner.error().empty()) std::cerr << runner.error() << "\n";
                break;
            }
        }
    }
    std::cout.flush();

    director.reset();
    director.setRenderer(nullptr);
    engine::Application::destroyShared();
    engine::JavaCall::setFacility(nullptr);
    return status;
}
