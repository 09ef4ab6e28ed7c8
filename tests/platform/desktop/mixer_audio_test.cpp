// Sound through SDL2_mixer on SDL's dummy audio driver: real decoding, no
// speakers. Bad sounds are reported once by name and never stop play.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SilentAudio.h"

namespace {

// Collects log lines instead of printing them, and picks SDL's dummy driver through the
// environment, which must be set before the audio is opened.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        engine::FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        // The sink captures the fixture, so it has to be removed before the fixture is destroyed.
        engine::setLogSink(nullptr);
        std::filesystem::remove(broken);
    }
    // Counts the lines that contain the name; a line that holds it twice still counts once.
    int logsNaming(const std::string& path) const {
        int n = 0;
        for (const auto& line : log) n += line.find(path) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;
    // Placed inside the asset root because sounds are asked for by a name relative to it. TearDown
    // removes it whether or not a test wrote it.
    std::string broken = std::string(TRESSORIA_ASSET_DIR) + "/desktop-test-broken.wav";
};

TEST_F(MixerAudioTest, PlaysWavAndMp3EffectsAndMusic) {
    auto audio = desktop::MixerAudio::open();
    ASSERT_TRUE(audio) << (log.empty() ? "" : log.back());
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("btnclick.wav");
        audio->playEffect("hairbrush.mp3");
    }
    // Six plays of two names leave two cached sounds, one per file.
    EXPECT_EQ(audio->cachedEffects(), 2u);
    audio->playBackgroundMusic("hairbrush.mp3", true);
    audio->setBackgroundMusicVolume(0.8f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->setBackgroundMusicVolume(7.0f);  // out of range is clamped, never an error
    audio->stopAllEffects();
    // The message after << is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(MixerAudioTest, AMissingOrBrokenSoundIsLoggedOnceByName) {
    std::ofstream(broken) << "RIFF not really a wave file";
    auto audio = desktop::MixerAudio::open();
    ASSERT_TRUE(audio);
    // One file that is absent and one that exists but cannot be decoded; three tries of each may
    // log only once.
    const std::string names[] = {"no such effect.wav", "desktop-test-broken.wav"};
    for (int i = 0; i < 3; ++i) {
        for (const auto& name : names) audio->playEffect(name);
        audio->playBackgroundMusic("no such tune.mp3", true);
    }
    for (const auto& name : names) EXPECT_EQ(logsNaming(name), 1) << name;
    EXPECT_EQ(logsNaming("no such tune.mp3"), 1);
    // Play goes on: a good sound still plays afterwards.
    log.clear();
    audio->playEffect("btnclick.wav");
    audio->playBackgroundMusic("hairbrush.mp3", true);
    EXPECT_TRUE(log.empty());
}

TEST_F(MixerAudioTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    // Replaces the dummy driver with a name SDL does not know, so opening the device fails.
    // createAudio must still return a usable backend and log a single line.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<engine::AudioBackend> audio = desktop::createAudio();
    ASSERT_TRUE(audio);
    EXPECT_NE(dynamic_cast<desktop::SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(log.size(), 1u);
    audio->playEffect("btnclick.wav");
    audio->playBackgroundMusic("hairbrush.mp3", true);
    audio->pauseBackgroundMusic();
}

}  // namespace
