/*
 * Runs whole particle systems through the Director's main loop at 60 frames a second and checks
 * how many particles live, what is drawn and when a system leaves its scene. The fixture's make()
 * writes a plist, creates a system from it and adds it to the scene; frames() then advances time,
 * and the capturing renderer holds the quads of the last frame. Most expected numbers rest on one
 * rule: at 60 particles a second one is born each frame, and it already ages by that frame. Varied
 * emitters are used just for the tests of randomness.
 */
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "engine/base/JsonWriter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// At the emission rate of 60 used by still(), one frame yields exactly one particle, which makes
// frame counts and particle counts comparable.
constexpr float kFrame = 1 / 60.f;

// Keeps the quads of the last frame for checks on what was drawn.
class CapturingRenderer : public NullRenderer {
public:
    void beginFrame(int w, int h, Size design) override {
        NullRenderer::beginFrame(w, h, design);
        quads.clear();
        batches = 0;
    }
    void drawQuads(Texture* texture, const Quad* q, size_t count, BlendFunc blend) override {
        NullRenderer::drawQuads(texture, q, count, blend);
        // Appended, not assigned: a frame may draw several batches, and the quads of the earlier
        // ones must remain.
        quads.insert(quads.end(), q, q + count);
        lastBlend = blend;
        ++batches;
    }
    std::vector<Quad> quads;
    int batches = 0;
    BlendFunc lastBlend;
};

// Corners 0 and 3 are diagonal, so their midpoint is the centre at any rotation.
Vec2 centre(const Quad& q) {
    return (q.v[0].pos + q.v[3].pos) * 0.5f;
}
// Holds only for quads that are not rotated: after a quarter turn corners 0 and 1 share the same
// x, and the result would be 0.
float width(const Quad& q) {
    return q.v[1].pos.x - q.v[0].pos.x;
}

class ParticleSystemTest : public particletest::AssetDirTest {
protected:
    void SetUp() override {
        // Must come first: it resets the Director, which would otherwise undo the view, renderer
        // and scene set below.
        AssetDirTest::SetUp();
        Director::instance().setView(640, 960);
        Director::instance().setRenderer(&renderer);
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        writePng("dot.png", 4, 4);
    }
    void TearDown() override {
        // The renderer is a member of the fixture, so the Director must let go of it before the
        // fixture is destroyed.
        Director::instance().setRenderer(nullptr);
        AssetDirTest::TearDown();
    }
    // A still, unvarying emitter: every particle sits where it was born.
    std::map<std::string, double> still(std::map<std::string, double> more = {}) {
        // The finish size of -1 keeps particles at their start size, as the width checks further
        // down show. Green and blue are left out and come out as 0.
        std::map<std::string, double> keys = {
            {"maxParticles", 100},     {"particleLifespan", 1},    {"emissionRate", 60},
            {"startParticleSize", 10}, {"finishParticleSize", -1}, {"startColorRed", 1},
            {"startColorAlpha", 1},    {"finishColorRed", 1},      {"finishColorAlpha", 1}};
        // Entries in more replace the defaults of the same name or add new keys.
        for (auto& [k, v] : more) keys[k] = v;
        return keys;
    }
    // Overwrites p.plist on each call, so systems made in one test can have different definitions.
    ParticleSystem* make(const std::map<std::string, double>& keys) {
        writePlist("p.plist", keys, "<key>textureFileName</key><string>dot.png</string>");
        ParticleSystem* ps = ParticleSystem::create("p.plist");
        scene->addChild(ps);
        // Kept past the moment a finished system leaves the scene.
        kept.emplace_back(ps);
        return ps;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }

    CapturingRenderer renderer;
    Scene* scene = nullptr;
    // Holds a reference to each system from make(), so a test can still question one that has left
    // the scene. They are released with the fixture, after TearDown.
    std::vector<RefPtr<ParticleSystem>> kept;
};

