#pragma once
// The renderer-initialisation entry every host calls when its drawing surface is
// created: the first call starts the game, later calls only restore graphics.

#include <string>

namespace AppEntry {

void rendererInit(int width, int height);

// Where the showcase keeps its pictures of finished girls (in the writable
// directory), for hosts to tell the player.
std::string keepsakeFolder();

}  // namespace AppEntry
