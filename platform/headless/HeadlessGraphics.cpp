// The headless host's drawing: GLES2 through EGL with no window (Mesa's
// surfaceless platform, llvmpipe); the screen is a framebuffer object of the
// surface size, so `shot` reads what a window would have shown. Without EGL the
// host falls back to the NullRenderer (no shots), saying why in one log line.

#include "platform/headless/HeadlessGraphics.h"

#include <GLES2/gl2.h>

#include <string>
#include <thread>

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

    // `reached` hears "driver" once the GL driver is loaded and its context
    // made, "shaders" once the renderer's program is built.
    bool start(int width, int height, std::string* why, const StartSteps& reached = {}) {
        return loadDriver(why, reached) && finishStart(width, height, why, reached);
    }

    // The context stays; only the screen's framebuffer is made again.
    virtual void resize(int width, int height) {
        std::string why;
        if (!screen_.create(width, height, &why)) {
            engine::log("headless: cannot resize the screen to %dx%d: %s", width, height,
                        why.c_str());
            return;
        }
        setScreenFramebuffer(screen_.framebuffer(), width, height);
    }

    // Waits for the GPU to finish what was sent.
    virtual void finish() {
        if (initialized()) glFinish();
    }

protected:
    bool loadDriver(std::string* why, const StartSteps& reached) {
        if (!egl_.create()) {
            *why = egl_.error();
            return false;
        }
        if (reached) reached("driver");
        return true;
    }
    bool finishStart(int width, int height, std::string* why, const StartSteps& reached) {
        if (!screen_.create(width, height, why)) return false;
        setContextQuery(&EglContext::currentContextId);
        setScreenFramebuffer(screen_.framebuffer(), width, height);
        const bool ok = initialize(why);
        if (ok && reached) reached("shaders");
        return ok;
    }

    EglContext egl_;

private:
    ScreenFramebuffer screen_;
};

// Starts on a thread of its own: loading the GL driver is most of the game's
// start, and the first screen (whose pictures decode meanwhile) needs no GL to
// be built. Every call that reaches GL first waits for the start and takes the
// context over to the calling thread; a start that failed is logged then and
// the renderer draws nothing, as the NullRenderer would.
class StartingRenderer : public HeadlessRenderer {
public:
    StartingRenderer(int width, int height, StartSteps reached)
        : width_(width), height_(height), reached_(std::move(reached)) {
        starting_ = std::thread([this] {
            ok_ = loadDriver(&why_, reached_);
            egl_.releaseFromThread();
        });
    }
    ~StartingRenderer() override { ready(); }

    void beginFrame(int w, int h, engine::Size design) override {
        ready();
        HeadlessRenderer::beginFrame(w, h, design);
    }
    void endFrame() override {
        ready();
        HeadlessRenderer::endFrame();
    }
    void prepare(engine::Texture* t) override {
        ready();
        HeadlessRenderer::prepare(t);
    }
    void drawQuads(engine::Texture* t, const engine::Quad* q, size_t n,
                   engine::BlendFunc blend) override {
        ready();
        HeadlessRenderer::drawQuads(t, q, n, blend);
    }
    void setColorMask(bool r, bool g, bool b, bool a) override {
        ready();
        HeadlessRenderer::setColorMask(r, g, b, a);
    }
    void pushClip(const engine::Rect& rect) override {
        ready();
        HeadlessRenderer::pushClip(rect);
    }
    void popClip() override {
        ready();
        HeadlessRenderer::popClip();
    }
    void beginTarget(engine::Texture* target, const float* clearRGBA) override {
        ready();
        HeadlessRenderer::beginTarget(target, clearRGBA);
    }
    void endTarget() override {
        ready();
        HeadlessRenderer::endTarget();
    }
    bool readTarget(engine::Texture* target, engine::Image& out) override {
        ready();
        return HeadlessRenderer::readTarget(target, out);
    }
    bool readTargetRaw(engine::Texture* target, engine::Image& out) override {
        ready();
        return HeadlessRenderer::readTargetRaw(target, out);
    }
    bool readTargetRows(engine::Texture* target, int firstRow, int rows,
                        unsigned char* out) override {
        ready();
        return HeadlessRenderer::readTargetRows(target, firstRow, rows, out);
    }
    bool readScreen(engine::Image& out) override {
        ready();
        return HeadlessRenderer::readScreen(out);
    }
    void surfaceRecreated() override {
        ready();
        HeadlessRenderer::surfaceRecreated();
    }
    void resize(int width, int height) override {
        ready();
        HeadlessRenderer::resize(width, height);
    }
    void finish() override {
        ready();
        HeadlessRenderer::finish();
    }

private:
    // NOTE: only the driver loads on the starting thread; the program and the
    // buffers are made here, where the game's heap grows in large steps (a
    // new thread's heap grows a page at a time, and compiling allocates much).
    void ready() {
        if (!starting_.joinable()) return;
        starting_.join();
        if (ok_ && !egl_.makeCurrent()) {
            ok_ = false;
            why_ = "the context cannot be made current on the game's thread";
        }
        if (ok_) ok_ = finishStart(width_, height_, &why_, reached_);
        if (ok_) return;
        shutdown();
        engine::log("headless: no GLES2 through EGL (%s); drawing nothing", why_.c_str());
    }

    int width_ = 0, height_ = 0;
    StartSteps reached_;
    std::thread starting_;
    bool ok_ = false;  // written by the starting thread, read after it is joined
    std::string why_;
};

}  // namespace

std::unique_ptr<engine::Renderer> createRenderer(int width, int height, StartSteps reached) {
    auto r = std::make_unique<HeadlessRenderer>();
    std::string why;
    if (r->start(width, height, &why, reached)) return r;
    r.reset();
    engine::log("headless: no GLES2 through EGL (%s); drawing nothing", why.c_str());
    return std::make_unique<engine::NullRenderer>();
}

std::unique_ptr<engine::Renderer> startRenderer(int width, int height, StartSteps reached) {
    return std::make_unique<StartingRenderer>(width, height, std::move(reached));
}

void resizeSurface(engine::Renderer& renderer, int width, int height) {
    if (auto* r = dynamic_cast<HeadlessRenderer*>(&renderer)) r->resize(width, height);
}

void finishFrame(engine::Renderer& renderer) {
    if (auto* r = dynamic_cast<HeadlessRenderer*>(&renderer)) r->finish();
}

}  // namespace headless
