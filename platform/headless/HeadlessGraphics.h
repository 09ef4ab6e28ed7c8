#pragma once
// The headless host's drawing: an off-screen surface of the given pixel size.

#include <functional>
#include <memory>

#include "engine/render/Renderer.h"

namespace headless {

// Hears each step of a renderer's start ("driver": the GL driver loaded and
// its context made; "shaders": the program built), on the thread that starts it.
using StartSteps = std::function<void(const char* step)>;

// The best renderer this machine offers: GLES2 through EGL when it can start,
// otherwise one that draws nothing (and cannot take shots).
std::unique_ptr<engine::Renderer> createRenderer(int width, int height, StartSteps reached = {});
// The same, whose GL driver loads on a thread of its own while the caller goes
// on (the game builds its first screen meanwhile): whatever needs GL waits for
// it. A start that fails logs one line then, and nothing is drawn.
std::unique_ptr<engine::Renderer> startRenderer(int width, int height, StartSteps reached = {});
// The surface was re-created with a new size.
void resizeSurface(engine::Renderer& renderer, int width, int height);
// The end of a frame: waits until the GPU has drawn it, as a swap would.
void finishFrame(engine::Renderer& renderer);

}  // namespace headless
