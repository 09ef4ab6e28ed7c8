/*
 * Draws a recorded list through SDL's renderer, in an SDL context that takes turns with the game's
 * on one thread. ready() comes first, with the game's context current, and a successful start
 * leaves SDL's current; GameContext, taken before that, brings the game's back. load() does the
 * conversion to SDL textures, vertices and clips once, so that frame() times little more than the
 * drawing calls. read() fetches the pixels that frame() left.
 */
#include "bench/SdlReplay.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drawlist {

namespace {

SDL_BlendFactor sdlFactor(uint32_t gl) {
    namespace b = engine::blend;
    switch (gl) {
        case b::ZERO:
            return SDL_BLENDFACTOR_ZERO;
        case b::ONE:
            return SDL_BLENDFACTOR_ONE;
        case b::SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case b::ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case b::SRC_ALPHA:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case b::ONE_MINUS_SRC_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case b::DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case b::ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case b::DST_COLOR:
            return SDL_BLENDFACTOR_DST_COLOR;
        // Takes every factor not named above, so a new one needs its own case or it will blend as
        // this one.
        default:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
}

// The pair as our renderer applies it (GLES2Renderer.h): blending off for
// replace; the alpha factors given, or the colour pair's where the source
// factor is zero, or else "over".
SDL_BlendMode sdlBlend(engine::BlendFunc f) {
    if (f == engine::BlendFunc::replace()) return SDL_BLENDMODE_NONE;
    uint32_t srcA = engine::blend::ONE, dstA = engine::blend::ONE_MINUS_SRC_ALPHA;
    // Why "over" for alpha: with SRC_ALPHA and ONE_MINUS_SRC_ALPHA, a source alpha of 0.5 on an
    // opaque screen would give 0.25 + 0.5 = 0.75 by the colour pair, but 0.5 + 0.5 = 1 by this
    // one, so the screen stays opaque.
    if (f.hasSeparateAlpha())
        srcA = f.srcAlpha, dstA = f.dstAlpha;
    else if (f.src == engine::blend::ZERO)
        srcA = f.src, dstA = f.dst;
    return SDL_ComposeCustomBlendMode(sdlFactor(f.src), sdlFactor(f.dst), SDL_BLENDOPERATION_ADD,
                                      sdlFactor(srcA), sdlFactor(dstA), SDL_BLENDOPERATION_ADD);
}

const char* glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString gives null when no context is current, and a string must not be built from that.
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

// Draw and read surfaces are kept apart because EGL lets them differ. To be taken while the game's
// context is current, before SDL binds its own.
GameContext GameContext::current() {
    return {eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), eglGetCurrentSurface(EGL_READ),
            eglGetCurrentContext()};
}

void GameContext::makeCurrent() const {
    // SDL forgets that its context was current, so it makes it so again itself.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    // Must come after SDL's release, which unbinds the thread's current context: the other way
    // round the game would be left with none.
    eglMakeCurrent(display, draw, read, context);
}

// The textures belong to the list, but SDL destroys a renderer's textures along with it. So every
// List must be gone before its SdlReplay, or this would destroy them a second time.
SdlReplay::List::~List() {
    for (auto& [name, t] : textures) SDL_DestroyTexture(t);
}

// Undoes start() backwards. A start that failed half-way is covered too: what it never made is
// null, and SDL_VideoQuit does nothing if no video driver is up.
SdlReplay::~SdlReplay() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (tried_) SDL_VideoQuit();
}

// Tries once only: later calls return the first result, failed or not.
bool SdlReplay::ready() {
    if (!tried_) {
        tried_ = true;
        // Read and copied before start(), which makes SDL's context current; after it the same
        // call would name SDL's GL.
        const std::string ours = glString(GL_RENDERER);
        started_ = start();
        if (started_) how_ += "; the game's GL: " + ours;
    }
    return started_;
}

