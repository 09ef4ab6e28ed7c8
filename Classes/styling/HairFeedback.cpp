/*
 * Swaps sprite pictures and answers a finished action with a sparkle, its sound and a random
 * voice; attach must come first, since the sparkle is centred from the stored size and added to
 * the stored screen.
 */
#include "Classes/styling/HairFeedback.h"

#include <stdlib.h>

#include <cstdio>

#include "Classes/services/VoiceNumber.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kParticleZ = 10;
constexpr int kVoices = 9;
}  // namespace

void HairFeedback::attach(engine::Node* screen, engine::Size winSize) {
    screen_ = screen;
    winSize_ = winSize;
}

void HairFeedback::changetexture(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return;
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) return;
    sprite->setContentSize(texture->contentSize());
    sprite->setTexture(texture);
}

void HairFeedback::showParticle() {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("flowerShine.plist");
    sparkle->setPosition(winSize_.width / 2, winSize_.height / 2);
    if (screen_) screen_->addChild(sparkle, kParticleZ);
    // Lets go of the previous sparkle, which the screen still holds if it has not finished.
    latestParticle_.reset(sparkle);
    engine::Audio::playEffect("sparkle.wav");
}

int HairFeedback::voiceNumber(long r, int count) {
    return VoiceNumber::pick(r, count);
}

void HairFeedback::PlaySound() {
    engine::log("playing random sound here...");
    int n = voiceNumber(lrand48(), kVoices);
    char path[64];
    // Any int fits the 64 bytes; 4 gives "sounds vanitoria/4.mp3", 22 characters.
    std::snprintf(path, sizeof path, "sounds vanitoria/%d.mp3", n);
    engine::Audio::playEffect(path);
}

void HairFeedback::HairBrushSound() {
    // Three effects start in this one call, counting the sparkle's own sound.
    engine::Audio::playEffect("hairbrush.mp3");
    showParticle();
    PlaySound();
}
