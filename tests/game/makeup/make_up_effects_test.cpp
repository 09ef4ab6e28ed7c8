// The make-up screen's glitter, star bursts and voices: which file, where, with
// which settings, and which random draw picks them.

#include <stdlib.h>

#include <string>
#include <vector>

#include "Classes/makeup/MakeUpEffects.h"
#include "Classes/styling/HairFeedback.h"
#include "engine/base/FileSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameTestEnv.h"

namespace {

// Runs MakeUpEffects against a bare layer in a running scene and checks what each call leaves
// there. SetUp attaches the effects object to that layer, so the bursts it makes can be read both
// as the layer's children and through the latest-burst getters. Random choices are checked by
// seeding the global generator, drawing once to predict the result, then seeding it again before
// the real call. This works only while the call's choice comes from its first lrand48 draw.
class MakeUpEffectsTest : public testenv::GameTestEnv {
protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        engine::Scene* scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        runScene(scene);
        effects.attach(screen);
    }
    // A raw pointer that holds no reference: the layer lives as a child of the scene.
    engine::Layer* screen = nullptr;
    MakeUpEffects effects;
};

TEST_F(MakeUpEffectsTest, TheGlitterPuffsAtTheTableWithItsSettings) {
    effects.ShowGliter();
    engine::ParticleSystem* p = effects.latestGlitter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parent(), screen);
    EXPECT_EQ(p->zOrder(), 20);
    EXPECT_FLOAT_EQ(p->positionX(), 108);
    EXPECT_FLOAT_EQ(p->positionY(), 170.49295f);
    EXPECT_FLOAT_EQ(p->emissionRate(), 600);
    EXPECT_FLOAT_EQ(p->duration(), 1.7f);
    EXPECT_FLOAT_EQ(p->life(), 0.0001f);
    EXPECT_FLOAT_EQ(p->scale(), 1);
    EXPECT_FALSE(p->isBlendAdditive());
    EXPECT_TRUE(p->isActive());
    EXPECT_TRUE(p->hasDefinition()) << "makeup scene/cloth_stars.plist";
}

TEST_F(MakeUpEffectsTest, AStarBurstTakesItsFileFromTheNextRandomDraw) {
    // m = 0, 99, and 100 where the draw rounds up to 2^31 in single precision.
    struct Case {
        long r;
        int burst;
    };
    // 2147483647 has no exact float and rounds up to 2^31, giving m = 100; the result must then
    // wrap round to 1, not reach 6.
    for (const Case& c :
         {Case{0, 1}, Case{2126008810L, 5}, Case{2147483647L, 1}, Case{1288490189L, 1}})
        EXPECT_EQ(HairFeedback::voiceNumber(c.r, 5), c.burst) << c.r;

    // With no pack, the file asked for is named in the log.
    engine::FileSystem::setAssetRoot(writableDir());
    unsigned short state[3] = {0x1234, 0x5678, 0x9abc};
    for (int i = 0; i < 6; ++i) {
        seed48(state);
        int k = HairFeedback::voiceNumber(lrand48(), 5);
        // The prediction above used up a draw, so the same state is put back for ShowStarParticle
        // to draw the same number.
        seed48(state);
        effects.ShowStarParticle();
        std::string file = "particals/NatureParticle/cloth_stars" + std::to_string(k) + ".plist";
        EXPECT_NE(logLines().back().find(file), std::string::npos) << logLines().back();
        engine::ParticleSystem* p = effects.latestStars();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parent(), screen);
        EXPECT_EQ(p->zOrder(), 20);
        EXPECT_FLOAT_EQ(p->positionX(), 320);
        EXPECT_FLOAT_EQ(p->positionY(), 480);
        EXPECT_FLOAT_EQ(p->emissionRate(), 400);
        EXPECT_FLOAT_EQ(p->duration(), 0.7f);
        EXPECT_FALSE(p->isBlendAdditive());
        // Changing the lowest word by 4099 moves the next draw by about 0.37 of its range, so the
        // rounds do not repeat one number.
        state[0] = static_cast<unsigned short>(state[0] + 4099);
    }
}

TEST_F(MakeUpEffectsTest, PlaySoundGivesTheSparkleTheLineAndOneOfSevenVoices) {
    unsigned short state[3] = {7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        seed48(state);
        long r = lrand48();
        seed48(state);
        // Emptied each round so that the comparison below covers this call's sounds alone, in
        // order.
        audioCalls().clear();
        size_t lines = logLines().size();
        effects.PlaySound();
        int k = HairFeedback::voiceNumber(r, 7);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 7);
        EXPECT_EQ(audioCalls(), (std::vector<std::string>{
                                    "effect sounds vanitoria/sparkle.mp3",
                                    "effect sounds vanitoria/" + std::to_string(k) + ".mp3"}));
        // Exactly one new line proves that back() below belongs to this call.
        ASSERT_EQ(logLines().size(), lines + 1);
        EXPECT_EQ(logLines().back(), "playing random sound here...");
        state[0] = static_cast<unsigned short>(state[0] + 977);
    }
}

TEST_F(MakeUpEffectsTest, SpentBurstsLeaveTheScreenWhileQuickOnesRunSideBySide) {
    for (int i = 0; i < 3; ++i) effects.ShowStarParticle();
    effects.ShowGliter();
    frames(1);
    // Three star bursts and one glitter make four: a new burst does not replace one still running.
    EXPECT_EQ(screen->children().size(), 4u);
    // A minute of frames: every burst has run out and gone.
    frames(60 * 60);
    EXPECT_EQ(screen->children().size(), 0u);
    EXPECT_NE(effects.latestStars(), nullptr);  // still held for its owner
}

}  // namespace
