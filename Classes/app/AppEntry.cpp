/*
 * Turns a host's calls into calls on the engine's shared objects and the game's own tables.
 * start() checks the launch choices and then installs the services, rendererInit() launches the
 * application once a surface exists, frame() or frames() drive the director, and stop() waits for
 * running work and then takes the services out again. The one piece of state kept here is the
 * host's frame-end callback.
 */
#include "Classes/app/AppEntry.h"

#include "Classes/app/GameApp.h"
#include "Classes/app/ScreenRegistry.h"
#include "Classes/app/SharedStatics.h"
#include "Classes/screens/AlbumScene.h"
#include "Classes/services/JavaBridge.h"
#include "Classes/services/KeepsakeCopy.h"
#include "Classes/services/Keepsakes.h"
#include "Classes/services/ThumbnailLoader.h"
#include "Classes/styling/HairSnapshot.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaCall.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace AppEntry {

namespace {
// Held inside a function, so it is constructed at the first use and needs no place in the start-up
// order.
std::function<void()>& frameEnd() {
    static std::function<void()> f;
    return f;
}
}  // namespace

bool start(HostServices s, std::string* error) {
    auto refuse = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    ScreenRegistry::install();
    if (!s.firstScreen.empty() && !ScreenRegistry::has(s.firstScreen))
        return refuse("unknown screen " + s.firstScreen);
    // Each pair is tried before the first one is written: a good pair followed by a bad one leaves
    // both members as they were.
    for (const auto& [name, value] : s.statics)
        if (!SharedStatics::canSet(name, value))
            return refuse("cannot set " + name + " to " + value);

    for (const auto& [name, value] : s.statics) SharedStatics::set(name, value);
    if (!s.firstScreen.empty()) ScreenRegistry::setFirstScreen(s.firstScreen);
    if (s.log) engine::setLogSink(std::move(s.log));
    if (!s.assetRoot.empty()) engine::FileSystem::setAssetRoot(s.assetRoot);
    if (!s.writablePath.empty()) engine::FileSystem::setWritablePath(s.writablePath);
    if (s.audio) engine::Audio::setBackend(std::move(s.audio));
    if (s.bridge) engine::JavaCall::setFacility(std::move(s.bridge));
    engine::Director& director = engine::Director::instance();
    if (s.renderer) director.setRenderer(s.renderer);
    if (s.frameEnd) frameEnd() = std::move(s.frameEnd);
    if (s.sceneChanged) director.setSceneObserver(std::move(s.sceneChanged));
    if (s.keepCopy) KeepsakeCopy::install(std::move(s.keepCopy));
    return true;
}

void rendererInit(int width, int height) {
    engine::Director& director = engine::Director::instance();
    // The director's view tells the first call from later ones. It is set before run(), so the
    // launch code already finds a view of the right size.
    if (!director.hasView()) {
        director.setView(float(width), float(height));
        engine::Application::run(std::make_unique<GameApp>());
        return;
    }
    // The surface was re-created: the running screen goes on with fresh GPU state.
    director.setFrameSize(float(width), float(height));
    if (engine::Renderer* r = director.renderer()) r->surfaceRecreated();
    // Posted last, so listeners hear of it after the frame size and the renderer have been brought
    // up to date.
    engine::Notifications::post("event_come_to_foreground");
}

void frame(float seconds) {
    engine::Director::instance().mainLoop(seconds);
    // Calling an empty std::function throws, so a host that gave no frame end must be tested for.
    if (frameEnd()) frameEnd()();
}

void frames(int steps, float seconds) {
    if (steps <= 0) return;
    // The last argument is true for the final step only: 3 steps pass false, false, true.
    for (int i = 1; i <= steps; ++i) engine::Director::instance().mainLoop(seconds, i == steps);
    if (frameEnd()) frameEnd()();
}

void stop() {
    // Work still under way is waited for first, while the log and the other services are still
    // installed.
    ThumbnailLoader::waitForSoon();
    // A hand-off's picture still being written lands, or its failure is logged.
    HairSnapshot::waitForPicture();
    engine::Director& director = engine::Director::instance();
    // Reset before the renderer, audio and bridge are removed, so whatever the teardown calls
    // still finds them.
    director.reset();
    director.setRenderer(nullptr);
    director.setSceneObserver(nullptr);
    engine::Application::destroyShared();
    engine::JavaCall::setFacility(nullptr);
    engine::Audio::setBackend(nullptr);
    engine::setLogSink(nullptr);
    frameEnd() = nullptr;
    // The first name is the table's first row, the title screen, which is also the registry's
    // initial value.
    ScreenRegistry::setFirstScreen(ScreenRegistry::names().front());
    SharedStatics::reset();
    KeepsakeCopy::install(nullptr);
    // The album's two members have no row in the SharedStatics table, so its reset() does not
    // reach them.
    AlbumScene::returnTo = ScreenRegistry::names().front();
    AlbumScene::showcaseRevisited = false;
    engine::ParticleSystem::restartSeedSequence();
}

bool setStatic(const std::string& name, const std::string& value) {
    return SharedStatics::set(name, value);
}

void dumpStatics(engine::JsonWriter& json) {
    SharedStatics::dump(json);
}

const char* javaClassPath() {
    return JavaBridge::kClassPath;
}

std::vector<JavaMethod> javaMethods() {
    std::vector<JavaMethod> out;
    // The rows point at the bridge's own strings; no text is copied.
    for (const JavaBridge::Method& m : JavaBridge::kMethods) out.push_back({m.name, m.signature});
    return out;
}

std::vector<std::string> screenNames() {
    return ScreenRegistry::names();
}

std::string keepsakeFolder() {
    return Keepsakes::folder();
}

std::string keepsakeCopyName(long number) {
    return KeepsakeCopy::copyName(number);
}

}  // namespace AppEntry
