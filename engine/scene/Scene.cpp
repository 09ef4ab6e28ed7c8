/*
 * Holds one window size for all scenes; each copies it when constructed, so a later setWindowSize
 * leaves existing scenes unchanged.
 */
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Size window{640, 960};
}  // namespace

void Scene::setWindowSize(Size size) {
    window = size;
}

Size Scene::windowSize() {
    return window;
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setContentSize(window);
}

}  // namespace engine
