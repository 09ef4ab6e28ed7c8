#pragma once
// The desktop host's renderer, drawing into the window's GL ES 2 context.

#include <memory>

#include "engine/render/Renderer.h"

namespace desktop {

// GLES2 on the current context; one that draws nothing (with a log line) when the
// context cannot run it, so the game still runs.
std::unique_ptr<engine::Renderer> createRenderer();
// Frees GL objects while the context is still current.
void destroyRenderer(std::unique_ptr<engine::Renderer>& renderer);

}  // namespace desktop
