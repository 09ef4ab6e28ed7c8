/*
 * Makes the star burst and plays the two cheer sounds. Both methods draw from the same lrand48
 * sequence, so the order of calls decides which look and voice come up.
 */
#include "Classes/makeup/Celebration.h"

#include <stdlib.h>

#include <cstdio>

#include "Classes/services/VoiceNumber.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

void Celebration::ShowStarParticle() {
    char path[64];
    std::snprintf(path, sizeof path, "particals/NatureParticle/cloth_stars%d.plist",
                  VoiceNumber::pick(lrand48(), kStarLooks));
    engine::ParticleSystem* stars = engine::ParticleSystem::create(path);
    stars->setName("starParticle");
    stars->setPosition(320, 480);
    stars->setEmissionRate(400);
    stars->setDuration(0.7f);
    stars->setBlendAdditive(false);
    // Lets go of the burst held before; one still running stays with the screen.
    latestStars_.reset(stars);
    // Without an attached screen the burst is made and kept, but not shown.
    if (screen_) screen_->addChild(stars, 20);
    stars->stopSystem();
    stars->resetSystem();
}

void Celebration::PlaySound() {
    engine::Audio::playEffect("sounds vanitoria/sparkle.mp3");
    engine::log("playing random sound here...");
    char path[64];
    std::snprintf(path, sizeof path, "sounds vanitoria/%d.mp3",
                  VoiceNumber::pick(lrand48(), kVoices));
    engine::Audio::playEffect(path);
}
