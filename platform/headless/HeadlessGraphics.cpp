// The headless host's drawing: GLES2 through EGL with no window (Mesa's
// surfaceless platform, llvmpipe); the screen is a framebuffer object of the
// surface size, so `shot` reads what a window would have shown. Without EGL the
// host falls back to the NullRenderer (no shots), saying why in one log line.

#include "platform/headless/HeadlessGraphics.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/NullRenderer.h"
#include "platform/headless/EglSurfaceless.h"

namespace headless {

namespace {

// The renderer owns the context it draws with; the context outlives every GL
// object the renderer made.
class HeadlessRenderer : public engine::GLES2Renderer {
public:
    ~HeadlessRenderer() override {
        shutdown();
        screen_.destroy();
    }

    bool start(int width, int height, std::string* why) {
        if (!egl_.create()) {
            *why = egl_.error();
            return false;
        }
        if (!screen_.create(width, height, why)) return false;
        setContextQuery(&EglContext::currentContextId);
        setScreenFramebuffer(screen_.framebuffer(), width, height);
        return initialize(why);
    }

    // The context stays; only the screen's framebuffer is made again.
    void resize(int width, int height) {
        std::string why;
        if (!screen_.create(width, height, &why)) {
            engine::log("headless: cannot resize the screen to %dx%d: %s", width, height,
                        why.c_str());
            return;
        }
        setScreenFramebuffer(screen_.framebuffer(), width, height);
    }

private:
    EglContext egl_;
    ScreenFramebuffer screen_;
};

}  // namespace

std::unique_ptr<engine::Renderer> createRenderer(int width, int height) {
    auto r = std::make_unique<HeadlessRenderer>();
    std::string why;
    if (r->start(width, height, &why)) return r;
    r.reset();
    engine::log("headless: no GLES2 through EGL (%s); drawing nothing", why.c_str());
    return std::make_unique<engine::NullRenderer>();
}

void resizeSurface(engine::Renderer& renderer, int width, int height) {
    if (auto* r = dynamic_cast<HeadlessRenderer*>(&renderer)) r->resize(width, height);
}

void finishFrame(engine::Renderer& renderer) {
    if (dynamic_cast<HeadlessRenderer*>(&renderer)) glFinish();
}

}  // namespace headless