// Hints and attributes act only on what is created after them, so they all come before the window
// and renderer. On failure `why_` holds the reason, and whatever was made stays for the
// destructor.
bool SdlReplay::start() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Has to be asked for: SDL turns batching off by default when a render driver is named by
    // hint, as above.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Otherwise a frame's time could include waiting for the display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // On a display too, EGL as the game has it (GLX refuses to share the thread).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    const char* driver = "offscreen";
    if (SDL_VideoInit(driver) != 0) {
        why_ = std::string("SDL's offscreen video driver: ") + SDL_GetError();
        // SDL's own choice of driver is tried only where a display is set; `why_` gathers both
        // failures.
        const bool display = std::getenv("DISPLAY") != nullptr;
        if (!display || SDL_VideoInit(nullptr) != 0) {
            why_ += display ? std::string("; the display: ") + SDL_GetError()
                            : std::string("; no display");
            return false;
        }
        driver = SDL_GetCurrentVideoDriver();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // As the game's screen: RGBA 8888 and nothing else.
    for (SDL_GLattr a : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE})
        SDL_GL_SetAttribute(a, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Covers a failed window too, since no renderer is then tried and SDL_GetError still tells of
    // the window.
    if (!renderer_) {
        why_ = std::string("SDL's renderer: ") + SDL_GetError();
        return false;
    }
    // The context SDL made for its renderer and left current; makeCurrent() needs it to return
    // here.
    context_ = SDL_GL_GetCurrentContext();
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // load() scales to kWidth by kHeight and read() sizes its buffer by them, so output of another
    // size would make the pictures incomparable.
    if (w != kWidth || h != kHeight) {
        why_ = "SDL's output is " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    SDL_version v;
    SDL_GetVersion(&v);
    char line[512];
    // SDL's context is current here, so these GL strings describe the one SDL draws with.
    std::snprintf(line, sizeof line,
                  "SDL %d.%d.%d, video driver %s, render driver %s (batching on), %s, %s", v.major,
                  v.minor, v.patch, driver, info.name, glString(GL_RENDERER), glString(GL_VERSION));
    how_ = line;
    return true;
}

// Needed before frame() after the game has drawn, as its plain glFinish waits on whichever context
// is current.
void SdlReplay::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

std::unique_ptr<SdlReplay::List> SdlReplay::load(const DrawList& list,
                                                 const TexturePixels& pixels) {
    auto out = std::make_unique<List>();
    for (const auto& [name, rows] : pixels) {
        // Four bytes a pixel: 8192 bytes at width 64 are 32 rows. The width must not be zero, as
        // it divides.
        const int w = rows.second, h = int(rows.first.size() / 4 / size_t(w));
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // ABGR8888 names the bits from the top of a 32-bit value, so on a little-endian machine
        // the bytes lie as R, G, B, A, like the GL's. Rows are packed without gaps, hence w * 4.
        SDL_UpdateTexture(t, nullptr, rows.first.data(), w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as ours: GL_LINEAR
        out->textures[name] = t;
    }
    // Design points (y up) to SDL's pixels (y down).
    const float sx = float(kWidth) / list.design.width, sy = float(kHeight) / list.design.height;
    std::vector<engine::Rect> clips;
    for (const DrawList::Op& op : list.ops) {
        if (op.kind == DrawList::Op::PushClip)
            clips.push_back(clips.empty() ? op.clip : intersect(clips.back(), op.clip));
        else if (op.kind == DrawList::Op::PopClip && !clips.empty())
            clips.pop_back();
        // Covers are meant for our renderer only, and SDL's renderer has no colour mask, so only
        // draws and the clips around them carry over.
        if (op.kind != DrawList::Op::Draw) continue;
        List::Draw d;
        if (!clips.empty()) {
            // As our scissor: partly covered pixels stay inside.
            const engine::Rect& r = clips.back();
            // At scale 1, x from 10.2 to 20.6 becomes 10 to 21, a width of 11. The top edge comes
            // from the upper y: in a height of 100, y from 2 to 5 starts at row 95 and is 3 high.
            int x0 = int(std::floor(r.minX() * sx)), y0 = int(std::floor(r.minY() * sy));
            int x1 = int(std::ceil(r.maxX() * sx)), y1 = int(std::ceil(r.maxY() * sy));
            if (x1 <= x0 || y1 <= y0) continue;  // nothing passes an empty clip
            d.clipped = true;
            d.clip = SDL_Rect{x0, kHeight - y1, x1 - x0, y1 - y0};
        }
        d.texture = op.glTexture ? out->textures[op.glTexture] : nullptr;
        d.blend = sdlBlend(op.blend);
        for (size_t q = op.first; q < op.first + op.count; ++q) {
            // Indices count through the whole draw, so each quad starts at the vertices already
            // there: the second has base 4 and gives 4, 5, 6, 6, 5, 7.
            const int base = int(d.vertices.size());
            for (const engine::QuadVertex& v : list.quads[q].v) {
                SDL_Vertex s;
                s.position = SDL_FPoint{v.pos.x * sx, kHeight - v.pos.y * sy};
                s.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
                // Not flipped as y is: the rows were uploaded with the first at v = 0, as in the
                // game's GL.
                s.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
                d.vertices.push_back(s);
            }
            for (int i : {0, 1, 2, 2, 1, 3}) d.indices.push_back(base + i);  // as our quads
        }
        out->draws.push_back(std::move(d));
    }
    return out;
}

double SdlReplay::frame(const List& list) {
    const auto start = std::chrono::steady_clock::now();
    // Clears the clip left by the frame before, so that the null `clip` below matches SDL's state.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect* clip = nullptr;
    for (const List::Draw& d : list.draws) {
        const SDL_Rect* want = d.clipped ? &d.clip : nullptr;
        // Compared by address: a run of unclipped draws makes no call, while each clipped draw
        // sets its own rectangle, even one equal to the last.
        if (want != clip) SDL_RenderSetClipRect(renderer_, want);
        clip = want;
        // SDL keeps the blend mode with the texture, or with the renderer for colour only, and
        // takes it when the geometry is queued. So one texture can be drawn with different modes
        // in a frame.
        if (d.texture)
            SDL_SetTextureBlendMode(d.texture, d.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer_, d.blend);
        SDL_RenderGeometry(renderer_, d.texture, d.vertices.data(), int(d.vertices.size()),
                           d.indices.data(), int(d.indices.size()));
    }
    // Batched calls wait in SDL's queue until this; without it the time below would leave out the
    // issuing to the GL.
    SDL_RenderFlush(renderer_);
    const double submitted = msSince(start);
    // After the time is taken, so it is not counted, but the next frame starts with no work
    // pending from this one.
    glFinish();
    return submitted;
}

// Call after frame(): nothing there presents the window, so the drawn frame is still in the buffer
// read here. SDL gives the top row first.
engine::Image SdlReplay::read() {
    engine::Image img;
    img.width = kWidth;
    img.height = kHeight;
    img.rgba.resize(size_t(kWidth) * kHeight * 4);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), kWidth * 4);
    return img;
}

}  // namespace drawlist
