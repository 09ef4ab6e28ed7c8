// The feedback of the styling screens: picture swaps, sparkles and voices.

#include <unistd.h>

#include "Classes/styling/HairFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTestEnv.h"

// Checks the feedback helper of the styling screens through its calls and their visible results.
// The voice cases need no scene: a draw goes in and a voice number comes out. The other tests
// share a fixture that attaches the helper to a running scene, then read back sprites, log lines,
// audio calls and the latest particle node.
struct VoiceCase {
    long draw;
    int voice;
};

class VoiceNumberTest : public ::testing::TestWithParam<VoiceCase> {};

// The expected values fit a draw scaled to 0..100, taken modulo 9, plus 1: 1073741824 is half of
// 2^31, so 50, 50 % 9 = 5, voice 6. 2147483520 is the largest float below 2^31, so it still gives
// 99 and voice 1.
TEST_P(VoiceNumberTest, SinglePrecision) {
    EXPECT_EQ(HairFeedback::voiceNumber(GetParam().draw, 9), GetParam().voice);
}

// The largest draw rounds up to 2^31 in single precision and gives 100, not 99.
INSTANTIATE_TEST_SUITE_P(Draws, VoiceNumberTest,
                         ::testing::Values(VoiceCase{0, 1}, VoiceCase{21474837, 2},
                                           VoiceCase{1073741824, 6}, VoiceCase{2147483520, 1},
                                           VoiceCase{2147483647, 2}));

class HairFeedbackTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        // Skipping returns before the scene exists, so scene_ stays null, and the test body does
        // not run.
        if (::access((testenv::assetDir() + "/dot.png").c_str(), R_OK) != 0)
            GTEST_SKIP() << "the asset pack has not been generated in " << testenv::assetDir();
        scene_ = engine::Scene::create();
        runScene(scene_);
        feedback.attach(scene_, engine::Size(640, 960));
    }
    engine::Scene* scene_ = nullptr;
    HairFeedback feedback;
};

TEST_F(HairFeedbackTest, ChangetextureTakesThePictureAndItsSize) {
    engine::Sprite* s = engine::Sprite::create("dot.png");
    s->setScale(2);
    scene_->addChild(s);
    HairFeedback::changetexture(s, "arrow.png");
    EXPECT_EQ(s->picturePath(), "arrow.png");
    // The size is the picture's own; the scale of 2 set above neither enters it nor is reset by
    // the swap.
    EXPECT_EQ(s->contentSize(), engine::Size(44, 145));
    EXPECT_EQ(s->scale(), 2);

    // A missing picture shows as a broken one does: the placeholder, in sight.
    HairFeedback::changetexture(s, "no such picture.png");
    EXPECT_EQ(s->picturePath(), "no such picture.png");
    EXPECT_EQ(s->contentSize(), engine::Size(64, 64));
    int named = 0;
    for (const std::string& line : logLines())
        named += line.find("no such picture.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(named, 1);
}

TEST_F(HairFeedbackTest, HairBrushSoundIsBrushSparkleVoice) {
    feedback.HairBrushSound();
    // Fatal on a wrong count, since the lines below index the list.
    ASSERT_EQ(audioCalls().size(), 3u);
    EXPECT_EQ(audioCalls()[0], "effect hairbrush.mp3");
    EXPECT_EQ(audioCalls()[1], "effect sparkle.wav");
    // A prefix test: rfind from position 0 can match only there. The file is picked at random, so
    // only its folder is fixed.
    EXPECT_EQ(audioCalls()[2].rfind("effect sounds vanitoria/", 0), 0u);
    EXPECT_TRUE(logged("playing random sound here..."));

    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(feedback.latestParticle());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->parent(), scene_);
    EXPECT_EQ(sparkle->zOrder(), 10);
    // The centre of the 640x960 size given to attach.
    EXPECT_EQ(sparkle->position(), engine::Vec2(320, 480));
}

TEST_F(HairFeedbackTest, SpentSparklesLeaveTheScreenAndTheLatestStaysReadable) {
    size_t before = scene_->children().size();
    for (int i = 0; i < 20; ++i) {
        feedback.showParticle();
        frames(3);
    }
    EXPECT_GT(scene_->children().size(), before);
    // 600 frames with no new sparkle, enough for the last of the 20 to finish.
    frames(60 * 10);
    EXPECT_EQ(scene_->children().size(), before) << "every finished sparkle has left";
    // The node has left the scene by now, yet the pointer must still be valid.
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(feedback.latestParticle());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->particleCount(), 0);
}
