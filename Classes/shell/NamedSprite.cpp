/*
 * Creates a sprite, names and places it, then attaches it to `parent`, which must not be null.
 */
#include "Classes/shell/NamedSprite.h"

#include "engine/scene/Sprite.h"

engine::Sprite* addSprite(engine::Node* parent, const char* name, const std::string& picture,
                          engine::Vec2 at, int z) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setName(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}
