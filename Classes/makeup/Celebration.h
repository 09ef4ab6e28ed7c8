#pragma once
// The make-up screen's and the showcase's cheer: a star burst in one of five looks
// and the sparkle sound followed by one of seven voices, both chosen by lrand48.
//
// A screen owns one as a plain member and attaches it to itself; the bursts are
// children of the screen (the tree owns them) and run out by their own duration.

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"

class Celebration {
public:
    void attach(engine::Node* screen) { screen_ = screen; }

    // A new "particals/NatureParticle/cloth_stars<k>.plist" burst at the screen
    // centre, z 20: 400 a second for 0.7 s, blended by alpha.
    void ShowStarParticle();
    // "sounds vanitoria/sparkle.mp3", the log line, then "sounds vanitoria/<k>.mp3".
    void PlaySound();

    static constexpr int kStarLooks = 5;
    static constexpr int kVoices = 7;

    // The burst made last, kept alive after it has run out and left the screen;
    // null before the first.
    engine::ParticleSystem* latestStars() const { return latestStars_.get(); }

private:
    engine::Node* screen_ = nullptr;
    engine::RefPtr<engine::ParticleSystem> latestStars_;
};
