#include "platform/headless/HeadlessGraphics.h"

#include "engine/render/NullRenderer.h"

namespace headless {

std::unique_ptr<engine::Renderer> createRenderer(int, int) { return std::make_unique<engine::NullRenderer>(); }

void resizeSurface(engine::Renderer&, int, int) {}

}  // namespace headless
