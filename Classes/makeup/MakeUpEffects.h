#pragma once
// The make-up screen's feedback: the glitter puff at a new cheek shade or
// lipstick, and the cheer it shares with the showcase (the star burst, the
// sparkle followed by one of seven voices).
//
// A screen owns one as a plain member and attaches it to itself; the particle
// systems are children of the screen (z 20) and leave it by themselves once
// they have run out. The latest of each kind is kept alive here.

#include "Classes/makeup/Celebration.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"

class MakeUpEffects {
public:
    void attach(engine::Node* screen) {
        screen_ = screen;
        cheer_.attach(screen);
    }

    void ShowGliter();
    // Burst k of five, chosen by lrand48.
    void ShowStarParticle() { cheer_.ShowStarParticle(); }
    // The sparkle, a log line and voice k of seven, chosen by lrand48.
    void PlaySound() { cheer_.PlaySound(); }

    engine::ParticleSystem* latestStars() const { return cheer_.latestStars(); }
    engine::ParticleSystem* latestGlitter() const { return glitter_.get(); }

private:
    void start(engine::ParticleSystem* system);

    engine::Node* screen_ = nullptr;
    Celebration cheer_;
    engine::RefPtr<engine::ParticleSystem> glitter_;
};
