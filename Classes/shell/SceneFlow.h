#pragma once
// Every change of screen: the host hears of it, the next screen is built at once
// (its banner call happens now), and the director fades over to it.

#include "engine/scene/Director.h"

namespace SceneFlow {

template <class Next>
void changeTo(float fadeSeconds) {
    engine::Director& director = engine::Director::instance();
    director.announceScene(Next::kName, fadeSeconds);
    director.replaceScene(Next::scene(), fadeSeconds);
}

}  // namespace SceneFlow
