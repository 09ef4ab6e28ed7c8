/*
 * Builds the renderer for the window and takes it down again, falling back to one that draws
 * nothing when GLES2 fails to initialize.
 */
#include "platform/desktop/DesktopGraphics.h"

#include <SDL.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/NullRenderer.h"

namespace desktop {

std::unique_ptr<engine::Renderer> createRenderer() {
    auto gles = std::make_unique<engine::GLES2Renderer>();
    std::string error;
    if (!gles->initialize(&error)) {
        engine::log("graphics: GLES2 renderer unavailable (%s); drawing nothing", error.c_str());
        return std::make_unique<engine::NullRenderer>();
    }
    gles->setContextQuery([]() -> const void* { return SDL_GL_GetCurrentContext(); });
    return gles;
}

void destroyRenderer(std::unique_ptr<engine::Renderer>& renderer) {
    // The cast picks out the renderer that has GL objects to free; the fallback is simply
    // destroyed.
    if (auto* gles = dynamic_cast<engine::GLES2Renderer*>(renderer.get())) gles->shutdown();
    renderer.reset();
}

}  // namespace desktop
