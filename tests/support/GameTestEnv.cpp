/*
 * Runs the whole game inside a test process, with everything outside it replaced by recorders that
 * the test can read. SetUp hands AppEntry a log callback, a sound recorder, a fake Java bridge and
 * a renderer that the fixture keeps, then sets the Director to a 640 x 960 view; TearDown stops
 * the game before releasing any of that. Touch helpers take design points, convert them to view
 * points, dispatch them and run one frame, so a test can check the result as soon as they return.
 * Bridge fakes share one FakeJava with the fixture, so settings and recorded calls pass through it
 * both ways.
 */
#include "tests/support/GameTestEnv.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaCall.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/headless/HeadlessGraphics.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

namespace testenv {

std::string assetDir() {
    return TRESSORIA_ASSET_DIR;
}

namespace {
class FakeMethod : public engine::JavaStaticMethod {
public:
    FakeMethod(std::shared_ptr<FakeJava> java, std::string name)
        : java_(std::move(java)), name_(std::move(name)) {}
    void callVoid() override { java_->calls.push_back(name_); }
    void callVoidWithString(const std::string& s) override {
        java_->calls.push_back(name_ + " " + s);
    }
    // Flags are read at the time of the call, so a test can change them after the game has looked
    // the method up. Names other than these two answer false.
    bool callBoolean() override {
        java_->calls.push_back(name_);
        if (name_ == "isInterstialOpen") return java_->interstitialOpen;
        if (name_ == "isInterstialClosed") return java_->interstitialClosed;
        return false;
    }

private:
    std::shared_ptr<FakeJava> java_;
    std::string name_;
};

class FakeFacility : public engine::JavaCallFacility {
public:
    explicit FakeFacility(std::shared_ptr<FakeJava> java) : java_(std::move(java)) {}
    // Only the method name decides the result; class path and signature are ignored. A name in the
    // missing list gives null, as for a Java class without that method.
    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string&, const std::string& method,
                                                     const std::string&) override {
        if (std::find(java_->missing.begin(), java_->missing.end(), method) != java_->missing.end())
            return nullptr;
        return std::make_unique<FakeMethod>(java_, method);
    }

private:
    std::shared_ptr<FakeJava> java_;
};
}  // namespace

void GameTestEnv::SetUp() {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tressoria-test-XXXXXX";
    char* dir = ::mkdtemp(pattern);
    ASSERT_NE(dir, nullptr);
    writable_ = dir;
    HostServices services;
    services.log = [this](const std::string& line) { log_.push_back(line); };
    services.assetRoot = assetDir();
    services.writablePath = writable_;
    auto audio = std::make_unique<engine::RecordingAudio>();
    // The raw pointer is taken before ownership moves into the services, and is good only while
    // the engine keeps the recorder.
    audio_ = audio.get();
    services.audio = std::move(audio);
    java_ = std::make_shared<FakeJava>();
    services.bridge = std::make_unique<FakeFacility>(java_);
    renderer_ = std::make_unique<engine::NullRenderer>();
    // The services get a plain pointer and the fixture stays the owner, which is why TearDown
    // resets renderer_ only after AppEntry::stop.
    services.renderer = renderer_.get();
    ASSERT_TRUE(AppEntry::start(std::move(services)));
    // Screens run here without the launch hook: the view as a 640 x 960 surface.
    engine::Director& d = engine::Director::instance();
    d.reset();
    d.setView(640, 960);
    d.setDesignResolution(640, 960, 0);
}

void GameTestEnv::TearDown() {
    AppEntry::stop();
    renderer_.reset();
    std::error_code ec;
    // With the error code overload a failed delete doesn't throw out of TearDown.
    std::filesystem::remove_all(writable_, ec);
}

bool GameTestEnv::useRealRenderer() {
    auto r = headless::createRenderer(640, 960);
    // A null renderer counts as no real one; returning here leaves the renderer from SetUp in
    // place.
    if (!r || dynamic_cast<engine::NullRenderer*>(r.get())) return false;
    HostServices drawing;
    drawing.renderer = r.get();
    // The new renderer is handed over first, because the assignment below destroys the old one.
    AppEntry::start(std::move(drawing));
    renderer_ = std::move(r);
    return true;
}

void GameTestEnv::runScene(engine::Scene* scene) {
    engine::Director::instance().runWithScene(scene);
}

void GameTestEnv::frames(int n) {
    for (int i = 0; i < n; ++i) AppEntry::frame(1.0f / 60.0f);
}

namespace {
void send(engine::TouchPhase phase, float x, float y) {
    engine::Vec2 view = engine::Director::instance().convertToView(engine::Vec2(x, y));
    // Every touch uses id 0, so these helpers can only act as a single finger.
    engine::TouchDispatcher::instance().dispatch(phase, {{0, view}});
}
}  // namespace

void GameTestEnv::down(float x, float y) {
    send(engine::TouchPhase::Began, x, y);
    frames(1);
}
void GameTestEnv::move(float x, float y) {
    send(engine::TouchPhase::Moved, x, y);
    frames(1);
}
void GameTestEnv::up(float x, float y) {
    send(engine::TouchPhase::Ended, x, y);
    frames(1);
}
void GameTestEnv::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// Takes steps + 2 frames, 12 by default. Going from x 100 to 200 in 10 steps, the first move is at
// 110 and the last at 200, where the finger also lifts. With 0 steps the loop is skipped, so
// nothing divides by zero.
void GameTestEnv::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    down(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    up(to.x, to.y);
}

bool GameTestEnv::logged(const std::string& line) const {
    return countLogged(line) > 0;
}

int GameTestEnv::countLogged(const std::string& line) const {
    // Matches whole lines only; part of a line does not count.
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

int GameTestEnv::countEffects(const std::string& path) const {
    return static_cast<int>(
        std::count(audio_->calls.begin(), audio_->calls.end(), "effect " + path));
}

}  // namespace testenv
