/*
 * Sets up OpenGL ES 2 drawing without a window: an EGL context, and a framebuffer object that
 * serves as the screen. The context's create() leaves it current on the calling thread, which the
 * framebuffer's create() needs, as it calls GL at once. Both begin create() by letting go of what
 * they held, and a failed create() leaves nothing held and a reason in text. The framebuffer
 * should be destroyed while its context is still current.
 */
#include "platform/headless/EglSurfaceless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace headless {

namespace {

// Matches whole words in a space-separated list. A plain strstr hit is not enough: "EGL_KHR_image"
// is also found inside "EGL_KHR_image_base", where the "_" after it makes endOk false and the
// search moves on. A null list counts as having nothing; `name` must not be empty, as the search
// advances by its length.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// eglGetError reports on the latest EGL call of this thread and resets the code, so this has to
// run before any other EGL call, destroy() included.
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return buf;
}

}  // namespace

EglContext::~EglContext() {
    destroy();
}

// Unbinds first, because EGL puts off destroying a context or surface that is still current. The
// null display_ left at the end makes a second call do nothing.
void EglContext::destroy() {
    if (!display_) return;
    EGLDisplay dpy = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(dpy, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    // NOTE: the display stays initialised for the process: Mesa leaks a little
    // on every eglTerminate (which LeakSanitizer reports), and initialising
    // an initialised display again is cheap and allowed.
    eglReleaseThread();
    display_ = context_ = surface_ = nullptr;
}

bool EglContext::create() {
    destroy();
    // NOTE: software rendering gives the same pixels on every machine; a caller
    // that set these already keeps its choice.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);

    // Asked without a display, this lists the client's own extensions; an EGL that has no such
    // list answers null.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay dpy = EGL_NO_DISPLAY;
    if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that will not initialise is dropped, so the default one below gets its
            // turn.
            if (dpy != EGL_NO_DISPLAY && !eglInitialize(dpy, nullptr, nullptr))
                dpy = EGL_NO_DISPLAY;
            if (dpy != EGL_NO_DISPLAY) platform_ = "surfaceless";
        }
    }
    if (dpy == EGL_NO_DISPLAY) {
        dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
            // eglGetDisplay sets no error code when it finds nothing, hence the fixed text.
            error_ = dpy == EGL_NO_DISPLAY ? std::string("no EGL display")
                                           : eglErrorText("eglInitialize");
            return false;
        }
        platform_ = "default";
    }
    // Stored before the remaining steps, since destroy() returns early without it and would
    // release nothing on their failures.
    display_ = dpy;

    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error_ = eglErrorText("eglBindAPI(GLES)");
        destroy();
        return false;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is still a success to eglChooseConfig, so the count is checked too.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless displays may offer configs without pbuffer support.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, anyAttribs, &config, 1, &count) || count < 1) {
            error_ = "no EGL config with OpenGL ES 2";
            destroy();
            return false;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        error_ = eglErrorText("eglCreateContext(GLES2)");
        destroy();
        return false;
    }
    context_ = ctx;

    const char* dpyExt = eglQueryString(dpy, EGL_EXTENSIONS);
    bool surfacelessContext = hasExtension(dpyExt, "EGL_KHR_surfaceless_context");
    // With no surface to bind, or when binding without one fails, a 1x1 pbuffer makes the context
    // current. Its size does not matter to drawing that goes to ScreenFramebuffer.
    if (!surfacelessContext || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surf = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
        if (surf == EGL_NO_SURFACE) {
            error_ = eglErrorText("eglCreatePbufferSurface");
            destroy();
            return false;
        }
        surface_ = surf;
        if (!eglMakeCurrent(dpy, surf, surf, ctx)) {
            error_ = eglErrorText("eglMakeCurrent");
            destroy();
            return false;
        }
        // Gives "surfaceless+pbuffer" or "default+pbuffer".
        platform_ += "+pbuffer";
    }
    return true;
}

// Binds the same surface, or none, that create() settled on.
bool EglContext::makeCurrent() const {
    if (!display_) return false;
    EGLSurface s = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), s, s,
                          static_cast<EGLContext>(context_));
}

// A context can be current on only one thread at a time, so its holder calls this before another
// thread calls makeCurrent(). The context itself lives on.
void EglContext::releaseFromThread() const {
    if (!display_) return;
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   EGL_NO_CONTEXT);
    eglReleaseThread();
}

const void* EglContext::currentContextId() {
    return eglGetCurrentContext();
}

// --- the screen ---------------------------------------------------------------------------

ScreenFramebuffer::~ScreenFramebuffer() {
    destroy();
}

void ScreenFramebuffer::destroy() {
    // Only while a context is current: after it is gone the names are gone too.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
    }
    fbo_ = colour_ = 0;
    width_ = height_ = 0;
}

bool ScreenFramebuffer::create(int width, int height, std::string* error) {
    destroy();
    // Should the query write nothing, the 0 stays and every size is refused.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error) *error = "screen size out of range for this GL";
        return false;
    }
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // GLES2 core has no RGBA8 renderbuffer; Mesa offers GL_OES_rgb8_rgba8.
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool rgba8 = ext && hasExtension(ext, "GL_OES_rgb8_rgba8");
    // RGBA4 is the fallback core ES 2 guarantees, with 4 bits a channel instead of 8.
    glRenderbufferStorage(GL_RENDERBUFFER, rgba8 ? 0x8058 /* GL_RGBA8_OES */ : GL_RGBA4, width,
                          height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "screen framebuffer incomplete";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        destroy();
        return false;
    }
    // Set only once the framebuffer is complete, which stays bound for the drawing that follows.
    width_ = width;
    height_ = height;
    // A context's first viewport takes the size of the surface it was bound with, here none or
    // 1x1, so it must be set.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

}  // namespace headless
