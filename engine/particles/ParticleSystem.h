#pragma once
// A node that emits and draws particles described by a plist definition.
//
// Particles move freely: each keeps the emitter's position (in the parent's
// space) from the moment it was born, so moving the emitter leaves live particles
// where they are. The node's scale and rotation still apply to their offsets and
// sizes. The system advances on its own per-frame timer, so fixed 1/60 s frames
// give the same particles every run; its randomness never touches lrand48.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    // From a plist path relative to the asset root. A missing or malformed file
    // gives one log line naming it and an empty system that never emits.
    static ParticleSystem* create(const std::string& plistPath);
    // `label` names the system in logs; the texture comes from the definition.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition,
                                                const std::string& label = "");

    // Seconds of emission from the last reset; negative emits forever.
    void setDuration(float seconds) { def_.duration = seconds; }
    float duration() const { return def_.duration; }
    // Lifespan in seconds of particles born from now on.
    void setLife(float seconds) { def_.life = seconds; }
    float life() const { return def_.life; }
    void setLifeVariance(float seconds) { def_.lifeVariance = seconds; }
    // Particles per second.
    void setEmissionRate(float perSecond) { def_.emissionRate = perSecond; }
    float emissionRate() const { return def_.emissionRate; }
    // Additive adds light to what is below; off blends by the particle's alpha.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    void setBlendFunc(BlendFunc f) { def_.blend = f; }
    BlendFunc blendFunc() const { return def_.blend; }

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Drops every particle and emits again from the start of the duration.
    void resetSystem();
    // Emitting (an empty system never is).
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Points the live particles' squares cover, overlaps counted again, in this
    // node's own space.
    double particleArea() const;
    // Leaves its parent (and dies, unless retained) once it has stopped and
    // shows no particle, so finished bursts do not pile up in a screen; on by
    // default. Keep a RefPtr to a system that is to be reset after it ran out,
    // or turn this off.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    // The n-th system made in a run gets the n-th seed of a fixed sequence, so
    // runs repeat while bursts side by side still differ; tests may pick one.
    void setRandomSeed(uint64_t seed) { random_.reseed(seed); }
    // The next system made gets the first seed again, as in a new run (tests that
    // stand for a fresh process call it).
    static void restartSeedSequence();
    // False for the empty system a bad file gives.
    bool hasDefinition() const { return valid_; }
    Texture* texture() const { return texture_.get(); }

    // One simulation step of `dt` seconds; the node's timer calls it each frame.
    void update(float dt);

    void draw(Renderer& renderer, const Affine& toWorld, float opacity) override;
    const char* typeName() const override { return "ParticleSystem"; }
    void describe(JsonWriter& json) const override;

public:
    // Prefer the factories, which hand the node to the release pool.
    ParticleSystem();

private:
    struct Particle {
        Vec2 origin;  // the emitter's position in the parent's space at birth
        Vec2 pos;     // offset from origin, in the emitter's own space
        ParticleColor color, colorDelta;
        float size = 0, sizeDelta = 0;
        float rotation = 0, rotationDelta = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, angleDelta = 0;  // radians, radians per second
        float radius = 0, radiusDelta = 0;
    };

    void setDefinition(const ParticleDefinition& def, const std::string& label);
    void ensureScheduled();
    void emitOne();
    bool advance(Particle& p, float dt);
    // The picture's reach (PictureReach.h), worked out at the first draw.
    float reach(Texture* tex);
    // A particle placed in the world for one draw.
    struct Placed {
        Affine m;  // the particle's space to the world
        Vec2 pos;
        float half = 0, cs = 1, sn = 0;  // half its side; its turn
        Color4B color;
    };
    // The picture's texture coordinates and reach, for points.
    struct PointMap {
        float width = 0, height = 0;
        float duPerPixel = 0, dvPerPixel = 0;
        float reach = 0;
    };
    // False when the particle must go as a quad (at the edge, too large, flat).
    static bool toPoint(const Placed& at, const PointLimits& limits, const PointMap& map,
                        PointSprite& out);
    void addQuads(const Placed& at, Texture* tex);

    ParticleDefinition def_;
    bool valid_ = false;
    bool active_ = false;
    bool autoRemove_ = true;
    double elapsed_ = 0;  // double: 1/60 s steps must add up to whole durations
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;  // reused each draw
    std::vector<PointSprite> points_;
    std::vector<Rect> pointBoxes_, quadBoxes_;  // where the order shows
    float reach_ = -1;                          // not known yet
    RefPtr<Texture> texture_;
    ParticleRandom random_;
};

}  // namespace engine
