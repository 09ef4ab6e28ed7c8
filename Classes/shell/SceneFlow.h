#pragma once
// Every change of screen: the host hears of it, the next screen is built at once
// (its banner call happens now; a little later for a change asked for from a full
// frame), and the director fades over to it.

#include <string>

#include "Classes/shell/ScreenLookup.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace SceneFlow {

// With a fade, the next screen is not seen before half of it has run: its
// pictures decode meanwhile (the director has them all in when it shows it).
template <class Next>
void changeTo(float fadeSeconds) {
    engine::Director& director = engine::Director::instance();
    director.announceScene(Next::kName, fadeSeconds);
    engine::TextureCache::Later decodeMeanwhile(fadeSeconds > 0);
    director.replaceScene(Next::scene(), fadeSeconds);
}

// The same for a screen named by its class, built through the lookup; an unknown
// name changes nothing.
inline void changeTo(const std::string& name, float fadeSeconds) {
    if (!ScreenLookup::has(name)) return;
    engine::Director& director = engine::Director::instance();
    director.announceScene(name, fadeSeconds);
    engine::TextureCache::Later decodeMeanwhile(fadeSeconds > 0);
    director.replaceScene(ScreenLookup::makeScene(name), fadeSeconds);
}

// The same, with the next screen built a frame or two later, while the fade
// already darkens (Director::replaceSceneMadeLater): for a change asked for in a
// frame that is already full. The host hears of it now.
inline void changeToMadeLater(const std::string& name, float fadeSeconds) {
    if (!ScreenLookup::has(name)) return;
    engine::Director& director = engine::Director::instance();
    director.announceScene(name, fadeSeconds);
    director.replaceSceneMadeLater(
        [name, fadeSeconds] {
            engine::TextureCache::Later decodeMeanwhile(fadeSeconds > 0);
            return ScreenLookup::makeScene(name);
        },
        fadeSeconds);
}

}  // namespace SceneFlow
