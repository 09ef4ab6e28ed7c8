/*
 * Writes small plists and pictures under the fixture's asset root, loads them through
 * ParticleDefinition::load and compares the fields or the error text with what was written. Some
 * tests hand the same path to ParticleSystem::create, to see that the definition ends in an active
 * emitter with the right texture. The fixture's captured log lines tell a quiet load from a
 * reported one. Loops over cases rewrite one plist path, so they count on each load reading the
 * file afresh.
 */
#include <string>

#include "ParticleFixture.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

class ParticleDefinitionTest : public particletest::AssetDirTest {};

TEST_F(ParticleDefinitionTest, ReadsTheDesignerKeys) {
    // Eight pixels wide, so the width checked at the end tells this picture from the 64-pixel
    // placeholder.
    writePng("fx/spark.png", 8, 8);
    // Each value differs from its own variance, and x from y, so a loader that mixed up a pair
    // would fail. The acceleration variances use the short key spelling here.
    writePlist("fx/burst.plist",
               {{"emitterType", 0},
                {"maxParticles", 70},
                {"duration", 0.5},
                {"particleLifespan", 1.25},
                {"particleLifespanVariance", 0.25},
                {"angle", 90},
                {"angleVariance", 30},
                {"speed", 260},
                {"speedVariance", 90},
                {"gravityx", 5},
                {"gravityy", -180},
                {"radialAcceleration", 7},
                {"radialAccelVariance", 2},
                {"tangentialAcceleration", -4},
                {"tangentialAccelVariance", 1},
                {"sourcePositionx", 160},
                {"sourcePositiony", 240},
                {"sourcePositionVariancex", 40},
                {"sourcePositionVariancey", 20},
                {"startParticleSize", 46},
                {"startParticleSizeVariance", 18},
                {"finishParticleSize", 14},
                {"finishParticleSizeVariance", 3},
                {"startColorRed", 1},
                {"startColorGreen", 0.5},
                {"startColorBlue", 0.25},
                {"startColorAlpha", 1},
                {"startColorVarianceRed", 0.1},
                {"startColorVarianceAlpha", 0.2},
                {"finishColorRed", 0.75},
                {"finishColorAlpha", 0},
                {"finishColorVarianceBlue", 0.3},
                {"rotationStart", 10},
                {"rotationStartVariance", 5},
                {"rotationEnd", 360},
                {"rotationEndVariance", 180},
                {"blendFuncSource", 770},
                {"blendFuncDestination", 1},
                {"emissionRate", 140}},
               "<key>textureFileName</key><string>spark.png</string>");
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::load("fx/burst.plist", d, error)) << error;
    EXPECT_EQ(d.mode, ParticleDefinition::Mode::Gravity);
    EXPECT_EQ(d.maxParticles, 70);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    EXPECT_FLOAT_EQ(d.life, 1.25f);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(d.angle, 90);
    EXPECT_FLOAT_EQ(d.angleVariance, 30);
    EXPECT_FLOAT_EQ(d.speed, 260);
    EXPECT_FLOAT_EQ(d.speedVariance, 90);
    EXPECT_EQ(d.gravity, Vec2(5, -180));
    EXPECT_FLOAT_EQ(d.radialAcceleration, 7);
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration, -4);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 1);
    EXPECT_EQ(d.sourcePosition, Vec2(160, 240));
    EXPECT_EQ(d.sourcePositionVariance, Vec2(40, 20));
    EXPECT_FLOAT_EQ(d.startSize, 46);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 18);
    EXPECT_FLOAT_EQ(d.finishSize, 14);
    EXPECT_FLOAT_EQ(d.finishSizeVariance, 3);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d.startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(d.startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.2f);
    EXPECT_FLOAT_EQ(d.finishColor.r, 0.75f);
    EXPECT_FLOAT_EQ(d.finishColor.a, 0);
    EXPECT_FLOAT_EQ(d.finishColorVariance.b, 0.3f);
    EXPECT_FLOAT_EQ(d.rotationStart, 10);
    EXPECT_FLOAT_EQ(d.rotationStartVariance, 5);
    EXPECT_FLOAT_EQ(d.rotationEnd, 360);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 180);
    // The plist gives OpenGL's numbers for the two factors: 770 is GL_SRC_ALPHA and 1 is GL_ONE.
    EXPECT_EQ(d.blend, BlendFunc::additive());
    EXPECT_FLOAT_EQ(d.emissionRate, 140);
    // The plist names only spark.png; the path comes back relative to the asset root, with the
    // plist's own folder in front.
    EXPECT_EQ(d.texturePath, "fx/spark.png");

    // The system starts where the designer's emitter stood, emitting.
    ParticleSystem* ps = ParticleSystem::create("fx/burst.plist");
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->position(), Vec2(160, 240));
    ASSERT_NE(ps->texture(), nullptr);
    EXPECT_EQ(ps->texture()->pixelWidth(), 8);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ParticleDefinitionTest, ReadsRadiusModeAndTheLongVarianceSpelling) {
    // The sparse set of keys also shows that a file may leave most of them out: the blend and the
    // duration checked below come from defaults.
    writePlist("spiral.plist", {{"emitterType", 1},
                                {"maxParticles", 10},
                                {"maxRadius", 300},
                                {"maxRadiusVariance", 60},
                                {"minRadius", 10},
                                {"rotatePerSecond", 120},
                                {"rotatePerSecondVariance", 15},
                                {"radialAccelerationVariance", 3},
                                {"tangentialAccelerationVariance", 4}});
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::load("spiral.plist", d, error)) << error;
    EXPECT_EQ(d.mode, ParticleDefinition::Mode::Radius);
    EXPECT_FLOAT_EQ(d.maxRadius, 300);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 60);
    EXPECT_FLOAT_EQ(d.minRadius, 10);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 120);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 15);
    // The same two fields are filled from radialAccelVariance and tangentialAccelVariance in the
    // burst file, so the loader has to keep accepting both spellings.
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 3);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 4);
    EXPECT_EQ(d.blend, BlendFunc::normal()) << "default blend when the file names none";
    EXPECT_FLOAT_EQ(d.duration, -1) << "emits forever unless told otherwise";
}