TEST_F(ParticleSystemTest, ADurationStopsEmissionAndTheParticlesDieAfterTheirLife) {
    // Just over a second: the oldest dies at frame 61, the youngest at frame 90.
    ParticleSystem* ps = make(still({{"duration", 0.5}, {"particleLifespan", 1.01}}));
    // A life of 1.01 s is 60.6 frames. A particle born in frame 1 is 60 frames old in frame 60 and
    // still lives; in frame 61 it is past its life. So one born in frame n dies in frame n + 60.
    frames(29);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 29);
    frames(1);
    EXPECT_FALSE(ps->isActive()) << "0.5 s of 1/60 s frames";
    EXPECT_EQ(ps->particleCount(), 30) << "60 per second for 0.5 s";
    frames(30);
    EXPECT_EQ(ps->particleCount(), 30) << "none is older than its life yet";
    // This is frame 89: the particles born in frames 1 to 29 are dead, and the one born in frame
    // 30 has a single frame left.
    frames(29);
    EXPECT_EQ(ps->particleCount(), 1);
    // Set just before the last particle dies, since a finished system would otherwise leave the
    // scene in the next frame and the parent check below would fail.
    ps->setAutoRemoveOnFinish(false);
    frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(renderer.lastFrameStats().quads, 0);
    EXPECT_EQ(ps->parent(), scene) << "stays when asked to";
    frames(60);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing emitted after stopping";
}

// Finished bursts left in the screen pile up: after one lesson most of a
// styling screen's children were spent systems.
TEST_F(ParticleSystemTest, AStoppedEmptySystemLeavesItsParentByItself) {
    // The first case emits for 6 frames and then needs the 12 frames of the last life, 18 in all.
    // The second is stopped after 6 frames, and its 12 are counted from the stop. The third keeps
    // emitting, so it must still be there when the loop gives up.
    const struct {
        const char* what;
        std::map<std::string, double> keys;
        bool stopByHand;
        int framesUntilGone;  // 0: still there after 120 frames
    } cases[] = {
        {"a duration runs out, then the last life",
         still({{"duration", 0.1}, {"particleLifespan", 0.2}}), false, 18},
        {"endless until stopped", still({{"duration", -1}, {"particleLifespan", 0.2}}), true, 12},
        {"endless and never stopped", still({{"duration", -1}, {"particleLifespan", 0.2}}), false,
         0},
    };
    for (const auto& c : cases) {
        ParticleSystem* ps = make(c.keys);
        if (c.stopByHand) {
            frames(6);
            ps->stopSystem();
        }
        int frame = 0;
        // The limit of 120 frames ends the loop for the endless case, and for a system that
        // wrongly stays.
        while (ps->parent() && frame < 120) {
            frames(1);
            ++frame;
        }
        if (c.framesUntilGone == 0) {
            EXPECT_EQ(ps->parent(), scene) << c.what;
            // Removed by hand because this one will not leave, and the last check expects an empty
            // scene.
            ps->removeFromParent();
            continue;
        }
        EXPECT_EQ(ps->parent(), nullptr) << c.what;
        EXPECT_EQ(frame, c.framesUntilGone) << c.what;
        EXPECT_EQ(ps->particleCount(), 0) << c.what;
        // A reset after it left brings it back to emit, once added again.
        ps->resetSystem();
        scene->addChild(ps);
        frames(2);
        EXPECT_EQ(ps->particleCount(), 2) << c.what;
        ps->removeFromParent();
    }
    EXPECT_TRUE(scene->children().empty());
}

// Even for a missing file create() returns a system and not null. It has nothing to emit, so it
// counts as finished and is removed in the first frame.
TEST_F(ParticleSystemTest, ABadFileGivesASystemThatLeavesAtTheFirstFrame) {
    ParticleSystem* ps = ParticleSystem::create("gone.plist");
    // Keeps the system alive past its removal, so that its parent can still be read.
    RefPtr<ParticleSystem> keep(ps);
    scene->addChild(ps);
    frames(1);
    EXPECT_EQ(ps->parent(), nullptr);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesAndResetStartsAfresh) {
    ParticleSystem* ps = make(still({{"duration", 1}}));
    frames(10);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // Five more frames neither add a particle nor end one: emission has stopped, and the oldest is
    // 15 frames into a life of 60.
    frames(5);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 0);
    // Ten frames had run before the stop. If they still counted towards the duration of 1 s,
    // emission would end after 50 frames and not 60.
    frames(59);
    EXPECT_TRUE(ps->isActive()) << "the duration counts from the reset";
    frames(1);
    EXPECT_FALSE(ps->isActive());
}

