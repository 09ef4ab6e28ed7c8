#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

using namespace engine;

namespace {

// A host that prints every call (the headless driver) plays round after round
// in one process: the lines it has printed must not pile up in the backend.
TEST(RecordingAudioTest, APrintingHostKeepsNoLineAndATestKeepsEvery) {
    struct Case {
        bool keep;
        size_t kept;
    };
    const Case cases[] = {{true, 3000}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep ? "kept" : "handed over only");
        RecordingAudio audio;
        audio.keep = c.keep;
        std::vector<std::string> printed;
        audio.onCall = [&](const std::string& line) { printed.push_back(line); };
        for (int round = 0; round < 1000; ++round) {
            audio.playEffect("sounds/comb.wav");
            audio.pauseBackgroundMusic();
            audio.resumeBackgroundMusic();
        }
        EXPECT_EQ(audio.calls.size(), c.kept);
        ASSERT_EQ(printed.size(), 3000u);
        EXPECT_EQ(printed.front(), "effect sounds/comb.wav");
        EXPECT_EQ(printed.back(), "music-resume");
    }
}

}  // namespace
