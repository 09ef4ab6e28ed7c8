// Sound through SDL2_mixer on SDL's dummy audio driver: real decoding, no
// speakers. Bad sounds are reported once by name and never stop play.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SilentAudio.h"

namespace {

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        engine::FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
        // Set before a test opens the mixer, since SDL reads the variable when audio is
        // initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Removing the pack is harmless when a test never made one, and it deletes links without
    // following them, so the shared sounds survive.
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        engine::setLogSink(nullptr);
        engine::FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
        std::filesystem::remove_all(ownPack);
    }
    // Counts lines that mention the path, not mentions, so one line naming it twice still counts
    // once.
    int logsNaming(const std::string& path) const {
        int n = 0;
        for (const auto& line : log) n += line.find(path) != std::string::npos;
        return n;
    }

    // A pack of this process's own for the sounds a test breaks: the shared pack
    // stays whole for the tests running beside it, which read every sound in it.
    void useOwnPack(const std::vector<std::string>& goodSounds) {
        std::filesystem::create_directories(ownPack);
        // Only the pack's top folder has been created, so the names given must not lie in
        // subfolders.
        for (const std::string& s : goodSounds)
            std::filesystem::create_symlink(std::filesystem::path(TRESSORIA_ASSET_DIR) / s,
                                            ownPack / s);
        engine::FileSystem::setAssetRoot(ownPack.string());
    }

    std::vector<std::string> log;
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path ownPack =
        std::filesystem::temp_directory_path() / ("mixer-own-pack-" + std::to_string(getpid()));
};