// The setters are called before the first frame, so they apply to each particle emitted here. At
// 120 a second two are born per frame, and a life of 0.09 s is 5.4 frames, so after 6 frames the
// pair from frame 1 is gone and five pairs remain.
TEST_F(ParticleSystemTest, SettersOverrideTheDefinition) {
    ParticleSystem* ps = make(still());
    ps->setEmissionRate(120);
    ps->setDuration(0.25f);
    ps->setLife(0.09f);
    frames(6);
    EXPECT_EQ(ps->particleCount(), 10) << "two a frame, each living five frames";
    // Now at frame 26: emission ended at 0.25 s, which is frame 15, and the last pair died five
    // frames later.
    frames(20);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->setBlendAdditive(true);
    EXPECT_TRUE(ps->isBlendAdditive());
    EXPECT_EQ(ps->blendFunc(), BlendFunc::additive());
    ps->setBlendAdditive(false);
    EXPECT_EQ(ps->blendFunc(), BlendFunc::normal());
}

TEST_F(ParticleSystemTest, DrawsAllParticlesAsOneBatchWhereTheyWereBorn) {
    ParticleSystem* ps = make(still({{"blendFuncSource", 770}, {"blendFuncDestination", 1}}));
    // The emitter moves between the two births, so one particle belongs at each place. If
    // particles were drawn relative to the emitter, both would appear near the second position.
    ps->setPosition(100, 50);
    frames(1);
    ps->setPosition(300, 400);
    frames(1);
    ASSERT_EQ(renderer.batches, 1);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1);
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.lastBlend, BlendFunc::additive());
    // Drawing order among particles is free; find each by place.
    bool first = false, second = false;
    for (const Quad& q : renderer.quads) {
        Vec2 c = centre(q);
        first |= std::fabs(c.x - 100) < 1e-3f && std::fabs(c.y - 50) < 1e-3f;
        second |= std::fabs(c.x - 300) < 1e-3f && std::fabs(c.y - 400) < 1e-3f;
        EXPECT_NEAR(width(q), 10, 1e-3f);
        EXPECT_EQ(q.v[0].color.r, 255);
        EXPECT_EQ(q.v[0].color.g, 0);
        EXPECT_EQ(q.v[0].color.a, 255);
        EXPECT_EQ(q.v[2].uv, ps->texture()->uvOf(Vec2(0, 0)))
            << "top-left corner shows the picture's top row";
    }
    EXPECT_TRUE(first) << "moving the emitter leaves live particles in place";
    EXPECT_TRUE(second);
}

// Scale acts on distance and size alike, and the particle's own rotation turns its quad without
// changing its path.
TEST_F(ParticleSystemTest, ScaleRotationAndOpacityReachTheQuads) {
    ParticleSystem* ps =
        make(still({{"speed", 60}, {"angle", 0}, {"rotationStart", 90}, {"rotationEnd", 90}}));
    ps->setPosition(200, 200);
    ps->setScale(0.5f);
    frames(30);
    ASSERT_FALSE(renderer.quads.empty());
    // The oldest particle flew right for 30 frames at 60 points/s, at half scale.
    float farthest = 0;
    for (const Quad& q : renderer.quads) {
        farthest = std::max(farthest, centre(q).x - 200);
        EXPECT_NEAR(centre(q).y, 200, 1e-3f);
        // A quarter turn clockwise: the bottom-left corner lands at the top-left.
        EXPECT_NEAR(q.v[0].pos.y - centre(q).y, 2.5f, 1e-3f);
        EXPECT_NEAR(q.v[0].pos.x - centre(q).x, -2.5f, 1e-3f);
    }
    // 60 points a second is one point a frame, so 30 frames give 30 points, halved by the scale to
    // 15.
    EXPECT_NEAR(farthest, 15, 1e-3f);

    // The particles have full alpha, so the node's opacity of 128 reaches the vertex colour
    // unchanged.
    ps->setOpacity(128);
    frames(1);
    EXPECT_EQ(renderer.quads.front().v[0].color.a, 128);
}

