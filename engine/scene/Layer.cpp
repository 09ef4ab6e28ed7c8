/*
 * Builds layers sized to the window and keeps each one listed with the touch dispatcher from its
 * constructor to its destructor, whether or not its touches are enabled.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    return autoreleased(l, l->init());
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    TouchDispatcher::instance().addLayer(this);
}

Layer::~Layer() {
    TouchDispatcher::instance().removeLayer(this);
}

bool Layer::init() {
    setContentSize(Scene::windowSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

}  // namespace engine
