#pragma once
// A game running in-process for tests: the asset pack the build generated, a
// fresh writable directory, recorded log lines, sound calls and bridge calls,
// fixed 1/60 s frames and touches in design points.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace testenv {

// The Java side as tests set it: every method present unless listed missing.
struct FakeJava {
    std::vector<std::string> calls;    // "showAddBanner", "openURL https://..."
    std::vector<std::string> missing;  // method names whose lookup fails
    bool interstitialOpen = false;
    bool interstitialClosed = false;
};

class GameTestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` as the first scene (as the launch hook would).
    void runScene(engine::Scene* scene);
    void frames(int n);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    // down, `steps` moves evenly, up.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);

    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    int countEffects(const std::string& path) const;
    const std::vector<std::string>& logLines() const { return log_; }
    std::vector<std::string>& audioCalls() { return audio_->calls; }
    FakeJava& java() { return *java_; }
    const std::string& writableDir() const { return writable_; }
    // Installs a real renderer (GLES2 through EGL) when the machine offers one;
    // false otherwise (the test should then skip).
    bool useRealRenderer();

private:
    std::vector<std::string> log_;
    engine::RecordingAudio* audio_ = nullptr;  // owned by the engine
    std::shared_ptr<FakeJava> java_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string writable_;
};

// The generated asset pack.
std::string assetDir();

}  // namespace testenv
