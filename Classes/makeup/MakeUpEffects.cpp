#include "Classes/makeup/MakeUpEffects.h"

#include <stdlib.h>

#include <cstdio>

#include "Classes/styling/HairFeedback.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace {
constexpr int kEffectZ = 20;
constexpr int kStarBursts = 5;
constexpr int kVoices = 7;
}  // namespace

void MakeUpEffects::start(engine::ParticleSystem* system) {
    if (screen_) screen_->addChild(system, kEffectZ);
    system->stopSystem();
    system->resetSystem();
}

void MakeUpEffects::ShowGliter() {
    engine::ParticleSystem* p = engine::ParticleSystem::create("makeup scene/cloth_stars.plist");
    p->setPosition(108, 170.49295f);
    p->setEmissionRate(600);
    p->setDuration(1.7f);
    p->setScale(1);
    p->setLife(0.0001f);
    p->setBlendAdditive(false);
    glitter_.reset(p);
    start(p);
}

void MakeUpEffects::ShowStarParticle() {
    // The same random rule as the voices: m = r·2^-31·100 in single precision.
    int k = HairFeedback::voiceNumber(lrand48(), kStarBursts);
    char path[64];
    std::snprintf(path, sizeof path, "particals/NatureParticle/cloth_stars%d.plist", k);
    engine::ParticleSystem* p = engine::ParticleSystem::create(path);
    p->setPosition(320, 480);
    p->setEmissionRate(400);
    p->setDuration(0.7f);
    p->setBlendAdditive(false);
    stars_.reset(p);
    start(p);
}

void MakeUpEffects::PlaySound() {
    engine::Audio::playEffect("sounds vanitoria/sparkle.mp3");
    engine::log("playing random sound here...");
    int k = HairFeedback::voiceNumber(lrand48(), kVoices);
    char path[64];
    std::snprintf(path, sizeof path, "sounds vanitoria/%d.mp3", k);
    engine::Audio::playEffect(path);
}
