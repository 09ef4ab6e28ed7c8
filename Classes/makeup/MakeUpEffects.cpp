/*
 * Makes the glitter puff and starts it through a helper that tolerates a missing screen.
 */
#include "Classes/makeup/MakeUpEffects.h"
namespace {
constexpr int kEffectZ = 20;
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
    // Held before start() runs, so the puff has an owner even when no screen is attached to take
    // it.
    glitter_.reset(p);
    start(p);
}