TEST_F(ParticleSystemTest, FinishSizeAndColourAreReachedAtTheEndOfLife) {
    // A pool of one keeps a second particle from being born while the first lives, so quads[0] is
    // the same particle in both checks.
    ParticleSystem* ps = make(still({{"maxParticles", 1},
                                     {"startParticleSize", 40},
                                     {"finishParticleSize", 0},
                                     {"finishColorRed", 0},
                                     {"startColorGreen", 0},
                                     {"finishColorGreen", 1}}));
    frames(1);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // After one frame a sixtieth of the life is used up: 40 * 59 / 60 = 39.33.
    EXPECT_NEAR(width(renderer.quads[0]), 40 * (59 / 60.f), 0.01f);
    // At frame 59 a sixtieth of the life remains. The width is 40 / 60 = 0.67, red has fallen to
    // 255 / 60 = 4.25, and green has risen to 250.75, hence the limits of 5 and 250. One frame
    // more and the particle could be gone.
    frames(58);
    ASSERT_EQ(renderer.quads.size(), 1u);
    EXPECT_NEAR(width(renderer.quads[0]), 40 / 60.f, 0.01f);
    EXPECT_LE(renderer.quads[0].v[0].color.r, 5);
    EXPECT_GE(renderer.quads[0].v[0].color.g, 250);
    (void)ps;
}

