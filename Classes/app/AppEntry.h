#pragma once
// The one door between a host and the game. Every host (the window, the headless
// driver, the Android shell, the browser page, the test environment) fills one
// table of the services it provides, starts the game from it, calls
// rendererInit when its drawing surface exists, runs frames through frame(), and
// calls stop() before it tears its own things down. A host includes no other
// game header.
//
//   HostServices services;
//   services.log = printLine;
//   services.assetRoot = "build/assets";
//   services.writablePath = dir;           // the host made it
//   services.audio = std::make_unique<MyAudio>();
//   services.renderer = renderer.get();    // the host owns it
//   services.frameEnd = [&] { window.swap(); };
//   if (!AppEntry::start(std::move(services), &error)) ...;
//   AppEntry::rendererInit(width, height); // builds the first screen
//   while (running) AppEntry::frame(1.0f / 60);
//   AppEntry::stop();

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/bridge/JavaCall.h"

namespace engine {
class JsonWriter;
class Renderer;
}  // namespace engine

struct HostServices {
    // Every engine log line, in order, without a newline.
    std::function<void(const std::string& line)> log;
    // Where pictures, sounds and particle files are read; where the game writes
    // (the host has created it).
    std::string assetRoot;
    std::string writablePath;
    // Music and effects; the engine owns it from here on.
    std::unique_ptr<engine::AudioBackend> audio;
    // How the game reaches the app's Java class; the engine owns it from here on.
    std::unique_ptr<engine::JavaCallFacility> bridge;
    // The host's renderer, which it keeps and destroys after stop().
    engine::Renderer* renderer = nullptr;
    // Runs after every frame is drawn: present it (swap) or wait for it (glFinish).
    std::function<void()> frameEnd;
    // Hears every change of screen before the new one is built (seconds of fade,
    // negative for the first screen).
    std::function<void(const std::string& screen, float seconds)> sceneChanged;
    // Keeps a copy of keepsake `picture` (a full path) outside the game, after the
    // host's parental gate; `number` names the copy (keepsakeCopyName). Empty: the
    // host cannot, and the album shows no copy button.
    std::function<void(const std::string& picture, long number)> keepCopy;

    // Launch choices: the first screen by class name (empty: the title) and
    // shared static members written before it is built ("NAME", "VALUE").
    std::string firstScreen;
    std::vector<std::pair<std::string, std::string>> statics;
};

namespace AppEntry {

// Installs what the table holds. A field left empty keeps what is installed, so a
// host that learns of its services in steps (the Android shell: the VM at load,
// the paths next, the renderer with the surface) calls it once a step. False with
// `error` set, and nothing installed, when the first screen is unknown or a
// static is refused.
bool start(HostServices services, std::string* error = nullptr);

// The drawing surface was created: the first call starts the game, later calls
// only restore graphics (the surface was re-created, perhaps at a new size).
void rendererInit(int width, int height);

// One frame of `seconds`, then the host's frame end.
void frame(float seconds);
// `steps` frames of `seconds` each, only the last drawn, then the host's frame
// end once: a host on a wall clock catching up after a late frame. Nothing at
// all for 0 steps.
void frames(int steps, float seconds);

// Ends the game and removes every service; shared statics and the first screen
// go back to their launch values, so start() may run again (tests do).
void stop();

// For hosts that look inside, as the driver's `set` and `dump` do.
bool setStatic(const std::string& name, const std::string& value);
void dumpStatics(engine::JsonWriter& json);

// The app's Java class and the static methods the game calls on it, for hosts
// that answer for the Java side themselves.
const char* javaClassPath();
struct JavaMethod {
    const char* name;
    const char* signature;
};
std::vector<JavaMethod> javaMethods();

// Every screen's class name, as the first screen may be chosen (for a host that
// lists them or visits each, as the driver's monkey does).
std::vector<std::string> screenNames();

// Where the showcase keeps its pictures of finished girls (in the writable
// directory), for hosts to tell the player.
std::string keepsakeFolder();
// "Tressoria-005.png": what a copy of keepsake 5 is called outside the game.
std::string keepsakeCopyName(long number);

}  // namespace AppEntry
