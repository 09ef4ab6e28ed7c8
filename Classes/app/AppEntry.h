#pragma once
// The renderer-initialisation entry every host calls when its drawing surface is
// created: the first call starts the game, later calls only restore graphics.

namespace AppEntry {

void rendererInit(int width, int height);

}  // namespace AppEntry