// The radius shrinks evenly over the life of 1 s, from 100 to 10, which is 90 / 60 = 1.5 a frame:
// 98.5 after the first frame and 11.5 after the 59th.
TEST_F(ParticleSystemTest, RadiusModeSpiralsFromMaxToMinRadius) {
    ParticleSystem* ps = make(still({{"emitterType", 1},
                                     {"maxParticles", 1},
                                     {"maxRadius", 100},
                                     {"minRadius", 10},
                                     {"rotatePerSecond", 90},
                                     {"angle", 0}}));
    ps->setPosition(320, 480);
    // Measured from the emitter's position; at() throws if nothing was drawn, which is a clearer
    // failure than reading past the end.
    auto radius = [&] {
        Vec2 d = centre(renderer.quads.at(0)) - Vec2(320, 480);
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    frames(1);
    EXPECT_NEAR(radius(), 100 - 90 / 60.f, 0.01f);
    frames(58);
    EXPECT_NEAR(radius(), 10 + 90 / 60.f, 0.01f);
    // 90 degrees a second, counter-clockwise from the right: nearly straight up.
    Vec2 d = centre(renderer.quads.at(0)) - Vec2(320, 480);
    EXPECT_GT(d.y, 0);
    // 59 frames at 90 degrees a second make 88.5 degrees. Orbits turn counter-clockwise, the
    // opposite of a node's own rotation.
    EXPECT_NEAR(std::atan2(d.y, d.x), 3.14159265f / 2 * 59 / 60.f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](uint64_t seed) {
        // Systems from the run before would add their quads to the same frame and spoil the
        // comparison.
        scene->removeAllChildren();
        ParticleSystem* ps = make({{"maxParticles", 50},
                                   {"particleLifespan", 2},
                                   {"particleLifespanVariance", 1},
                                   {"speed", 100},
                                   {"speedVariance", 50},
                                   {"angleVariance", 180},
                                   {"startParticleSize", 8},
                                   {"startParticleSizeVariance", 4},
                                   {"startColorAlpha", 1},
                                   {"finishColorAlpha", 1}});
        // Set before the first frame, because the random values are used when particles are born.
        ps->setRandomSeed(seed);
        frames(30);
        std::vector<float> xs;
        for (const Quad& q : renderer.quads) xs.push_back(q.v[0].pos.x);
        return xs;
    };
    // The runs are compared float for float, with no tolerance: the same seed must repeat the
    // exact sequence. Seed 8 shows that the seed has an effect at all.
    std::vector<float> a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The first loop records six numbers from lrand48. The second part starts from the same seed but
// runs an emitter between the third and the fourth number. The sequences match only if the emitter
// takes nothing from that shared generator.
TEST_F(ParticleSystemTest, NeverDrawsFromTheGamesRandomSequence) {
    srand48(1234);
    std::vector<long> reference;
    for (int i = 0; i < 6; ++i) reference.push_back(lrand48());

    srand48(1234);
    std::vector<long> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(lrand48());
    // Many variances are set so that the emitter really needs random values; an unvarying one
    // could pass without proving anything.
    ParticleSystem* ps = make({{"maxParticles", 200},
                               {"particleLifespan", 1},
                               {"particleLifespanVariance", 0.5},
                               {"speedVariance", 50},
                               {"angleVariance", 180},
                               {"startColorVarianceRed", 0.5},
                               {"sourcePositionVariancex", 30},
                               {"startParticleSize", 4},
                               {"startColorAlpha", 1}});
    frames(60);
    // A reset must leave the shared generator alone too, not just emission and updating.
    ps->resetSystem();
    frames(5);
    EXPECT_GT(ps->particleCount(), 0);
    for (int i = 0; i < 3; ++i) seen.push_back(lrand48());
    EXPECT_EQ(seen, reference);
}

TEST_F(ParticleSystemTest, DescribesActivityAndCount) {
    ParticleSystem* ps = make(still({{"duration", 0.1}}));
    frames(3);
    JsonWriter json;
    // describe() adds its members to an object that the caller has already opened and will close.
    json.beginObject();
    ps->describe(json);
    json.endObject();
    EXPECT_EQ(json.str(), R"({"active":true,"particles":3})");
    EXPECT_STREQ(ps->typeName(), "ParticleSystem");
}

TEST_F(ParticleSystemTest, BadDefinitionsAreReportedOnceAndGiveAHarmlessSystem) {
    // A single space stands for the file without content, because an empty text means that no file
    // is written. The expected log lines are beginnings, so a message may go on to give a reason,
    // as some cases require.
    const struct {
        const char* what;
        const char* file;
        std::string text;  // empty: the file is not written
        const char* logged;
    } cases[] = {
        {"missing", "gone.plist", "", "particle definition missing: gone.plist"},
        {"empty file", "empty.plist", " ", "particle definition malformed: empty.plist"},
        {"not XML", "junk.plist", "<plist><dict><key>",
         "particle definition malformed: junk.plist"},
        {"no pool size", "nopool.plist",
         "<plist><dict><key>particleLifespan</key><real>1</real></dict></plist>",
         "particle definition malformed: nopool.plist (maxParticles is missing)"},
        {"unknown mode", "mode.plist",
         "<plist><dict><key>maxParticles</key><integer>5</integer>"
         "<key>emitterType</key><integer>7</integer></dict></plist>",
         "particle definition malformed: mode.plist"},
        {"huge pool", "huge.plist",
         "<plist><dict><key>maxParticles</key><real>1e12</real></dict></plist>",
         "particle definition malformed: huge.plist"},
        {"text for a number", "text.plist",
         "<plist><dict><key>maxParticles</key><integer>5</integer>"
         "<key>speed</key><string>fast</string></dict></plist>",
         "particle definition malformed: text.plist (speed is not a number)"},
        {"a dict for a number", "dict.plist",
         "<plist><dict><key>maxParticles</key><dict/></dict></plist>",
         "particle definition malformed: dict.plist"},
        {"an array at the top", "array.plist", "<plist><array/></plist>",
         "particle definition malformed: array.plist"},
    };
    for (const auto& c : cases) {
        lines.clear();
        if (!c.text.empty()) writeFile(c.file, c.text);
        // Held here: a spent system leaves its parent by itself, and the pool frees it.
        RefPtr<ParticleSystem> held(ParticleSystem::create(c.file));
        ParticleSystem* ps = held.get();
        // A failed load still yields an object, so callers can use the result without checking for
        // null.
        ASSERT_NE(ps, nullptr);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // rfind with position 0 looks at the start of the line only, which makes this a prefix
        // test.
        EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        // Everything the game does with a system works and does nothing.
        ps->setPosition(320, 480);
        // A new rate, duration and life do not turn a failed definition into a working one.
        ps->setEmissionRate(400);
        ps->setDuration(0.7f);
        ps->setLife(3);
        ps->setScale(0.3f);
        ps->setBlendAdditive(false);
        scene->addChild(ps, 20);
        ps->stopSystem();
        // The reset is the call most likely to restart emission, so it comes last, before the
        // frames are run. The system must stay inactive and empty after it.
        ps->resetSystem();
        frames(30);
        EXPECT_FALSE(ps->isActive()) << c.what;
        EXPECT_EQ(ps->particleCount(), 0) << c.what;
        EXPECT_EQ(renderer.lastFrameStats().quads, 0) << c.what;
        EXPECT_EQ(lines.size(), 1u) << "reported once, not every frame: " << c.what;
        EXPECT_EQ(ps->parent(), nullptr) << "a spent system leaves the screen: " << c.what;
    }
}

}  // namespace
