#pragma once
// What a completed stroke, a placed pin or a placed accessory sounds and looks
// like on the styling screens: picture swaps, the flower sparkle and the voices.
//
// A screen owns one as a plain member and attaches it to itself; the sparkle
// systems it makes are children of the screen (the tree owns them).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

class HairFeedback {
public:
    void attach(engine::Node* screen, engine::Size winSize);

    // The picture at `path` on `sprite`, sized to the picture. A missing picture
    // was logged by the texture cache and leaves the sprite as it was.
    static void changetexture(engine::Sprite* sprite, const std::string& path);
    // A new "flowerShine.plist" sparkle at the screen centre (z 10) and its sound.
    void showParticle();
    // One of the nine voices, chosen by lrand48.
    void PlaySound();
    // The brush, then the sparkle, then a voice.
    void HairBrushSound();

    // The voice number lrand48's draw `r` picks, 1..count.
    static int voiceNumber(long r, int count);

    // The sparkle made last; null before the first. Kept alive here, since a
    // finished sparkle leaves the screen by itself.
    engine::Node* latestParticle() const { return latestParticle_.get(); }

private:
    engine::Node* screen_ = nullptr;
    engine::Size winSize_;
    engine::RefPtr<engine::Node> latestParticle_;
};