TEST_F(ParticleDefinitionTest, EmissionRateDefaultsToThePoolOverALifespan) {
    // Without a rate in the file, the pool is spread over one lifespan: 100 particles over 2 s
    // give 50 a second. A rate in the file wins, so 7 stays 7. A lifespan of 0 gives the pool size
    // itself, 30, as if it were one second.
    const struct {
        std::map<std::string, double> keys;
        float rate;
    } cases[] = {
        {{{"maxParticles", 100}, {"particleLifespan", 2}}, 50},
        {{{"maxParticles", 100}, {"particleLifespan", 2}, {"emissionRate", 7}}, 7},
        {{{"maxParticles", 30}, {"particleLifespan", 0}}, 30},  // no division by zero
    };
    for (const auto& c : cases) {
        writePlist("rate.plist", c.keys);
        ParticleDefinition d;
        std::string error;
        ASSERT_TRUE(ParticleDefinition::load("rate.plist", d, error)) << error;
        EXPECT_FLOAT_EQ(d.emissionRate, c.rate);
    }
}

TEST_F(ParticleDefinitionTest, NumbersWrittenAsStringsAreAccepted) {
    // The map of real values is empty, so both numbers reach the loader only through the raw XML,
    // one as a string and one as an integer.
    writePlist("s.plist", {},
               "<key>maxParticles</key><string>12</string>"
               "<key>particleLifespan</key><integer>3</integer>");
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::load("s.plist", d, error)) << error;
    EXPECT_EQ(d.maxParticles, 12);
    EXPECT_FLOAT_EQ(d.life, 3);
}

TEST_F(ParticleDefinitionTest, FindsTheTextureBesideThePlistThenAtTheRoot) {
    writePng("fx/near.png", 4, 4);
    writePng("far.png", 6, 6);
    writePng("fx/both.png", 2, 2);
    writePng("both.png", 3, 3);
    // near.png and far.png each exist in one place and show that both are searched. both.png
    // exists in both, so it alone settles the order: the plist's folder comes before the root.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {{"near.png", "fx/near.png"}, {"far.png", "far.png"}, {"both.png", "fx/both.png"}};
    for (const auto& c : cases) {
        writePlist("fx/t.plist", {{"maxParticles", 1}},
                   std::string("<key>textureFileName</key><string>") + c.name + "</string>");
        ParticleDefinition d;
        std::string error;
        ASSERT_TRUE(ParticleDefinition::load("fx/t.plist", d, error)) << error;
        EXPECT_EQ(d.texturePath, c.path);
    }
}

