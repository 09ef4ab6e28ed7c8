/*
 * Simulates particles and turns them into textured quads. A factory loads or takes a definition,
 * and setDefinition() installs it, picks the texture and starts emission through resetSystem(),
 * which also makes sure the frame timer runs. Each timer tick calls update(), which emits new
 * particles, advances all of them, drops the dead and may detach the finished node. draw() changes
 * no particle; it only rebuilds the quad buffer from the current state.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Used both to register the timer and to ask whether it exists, which keeps repeated resets from
// adding a second one.
const char* const kTimerKey = "ParticleSystem.update";

// Shared by every system, so the order in which systems are constructed decides which seed each
// one gets.
uint64_t seedCount = 0;

uint64_t nextSeed() {
    // The increment comes first, so the first seed is the constant itself. The product wraps
    // modulo 2^64, and because the multiplier is odd, different counts give different seeds.
    return 0x9E3779B97F4A7C15ULL * ++seedCount;
}

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Takes four draws even when the variances are zero. A base of 0.9 with variance 0.2 ranges from
// 0.7 to 1.1 before clamping, so its upper end is cut to 1.
ParticleColor varied(const ParticleColor& base, const ParticleColor& var, ParticleRandom& rnd) {
    ParticleColor c;
    c.r = clamp01(base.r + var.r * rnd.minusOneToOne());
    c.g = clamp01(base.g + var.g * rnd.minusOneToOne());
    c.b = clamp01(base.b + var.b * rnd.minusOneToOne());
    c.a = clamp01(base.a + var.a * rnd.minusOneToOne());
    return c;
}

unsigned char toByte(float v) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5, then 128.
    return static_cast<unsigned char>(clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {}

void ParticleSystem::restartSeedSequence() {
    // Systems that already exist keep their generators; only later constructions are affected.
    seedCount = 0;
}

ParticleSystem* ParticleSystem::create(const std::string& plistPath) {
    auto* ps = makeAutoreleased<ParticleSystem>();
    ParticleDefinition def;
    std::string error;
    if (!ParticleDefinition::load(plistPath, def, error)) {
        // Must match the text set by ParticleDefinition::load().
        if (error == "file missing")
            log("particle definition missing: %s", plistPath.c_str());
        else
            log("particle definition malformed: %s (%s)", plistPath.c_str(), error.c_str());
        // Never emits, so it leaves its parent at the first frame like a finished one.
        ps->ensureScheduled();
        return ps;
    }
    ps->setDefinition(def, plistPath);
    return ps;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition,
                                                     const std::string& label) {
    auto* ps = makeAutoreleased<ParticleSystem>();
    ps->setDefinition(definition, label);
    return ps;
}

// valid_ has to be set before resetSystem(), which does nothing without it, and the texture has to
// be made before the embedded image is cleared.
void ParticleSystem::setDefinition(const ParticleDefinition& def, const std::string& label) {
    def_ = def;
    valid_ = true;
    // This moves the node itself, so a caller that wants another place must set the position after
    // creation.
    setPosition(def_.sourcePosition);
    if (!def_.texturePath.empty()) {
        // A path takes precedence, even one whose file does not exist; embedded pixels are used
        // only when the path is empty.
        texture_.reset(TextureCache::instance().addImage(def_.texturePath));
    } else if (!def_.embeddedImage.empty()) {
        texture_.reset(Texture::createFromImage(def_.embeddedImage, label));
    } else if (!def_.embeddedError.empty()) {
        log("particle texture unusable: %s (%s)", label.c_str(), def_.embeddedError.c_str());
    }
    // The pixels live on in the texture; the copy is not needed twice.
    def_.embeddedImage = Image{};
    // Emission stops at maxParticles, so the vector does not have to grow while running.
    particles_.reserve(static_cast<size_t>(def_.maxParticles));
    resetSystem();
}

void ParticleSystem::ensureScheduled() {
    if (!isScheduled(kTimerKey)) schedule([this](float dt) { update(dt); }, 0, kTimerKey);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    // Turning additive off selects the normal blend, not the one the definition came with.
    def_.blend = additive ? BlendFunc::additive() : BlendFunc::normal();
}

bool ParticleSystem::isBlendAdditive() const {
    return def_.blend == BlendFunc::additive();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Drops the fraction of a particle saved up so far.
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    if (!valid_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    // A removal with cleanup drops the timer; a reset brings the system back.
    ensureScheduled();
}

// The order of the random draws is part of the result: adding, removing or moving one changes
// every later particle for the same seed.
void ParticleSystem::emitOne() {
    ParticleRandom& r = random_;
    const ParticleDefinition& d = def_;
    Particle p;
    // A variance larger than the lifespan can give a negative life, which becomes 0. Such a
    // particle is removed by the advance pass of the same update, before it is drawn.
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * r.minusOneToOne());
    p.origin = position();
    p.pos = Vec2(d.sourcePositionVariance.x * r.minusOneToOne(),
                 d.sourcePositionVariance.y * r.minusOneToOne());

    ParticleColor start = varied(d.startColor, d.startColorVariance, r);
    ParticleColor finish = varied(d.finishColor, d.finishColorVariance, r);
    float startSize = std::max(0.0f, d.startSize + d.startSizeVariance * r.minusOneToOne());
    // -1 is an exact marker for "same as start". It reuses the varied start size, so the particle
    // does not change size, and it takes no random draw.
    float finishSize =
        d.finishSize == -1
            ? startSize
            : std::max(0.0f, d.finishSize + d.finishSizeVariance * r.minusOneToOne());
    float startRot = d.rotationStart + d.rotationStartVariance * r.minusOneToOne();
    float finishRot = d.rotationEnd + d.rotationEndVariance * r.minusOneToOne();
    // Deltas per second carry start to finish over exactly the particle's life.
    float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.color = start;
    // Red going from 1 to 0 over a 2 s life gives -0.5 per second. With a life of 0 all deltas are
    // 0, which avoids a division by zero.
    p.colorDelta = {(finish.r - start.r) * perSecond, (finish.g - start.g) * perSecond,
                    (finish.b - start.b) * perSecond, (finish.a - start.a) * perSecond};
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) * perSecond;
    p.rotation = startRot;
    p.rotationDelta = (finishRot - startRot) * perSecond;

    float angle = degToRad(d.angle + d.angleVariance * r.minusOneToOne());
    if (d.mode == ParticleDefinition::Mode::Gravity) {
        float speed = d.speed + d.speedVariance * r.minusOneToOne();
        p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = d.radialAcceleration + d.radialAccelerationVariance * r.minusOneToOne();
        p.tangentialAccel =
            d.tangentialAcceleration + d.tangentialAccelerationVariance * r.minusOneToOne();
    } else {
        p.angle = angle;
        p.angleDelta = degToRad(d.rotatePerSecond + d.rotatePerSecondVariance * r.minusOneToOne());
        p.radius = d.maxRadius + d.maxRadiusVariance * r.minusOneToOne();
        // Starts from this particle's own varied radius, so each one arrives at minRadius when its
        // life ends: from 100 to 20 in 2 s is -40 per second.
        p.radiusDelta = (d.minRadius - p.radius) * perSecond;
        // Replaces the offset drawn earlier, so the source position variance has no effect in
        // radius mode, though its two draws are still used up.
        p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    particles_.push_back(p);
}

// False when the particle's life is over.
bool ParticleSystem::advance(Particle& p, float dt) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return false;
    if (def_.mode == ParticleDefinition::Mode::Gravity) {
        Vec2 radial;
        float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // A particle exactly on its origin has no outward direction; skipping the division keeps
        // NaN out of its position.
        if (len > 0) radial = p.pos * (1.0f / len);
        // The outward direction turned 90 degrees counterclockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity;
        // Velocity is updated before position, so the new velocity already moves the particle in
        // this step. Swapping the two lines would change every path.
        p.velocity = p.velocity + accel * dt;
        p.pos = p.pos + p.velocity * dt;
    } else {
        p.angle += p.angleDelta * dt;
        p.radius += p.radiusDelta * dt;
        p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    // Colours are not clamped while they run; toByte() limits them when drawing.
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    return true;
}

void ParticleSystem::update(float dt) {
    if (!valid_) {
        // Removal may release the last reference and destroy this node, so no member may be
        // touched afterwards.
        if (autoRemove_ && parent()) removeFromParent();
        return;
    }
    if (active_) {
        if (def_.emissionRate > 0) {
            // Carries fractions between frames: 90 per second at 1/60 s adds 1.5, so one particle
            // is born in the first frame and 0.5 is kept, which makes two in the next.
            emitCounter_ += def_.emissionRate * dt;
            while (emitCounter_ >= 1 && particleCount() < def_.maxParticles) {
                emitOne();
                emitCounter_ -= 1;
            }
            // A full pool does not save up a burst for later.
            if (particleCount() >= def_.maxParticles) emitCounter_ = std::min(emitCounter_, 1.0f);
        }
        elapsed_ += dt;
        // Sixty steps of 1/60 may add up to slightly less than 1, and the small margin still ends
        // a 1 s emission on the sixtieth. The test follows emission, so a duration of 0 emits for
        // one update.
        if (def_.duration >= 0 && elapsed_ + 1e-6 >= def_.duration) stopSystem();
    }
    // Swap-with-last removal: drawing order among particles carries no meaning.
    for (size_t i = 0; i < particles_.size();) {
        if (advance(particles_[i], dt)) {
            ++i;
        } else {
            // `i` stays put because the particle moved into this slot has not been advanced yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    // Must remain the last statement, since leaving the parent can destroy this node.
    if (autoRemove_ && !active_ && particles_.empty() && parent()) removeFromParent();
}

double ParticleSystem::particleArea() const {
    double area = 0;
    for (const Particle& p : particles_) area += double(p.size) * p.size;
    return area;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld, float opacity) {
    Texture* tex = texture_.get();
    if (particles_.empty() || !tex || tex->pixelWidth() <= 0 || tex->pixelHeight() <= 0) return;
    Affine local = nodeToParentTransform();
    // A zero determinant has no inverse, and the inverse is needed just below.
    if (local.a * local.d - local.b * local.c == 0) return;  // scaled to nothing
    // Particles live in the parent's space: undo this node's own transform.
    Affine parentToWorld = toWorld * local.inverse();
    // Only scale and rotation are kept; each particle supplies its own birth origin as the
    // translation.
    local.tx = local.ty = 0;

    // Picture points of the quad corners: the whole picture, bottom row first.
    const float pw = float(tex->pixelWidth()), ph = float(tex->pixelHeight());
    // Picture y runs downwards, so the bottom row is at ph. The order here must match `corners`
    // and `uvs` below: bottom left, bottom right, top left, top right.
    const Vec2 picture[4] = {{0, ph}, {pw, ph}, {0, 0}, {pw, 0}};
    const bool whole = tex->isWholeTexture();
    quads_.clear();
    quads_.reserve(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Affine m = local;
        m.tx = p.origin.x;
        m.ty = p.origin.y;
        // Applied from right to left: the offset is scaled and rotated, moved to the birth origin,
        // then taken to the world. With node scale 2, offset (5, 0) and origin (100, 0) land at
        // (110, 0) in the parent's space.
        m = parentToWorld * m;
        float h = p.size * 0.5f;
        float rad = degToRad(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        Color4B c{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                  toByte(p.color.a * opacity)};
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        Quad q;
        for (int k = 0; k < 4; ++k) {
            // Clockwise in a y-up space, like node rotation.
            Vec2 c0 = corners[k];
            // At 90 degrees the sine is 1 and the cosine 0, so corner (h, h) goes to (h, -h), from
            // top right to bottom right.
            Vec2 turned(c0.x * cs + c0.y * sn, -c0.x * sn + c0.y * cs);
            q.v[k].pos = m.apply(p.pos + turned);
            q.v[k].uv = uvs[k];
            q.v[k].color = c;
        }
        if (whole) {
            quads_.push_back(q);
            continue;
        }
        // When the texture is not whole, one particle may become several quads or none; clipQuad()
        // returns how many it wrote to `parts`.
        Quad parts[Texture::kMaxClipped];
        int n = tex->clipQuad(q, picture, def_.blend, parts);
        quads_.insert(quads_.end(), parts, parts + n);
    }
    // All particles go out in one call, as they share a texture and blend.
    if (!quads_.empty()) renderer.drawQuads(tex, quads_.data(), quads_.size(), def_.blend);
}

void ParticleSystem::describe(JsonWriter& json) const {
    json.field("active", active_);
    json.field("particles", particleCount());
}

}  // namespace engine