TEST_F(MixerAudioTest, PlaysWavAndMp3EffectsAndMusic) {
    auto audio = desktop::MixerAudio::open();
    ASSERT_TRUE(audio) << (log.empty() ? "" : log.back());
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("btnclick.wav");
        audio->playEffect("hairbrush.mp3");
    }
    // Six plays of two files leave two cache entries, so repeats reuse the decoded sound.
    EXPECT_EQ(audio->cachedEffects(), 2u);
    audio->playBackgroundMusic("hairbrush.mp3", true);
    audio->setBackgroundMusicVolume(0.8f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->setBackgroundMusicVolume(7.0f);  // out of range is clamped, never an error
    audio->stopAllEffects();
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(MixerAudioTest, AMissingOrBrokenSoundIsLoggedOnceByName) {
    useOwnPack({"btnclick.wav", "hairbrush.mp3"});
    // A real file in the private pack, written after useOwnPack has made the folder; it has the
    // opening letters of a wave file but nothing decodable behind them.
    std::ofstream(ownPack / "desktop-test-broken.wav") << "RIFF not really a wave file";
    auto audio = desktop::MixerAudio::open();
    ASSERT_TRUE(audio);
    const std::string names[] = {"no such effect.wav", "desktop-test-broken.wav"};
    // Three rounds, because the point is that the second and third failures of the same sound stay
    // quiet.
    for (int i = 0; i < 3; ++i) {
        for (const auto& name : names) audio->playEffect(name);
        audio->playBackgroundMusic("no such tune.mp3", true);
    }
    for (const auto& name : names) EXPECT_EQ(logsNaming(name), 1) << name;
    EXPECT_EQ(logsNaming("no such tune.mp3"), 1);
    // Play goes on: a good sound still plays afterwards.
    log.clear();
    // The log was cleared first, so a complaint about either good sound would show up here.
    audio->playEffect("btnclick.wav");
    audio->playBackgroundMusic("hairbrush.mp3", true);
    EXPECT_TRUE(log.empty());
}

// Every sound of the pack broken in each way in turn, among good ones: half the
// sounds broken, then the other half, each played as the game plays it (the
// music as music, the rest as effects, each three times). Each broken file is
// named by one line and plays nothing; every good one still plays.
TEST_F(MixerAudioTest, EveryBrokenSoundIsOneLineAndTheRestPlays) {
    namespace fs = std::filesystem;
    // Paths are kept relative to the pack, the form in which sounds are asked for and in which log
    // lines are searched.
    const std::string pack = TRESSORIA_ASSET_DIR;
    const std::string music = "music/tressoria theme.mp3";
    std::vector<std::string> sounds;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".wav" || ext == ".mp3" || ext == ".ogg")
            sounds.push_back(fs::relative(entry.path(), pack).string());
    }
    // Directory iteration has no fixed order; sorting makes the even and odd halves the same on
    // each run.
    std::sort(sounds.begin(), sounds.end());
    ASSERT_GE(sounds.size(), 10u);
    // Without the theme in the list the music branch below would never run and the test would pass
    // without checking it.
    ASSERT_NE(std::find(sounds.begin(), sounds.end(), music), sounds.end());
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string garbage(4096, '\0');
    // A fixed seed gives the same garbage bytes on every run, so a failure can be repeated.
    std::mt19937 gen(3);
    for (char& c : garbage) c = char(gen());
    const std::string png = bytesOf(pack + "/next.png");
    ASSERT_FALSE(png.empty());
    const struct {
        const char* what;
        bool missing;
        std::string bytes;  // "" with cut: the file's first 24 bytes
        bool cut;
    } kinds[] = {
        {"garbage", false, garbage, false}, {"a PNG", false, png, false},
        {"zero bytes", false, "", false},   {"a cut header", false, "", true},
        {"missing", true, "", false},
    };
    const fs::path root = fs::temp_directory_path() / ("mixer-broken-" + std::to_string(getpid()));
    for (const auto& kind : kinds) {
        // A sound is broken when its index modulo 2 equals half: the first pass breaks 0, 2, 4 and
        // so on, the second 1, 3, 5. Over both passes each sound is broken once and good once for
        // every kind of damage.
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(std::string(kind.what) + (half ? ", odd sounds" : ", even sounds"));
            // Starts from an empty tree, so no link or file from the previous pass can stand in
            // for one that should be missing now.
            fs::remove_all(root);
            std::vector<std::string> broken, good;
            for (size_t i = 0; i < sounds.size(); ++i) {
                const fs::path to = root / sounds[i];
                fs::create_directories(to.parent_path());
                if (int(i % 2) != half) {
                    fs::create_symlink(fs::path(pack) / sounds[i], to);
                    good.push_back(sounds[i]);
                    continue;
                }
                broken.push_back(sounds[i]);
                // Already listed as broken, but nothing is written, so the path simply does not
                // exist.
                if (kind.missing) continue;
                std::ofstream(to, std::ios::binary)
                    << (kind.cut ? bytesOf(fs::path(pack) / sounds[i]).substr(0, 24) : kind.bytes);
            }
            engine::FileSystem::setAssetRoot(root.string());
            log.clear();
            // Opened anew for each pass after the root is switched, so sounds cached or already
            // reported by the previous object do not affect the counts.
            auto audio = desktop::MixerAudio::open();
            ASSERT_TRUE(audio);
            for (int round = 0; round < 3; ++round)
                for (const std::string& s : sounds) {
                    if (s == music) {
                        audio->playBackgroundMusic(s, true);
                        const bool isGood = std::find(good.begin(), good.end(), s) != good.end();
                        // The music loops, so a good tune is still playing when asked, while a
                        // broken one must leave nothing playing in any of the three rounds.
                        EXPECT_EQ(Mix_PlayingMusic() != 0, isGood) << s;
                        continue;
                    }
                    const int before = Mix_Playing(-1);
                    // Clears the channels first, so the count afterwards is exactly 1 for a good
                    // effect and 0 for a broken one; the earlier count only helps to explain a
                    // failure.
                    audio->stopAllEffects();
                    audio->playEffect(s);
                    const bool isGood = std::find(good.begin(), good.end(), s) != good.end();
                    EXPECT_EQ(Mix_Playing(-1), isGood ? 1 : 0) << s << " (" << before << " before)";
                }
            for (const std::string& s : broken) EXPECT_EQ(logsNaming(s), 1) << s;
            for (const std::string& s : good) EXPECT_EQ(logsNaming(s), 0) << s;
            // Together with one line per broken sound and none per good one, the equal total rules
            // out log lines that name no sound.
            EXPECT_EQ(log.size(), broken.size());
        }
    }
    fs::remove_all(root);
    engine::FileSystem::setAssetRoot(pack);
}

TEST_F(MixerAudioTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    // Overrides the dummy driver from SetUp with a name SDL does not know, so opening the device
    // fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<engine::AudioBackend> audio = desktop::createAudio();
    ASSERT_TRUE(audio);
    EXPECT_NE(dynamic_cast<desktop::SilentAudio*>(audio.get()), nullptr);
    // The fallback is reported by a single line, checked before the calls below, which need only
    // return without a device.
    EXPECT_EQ(log.size(), 1u);
    audio->playEffect("btnclick.wav");
    audio->playBackgroundMusic("hairbrush.mp3", true);
    audio->pauseBackgroundMusic();
}

}  // namespace