TEST_F(ParticleDefinitionTest, UsesTheEmbeddedGzipPictureWhenNoFileExists) {
    // The picture is packed as PNG, then gzip, then base64, and the loader has to undo the steps
    // in reverse. Its sides differ, 5 by 3, so swapped sides would show.
    std::string data = particletest::base64(particletest::gzip(particletest::pngBytes(5, 3)));
    // The named file is not written anywhere, which is what sends the loader on to the embedded
    // data.
    writePlist("embedded.plist", {{"maxParticles", 4}},
               "<key>textureFileName</key><string>gone.png</string>"
               "<key>textureImageData</key><string>" +
                   data + "</string>");
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::load("embedded.plist", d, error)) << error;
    EXPECT_EQ(d.texturePath, "");
    EXPECT_EQ(d.embeddedImage.width, 5);
    EXPECT_EQ(d.embeddedImage.height, 3);

    ParticleSystem* ps = ParticleSystem::create("embedded.plist");
    ASSERT_NE(ps->texture(), nullptr);
    EXPECT_EQ(ps->texture()->pixelWidth(), 5);
    // Falling back to embedded data is not worth a log line. The message after the check is
    // evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(ParticleDefinitionTest, UnusableTexturesAreReportedOnceAndTheSystemStillRuns) {
    // Half the stream has lost its end, so unpacking cannot finish. It is cut before the base64
    // step, so the text itself stays well formed and the fault lies in the gzip data.
    std::string truncated = particletest::base64([] {
        auto z = particletest::gzip(particletest::pngBytes(5, 3));
        z.resize(z.size() / 2);
        return z;
    }());
    // A picture file missing gets the texture cache's placeholder, as a broken one
    // does; embedded data that cannot be used leaves the system without a texture.
    const struct {
        const char* what;
        std::string extra;
        // A fragment the log line must hold: the picture's name when a file is missing, the
        // plist's name for embedded data, which has no file of its own.
        const char* logged;
        bool placeholder;
    } cases[] = {
        {"missing file", "<key>textureFileName</key><string>nowhere.png</string>", "nowhere.png",
         true},
        {"truncated gzip", "<key>textureImageData</key><string>" + truncated + "</string>",
         "tex.plist", false},
        {"not a picture",
         "<key>textureImageData</key><string>" + particletest::base64({'h', 'i', '!'}) +
             "</string>",
         "tex.plist", false},
    };
    for (const auto& c : cases) {
        // Lines are counted per case, so those of the case before must go first.
        lines.clear();
        writePlist("tex.plist", {{"maxParticles", 5}, {"particleLifespan", 1}}, c.extra);
        ParticleSystem* ps = ParticleSystem::create("tex.plist");
        if (c.placeholder) {
            ASSERT_NE(ps->texture(), nullptr) << c.what;
            EXPECT_EQ(ps->texture()->pixelWidth(), 64) << c.what;
        } else {
            EXPECT_EQ(ps->texture(), nullptr) << c.what;
        }
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_TRUE(ps->isActive()) << c.what;
        // With no rate given, 5 particles over a 1 s life make 5 a second, so half a second owes
        // about two and a half, enough for a count above zero whatever happened to the texture.
        ps->update(0.5f);
        EXPECT_GT(ps->particleCount(), 0) << c.what;
    }
}

// Values a float or a GL enum cannot hold are refused by name, not converted.
TEST_F(ParticleDefinitionTest, RefusesNumbersOutsideWhatTheyFeed) {
    // 5e9 is past what 32 bits hold, and 1e300 is past the largest float, about 3.4e38. 1e7 would
    // fit an int, so there it is a limit on the pool itself that refuses. The second field is a
    // fragment the error must contain.
    const struct {
        const char* extra;
        const char* named;
    } cases[] = {
        {"<key>blendFuncSource</key><real>5e9</real>", "blendFuncSource"},
        {"<key>blendFuncDestination</key><real>-1</real>", "blendFuncSource"},
        {"<key>speed</key><real>1e300</real>", "speed"},
        {"<key>angle</key><string>nan</string>", "angle"},
        {"<key>maxParticles</key><real>1e7</real>", "maxParticles"},
    };
    for (const auto& c : cases) {
        // Cases that do not test maxParticles get a valid 5, so the value under test is the only
        // bad one. The case that does brings its own, and the key must not appear twice in the
        // dict.
        writePlist("range.plist", {{"particleLifespan", 1}},
                   std::string(c.extra).find("maxParticles") != std::string::npos
                       ? c.extra
                       : std::string("<key>maxParticles</key><integer>5</integer>") + c.extra);
        ParticleDefinition d;
        std::string error;
        EXPECT_FALSE(ParticleDefinition::load("range.plist", d, error)) << c.extra;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.extra << ": " << error;
    }
}

}  // namespace
