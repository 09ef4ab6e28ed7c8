#pragma once
// The one way a screen adds a picture: a sprite named after the member that
// keeps it (the state dump shows that name), at a place and z-order in `parent`.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

engine::Sprite* addSprite(engine::Node* parent, const char* name, const std::string& picture,
                          engine::Vec2 at, int z = 0);
