/*
 * Builds a screen's root node, sized to the director's window and placed without its anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Director::instance().winSize());
}

}  // namespace engine
