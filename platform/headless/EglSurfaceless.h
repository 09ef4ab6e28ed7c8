#pragma once
// A GLES2 context with no window, for the headless host and the pixel tests.
//
// Supports: Mesa's surfaceless platform (EGL_MESA_platform_surfaceless, made
// current with no surface, or with a 1x1 pbuffer where surfaceless contexts are
// not offered), falling back to the default display with a pbuffer. Software
// rendering (llvmpipe) is asked for, so results do not depend on a GPU. Leaves
// out: any window system, multisampling, vsync. The "screen" of the headless host
// is a framebuffer object of the surface size (ScreenFramebuffer below), never
// an EGL surface.

#include <cstdint>
#include <string>

namespace headless {

class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Creates the display, context and (when needed) pbuffer and makes them
    // current on this thread; false with the reason in error() otherwise.
    bool create();
    bool makeCurrent() const;
    // Leaves this thread with no current context, so another thread may make
    // it current (a context is current on one thread at a time).
    void releaseFromThread() const;
    // The current EGL context, as an opaque id (null when none is current).
    static const void* currentContextId();
    const void* contextId() const { return context_; }
    const std::string& error() const { return error_; }
    // How the display was obtained ("surfaceless", "default+pbuffer").
    const std::string& platform() const { return platform_; }

private:
    void destroy();
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface (pbuffer) or null when surfaceless
    std::string error_;
    std::string platform_;
};

// An RGBA8 framebuffer object standing in for the window's back buffer.
class ScreenFramebuffer {
public:
    ScreenFramebuffer() = default;
    ~ScreenFramebuffer();
    ScreenFramebuffer(const ScreenFramebuffer&) = delete;
    ScreenFramebuffer& operator=(const ScreenFramebuffer&) = delete;

    // (Re)creates it at the size in pixels; the old one is deleted. Needs a
    // current context.
    bool create(int width, int height, std::string* error);
    void destroy();
    uint32_t framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uint32_t fbo_ = 0;
    uint32_t colour_ = 0;  // renderbuffer
    int width_ = 0, height_ = 0;
};

}  // namespace headless
