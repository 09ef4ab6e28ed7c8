#pragma once
// The headless host's drawing: an off-screen surface of the given pixel size.

#include <memory>

#include "engine/render/Renderer.h"

namespace headless {

// The best renderer this machine offers: GLES2 through EGL when it can start,
// otherwise one that draws nothing (and cannot take shots).
std::unique_ptr<engine::Renderer> createRenderer(int width, int height);
// The surface was re-created with a new size.
void resizeSurface(engine::Renderer& renderer, int width, int height);
// The end of a frame: waits until the GPU has drawn it, as a swap would.
void finishFrame(engine::Renderer& renderer);

}  // namespace headless
