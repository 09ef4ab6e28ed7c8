#pragma once
// Every change of screen: the host hears of it, the next screen is built at once
// (its banner call happens now), and the director fades over to it.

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

}  // namespace SceneFlow
