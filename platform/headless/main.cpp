// The headless host: runs the game with no window on fixed 1/60 s frames, driven
// by a script. Supports everything but real sound (calls are printed instead) and
// a real Java side (the bridge answers as the script sets it). Drawing goes
// through GLES2 on an off-screen EGL surface where the machine offers one.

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
#include "platform/common/HostOptions.h"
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

int refuse(const hostcommon::OptionParser& parser, const std::string& why) {
    std::cerr << parser.program() << ": " << why << "\n" << parser.usage() << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = TRESSORIA_ASSET_DIR;
    std::string writable = hostcommon::defaultWritableDir();
    std::string start;
    std::string scriptPath;
    std::vector<hostcommon::Assignment> sets;
    int width = 640, height = 960;

    hostcommon::OptionParser parser("tressoria-headless");
    hostcommon::Option size;
    size.flag = "--size";
    size.value = "WxH";
    size.help = "the drawing surface in pixels (default 640x960)";
    size.take = [&](const std::string& v, std::string& error) {
        char tail = 0;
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
        .addSection("script commands (one a line, # starts a comment)",
                    headless::ScriptRunner::commands());
    std::string error;
    switch (parser.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        case hostcommon::OptionParser::Outcome::Help:
            std::cout << parser.help();
            return 0;
        case hostcommon::OptionParser::Outcome::Error:
            return refuse(parser, error);
        case hostcommon::OptionParser::Outcome::Run:
            break;
    }
    if (!start.empty() && !ScreenRegistry::has(start))
        return refuse(parser, "unknown screen " + start);
    // Written before the first screen is built, so it starts with these choices.
    for (const auto& [name, value] : sets)
        if (!SharedStatics::set(name, value))
            return refuse(parser, "--set: cannot set " + name + " to " + value);
    if (!hostcommon::makeDirs(writable))
        return refuse(parser, "cannot create writable directory " + writable);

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
        if (!file) return refuse(parser, "cannot open script " + scriptPath);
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
