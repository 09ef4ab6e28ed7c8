// NOTE: over 600 lines on purpose: every GL call of the engine is in this one file,
// so the state it caches (program, bound texture, blend pair, colour mask, clip,
// each texture's filter) can never be changed behind its back.

#include "engine/render/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ExactShading.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

static_assert(sizeof(QuadVertex) == 20, "QuadVertex is uploaded as it is: 2+2 floats, 4 bytes");

// 16-bit indices: 65536 vertices, 16384 quads per draw call at most.
constexpr size_t kMaxBatchQuads = 16384;

// Generations are unique across renderer instances, so a texture that kept the
// handle of an earlier renderer (or context) is never taken for a live one.
std::atomic<uint32_t> nextGeneration{1};

// Maps (0, 0) to the lower left corner of the viewport and the pass's full size to the upper
// right. With a width of 480, x = 240 becomes 240 * 2 / 480 - 1 = 0, the middle.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;   // xy: 2 / size in points, zw: -1
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// Put before every fragment shader.
const char* kFragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

const char* kFragmentShader = R"(
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

// For runs whose vertices are all opaque white: the texture alone, without the
// multiply by 1 (on llvmpipe up to a fifth of a picture's cost a pixel).
const char* kTextureFragmentShader = R"(
uniform sampler2D u_tex;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_tex, v_uv);
}
)";

// For draws without a texture: what sampling a white one would give, without the
// sampling.
const char* kColourFragmentShader = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Pixels a run sampling texels one to one must cover before its texture is
// switched to nearest sampling for it (and back for the next other run): a
// switch is a change of the GL's sampler state, which a small run does not
// repay. Where the texture is nearest already, any such run keeps it.
constexpr float kNearestWorth = 64 * 64;

// Point sprites: the picture's sample at each pixel follows from the pixel's
// offset to the centre, so a point shows what the quad would, turned and
// scaled, and leaves alone what the quad would not cover.
const char* kPointVertexShader = R"(
attribute vec2 a_centre;
attribute vec2 a_extent;
attribute vec4 a_color;
attribute vec4 a_toUv;   // xy: uv a point along x, zw: along y
uniform vec4 u_proj;
uniform vec4 u_pixels;   // xy: pixels a point, zw: the viewport's origin in the window
varying vec2 v_centre;   // window pixels
varying vec4 v_toUv;     // per pixel
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_centre * u_proj.xy + u_proj.zw, 0.0, 1.0);
    gl_PointSize = 2.0 * max(a_extent.x * u_pixels.x, a_extent.y * u_pixels.y);
    v_centre = a_centre * u_pixels.xy + u_pixels.zw;
    v_toUv = vec4(a_toUv.xy / u_pixels.x, a_toUv.zw / u_pixels.y);
    v_color = a_color;
}
)";

// Only built where the fragment shader has highp (see createPointObjects), which
// the precision lines put before it then choose.
const char* kPointFragmentShader = R"(
uniform sampler2D u_tex;
uniform vec2 u_uv;      // the picture's centre
uniform vec4 u_keep;    // its kept part: u0, v0, u1, v1
varying vec2 v_centre;
varying vec4 v_toUv;
varying vec4 v_color;
void main() {
    vec2 d = gl_FragCoord.xy - v_centre;
    vec2 uv = u_uv + v_toUv.xy * d.x + v_toUv.zw * d.y;
    if (uv.x < u_keep.x || uv.y < u_keep.y || uv.x > u_keep.z || uv.y > u_keep.w) discard;
    gl_FragColor = texture2D(u_tex, uv) * v_color;
}
)";

GLuint compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {kFragmentPrecision, source};
    if (type == GL_FRAGMENT_SHADER)
        glShaderSource(s, 2, parts, nullptr);
    else
        glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        if (error) *error = std::string("shader compile: ") + info;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Alpha factors for a colour pair (see the header).
void alphaFactors(BlendFunc f, GLenum& srcA, GLenum& dstA) {
    if (f.hasSeparateAlpha()) {
        srcA = f.srcAlpha;
        dstA = f.dstAlpha;
    } else if (f.src == blend::ZERO) {
        // The source adds nothing, so alpha follows the colour pair and the target's alpha is
        // scaled just as its colour is.
        srcA = f.src;
        dstA = f.dst;
    } else {
        // Alpha gathers as coverage. A source of alpha 0.5 over a target of 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75; using SRC_ALPHA for the source here would give 0.5 and leave the target too
        // transparent.
        srcA = GL_ONE;
        dstA = GL_ONE_MINUS_SRC_ALPHA;
    }
}

// Links `vertex` with `fragment`, attribute i at location i (no lookups, the
// same on every GL); 0 with a reason otherwise.
GLuint linkProgram(const char* vertex, const char* fragment, const char* const* attributes,
                   GLuint attributeCount, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    for (GLuint i = 0; i < attributeCount; ++i) glBindAttribLocation(prog, i, attributes[i]);
    glLinkProgram(prog);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetProgramInfoLog(prog, sizeof info - 1, nullptr, info);
        if (error) *error = std::string("shader link: ") + info;
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

// The quads' vertex shader with `fragment`.
GLuint link(const char* fragment, std::string* error) {
    const char* const attributes[] = {"a_pos", "a_uv", "a_color"};
    return linkProgram(kVertexShader, fragment, attributes, 3, error);
}

// The quads' three attributes, read from the array buffer bound now.
void quadLayout() {
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          at(offsetof(QuadVertex, color)));
}

}  // namespace

GLES2Renderer::GLES2Renderer() = default;

GLES2Renderer::~GLES2Renderer() {
    shutdown();
}

bool GLES2Renderer::initialize(std::string* error) {
    shutdown();
    if (!createDeviceObjects(error)) {
        deleteDeviceObjects();
        return false;
    }
    generation_ = nextGeneration++;
    framesInGeneration_ = 0;
    contextId_ = contextQuery_ ? contextQuery_() : nullptr;
    return true;
}

// Without a context query the answer is false, since nothing can prove that the context is the one
// initialize saw. shutdown treats that case separately.
bool GLES2Renderer::contextAlive() const {
    return contextQuery_ && contextId_ != nullptr && contextQuery_() == contextId_;
}

bool GLES2Renderer::createDeviceObjects(std::string* error) {
    program_ = link(kFragmentShader, error);
    if (!program_) return false;
    colourProgram_ = link(kColourFragmentShader, error);
    if (!colourProgram_) return false;
    colourProjLocation_ = glGetUniformLocation(colourProgram_, "u_proj");
    textureProgram_ = link(kTextureFragmentShader, error);
    if (!textureProgram_) return false;
    textureProjLocation_ = glGetUniformLocation(textureProgram_, "u_proj");
    glUseProgram(textureProgram_);
    glUniform1i(glGetUniformLocation(textureProgram_, "u_tex"), 0);
    glUseProgram(program_);
    usedProgram_ = program_;
    projLocation_ = glGetUniformLocation(program_, "u_proj");
    glUniform1i(glGetUniformLocation(program_, "u_tex"), 0);

    // Two triangles a quad, corners bl, br, tl, tr.
    std::vector<GLushort> indices(kMaxBatchQuads * 6);
    for (size_t q = 0; q < kMaxBatchQuads; ++q) {
        GLushort b = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = b, i[1] = GLushort(b + 1), i[2] = GLushort(b + 2);
        i[3] = GLushort(b + 2), i[4] = GLushort(b + 1), i[5] = GLushort(b + 3);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    quadLayout();

    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    waitsBeforeTargets_ = name && std::strstr(name, "llvmpipe");

    createPointObjects();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    resetStateCache();
    return true;
}

void GLES2Renderer::resetStateCache() {
    boundTexture_ = 0;
    nearestTextures_.clear();
    blendApplied_ = false;
    for (bool& m : colorMask_) m = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    pending_.clear();
    runs_.clear();
    nextCovers_.clear();
    targetStack_.clear();
    current_ = screenPass_;
}

void GLES2Renderer::deleteDeviceObjects() {
    deletePointObjects();
    if (program_) glDeleteProgram(program_);
    if (colourProgram_) glDeleteProgram(colourProgram_);
    if (textureProgram_) glDeleteProgram(textureProgram_);
    textureProgram_ = 0;
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    program_ = colourProgram_ = usedProgram_ = vertexBuffer_ = indexBuffer_ = 0;
}

void GLES2Renderer::shutdown() {
    bool alive = program_ != 0 && (!contextQuery_ || contextAlive());
    for (auto& [tex, e] : entries_) {
        if (alive) {
            if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
            if (e.glTexture) glDeleteTextures(1, &e.glTexture);
        }
        tex->gpuHandle = 0;
        tex->gpuGeneration = 0;
        tex->heldByRenderer = false;
        tex->release();
    }
    entries_.clear();
    if (alive) deleteDeviceObjects();
    program_ = colourProgram_ = usedProgram_ = vertexBuffer_ = indexBuffer_ = 0;
    textureProgram_ = 0;
    nearestTextures_.clear();
    pending_.clear();
    runs_.clear();
    targetStack_.clear();
}

// --- textures --------------------------------------------------------------------------------

GLES2Renderer::Entry* GLES2Renderer::ensureTexture(Texture* texture) {
    if (Texture* page = texture->page()) return ensureInPage(texture, page);
    auto it = entries_.find(texture);
    if (it != entries_.end() && texture->gpuGeneration == generation_) {
        if (it->second.glTexture) return &it->second;
        if (it->second.unusable) return nullptr;
    }

    // A picture uploads only its kept part (Texture.h).
    const int w = texture->keptWidth(), h = texture->keptHeight();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const bool drawnInto = texture->isTarget() || texture->isPage();
    const Image* pixels = drawnInto ? nullptr : texture->pixels();
    const bool pixelsMissing = !drawnInto && (!pixels || pixels->rgba.size() < size_t(w) * h * 4);
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize || pixelsMissing) {
        // Logged once; the entry remembers it so later draws skip it quietly.
        if (it == entries_.end()) {
            log("renderer: texture %s of %dx%d cannot be made", texture->path().c_str(), w, h);
            texture->retain();
            texture->heldByRenderer = true;
            it = entries_.emplace(texture, Entry{}).first;
            it->second.texture = texture;
        }
        it->second.unusable = true;
        texture->gpuHandle = 0;
        texture->gpuGeneration = generation_;
        return nullptr;
    }

    if (it == entries_.end()) {
        texture->retain();
        texture->heldByRenderer = true;
        it = entries_.emplace(texture, Entry{}).first;
        it->second.texture = texture;
    }
    Entry& e = it->second;
    glGenTextures(1, &e.glTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e.glTexture);
    boundTexture_ = e.glTexture;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    nearestTextures_.erase(e.glTexture);  // a name given back and made again
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->isPage()) {
        // No pixels of our own: nothing ever reads where no member lies (each
        // member's border holds what a filter at its edge reads), so the page
        // costs no memory here until members go in.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else if (!texture->isTarget()) {
        // First row = top lands at v = 0, as the sprites' uvs expect.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels->rgba.data());
        // One copy: the GPU's. A new surface reads the file again.
        texture->dropPixels();
    } else {
        bool restore = e.saved.size() == size_t(w) * h * 4;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     restore ? e.saved.data() : nullptr);
        e.saved.clear();
        e.saved.shrink_to_fit();
        glGenFramebuffers(1, &e.fbo);
        settleBeforeTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.glTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log("renderer: render target of %dx%d is incomplete", w, h);
        if (!restore) {
            // A new target starts fully transparent, all of it, even when made
            // while a clip is on.
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
            applyClip();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
    }
    texture->gpuHandle = e.glTexture;
    texture->gpuGeneration = generation_;
    return &e;
}

// Makes sure that the page exists, then copies the texture into its place there once per
// generation. The texture's handle becomes the page's GL name, so neighbours on one page can share
// a batch.
GLES2Renderer::Entry* GLES2Renderer::ensureInPage(Texture* texture, Texture* page) {
    Entry* e = ensureTexture(page);
    if (!e) return nullptr;
    if (texture->gpuGeneration == generation_) return texture->gpuHandle ? e : nullptr;
    // The generation is set before the pixels are checked. If the check fails, the handle stays 0,
    // and later calls return null at the test above without logging again.
    texture->gpuGeneration = generation_;
    texture->gpuHandle = 0;
    const Image* pixels = texture->pixels();
    const int w = texture->keptWidth(), h = texture->keptHeight();
    if (!pixels || pixels->rgba.size() < size_t(w) * h * 4) {
        log("renderer: texture %s of %dx%d cannot be made", texture->path().c_str(), w, h);
        return nullptr;
    }
    // The part with a border of copies of its edge pixels.
    const int bw = w + 2, bh = h + 2;
    std::vector<unsigned char> block(size_t(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        // Clamping makes the border: for h = 2 the block has 4 rows, read from source rows 0, 0, 1
        // and 1. Linear filtering at the edge of the part then meets its own colour instead of a
        // neighbour's.
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            std::memcpy(&block[(size_t(y) * bw + x) * 4], &pixels->rgba[(size_t(sy) * w + sx) * 4],
                        4);
        }
    }
    // Kept draws from the page may go out after this: none reads the place,
    // which was free (a member's place frees only when it dies, and nothing
    // dies while a pass is drawn).
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, e->glTexture);
    boundTexture_ = e->glTexture;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Starts one pixel up and left so that the part itself lands at pageX, pageY. Both must be at
    // least 1, and the page needs room for the border on all sides.
    glTexSubImage2D(GL_TEXTURE_2D, 0, texture->pageX() - 1, texture->pageY() - 1, bw, bh, GL_RGBA,
                    GL_UNSIGNED_BYTE, block.data());
    texture->dropPixels();
    texture->gpuHandle = e->glTexture;
    return e;
}

// Counts four bytes a pixel, so 100x50 gives 20000. Textures on a page have no entry of their own
// and are covered by the size of the page.
size_t GLES2Renderer::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [tex, e] : entries_)
        if (e.glTexture) bytes += size_t(tex->keptWidth()) * tex->keptHeight() * 4;
    return bytes;
}

size_t GLES2Renderer::liveTextureCount() const {
    size_t n = 0;
    for (const auto& [tex, e] : entries_) n += e.glTexture != 0;
    return n;
}

// A count of 1 means that the renderer's own reference is the last one. The batch must be flushed
// before this runs, as endFrame does, or waiting quads could name a deleted texture.
void GLES2Renderer::sweepUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Texture* t = it->first;
        if (t->referenceCount() > 1) {
            ++it;
            continue;
        }
        if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
        if (it->second.glTexture) glDeleteTextures(1, &it->second.glTexture);
        // GL may hand the deleted name out again, and a stale cache would then make flush skip a
        // binding it needs.
        if (boundTexture_ == it->second.glTexture) boundTexture_ = 0;
        // The entry is erased before release, because release may destroy the texture that is its
        // key.
        it = entries_.erase(it);
        t->heldByRenderer = false;
        t->release();
    }
}

// --- frames and passes -----------------------------------------------------------------------

// llvmpipe rasterizes each pass as a scene from a small pool and takes the
// first idle one; a pass begun while the one before is still rasterizing takes
// another, and an idle scene keeps its pass's target as its framebuffer until
// it is taken again, which, while every frame fits in the first, is never. As
// long as one does, llvmpipe counts that target as being drawn into, so every
// later frame that draws from it is cut in two there: two hand-offs to its
// threads and two waits for all of them, a few ms on a busy machine. A pass
// into a target therefore starts only once all before it are done: it takes
// the first scene, which the next frame takes again.
void GLES2Renderer::settleBeforeTarget() {
    if (waitsBeforeTargets_) glFinish();
}

void GLES2Renderer::applyPass(const Pass& pass) {
    if (pass.target) settleBeforeTarget();
    current_ = pass;
    glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
    glViewport(pass.viewportX, pass.viewportY, pass.viewportW, pass.viewportH);
    glUseProgram(colourProgram_);
    glUniform4f(colourProjLocation_, 2.0f / pass.projW, 2.0f / pass.projH, -1.0f, -1.0f);
    glUseProgram(textureProgram_);
    glUniform4f(textureProjLocation_, 2.0f / pass.projW, 2.0f / pass.projH, -1.0f, -1.0f);
    glUseProgram(program_);
    usedProgram_ = program_;
    glUniform4f(projLocation_, 2.0f / pass.projW, 2.0f / pass.projH, -1.0f, -1.0f);
    applyClip();
}

void GLES2Renderer::applyClip() {
    applyScissor(current_.clips.empty() ? nullptr : &current_.clips.back());
}

void GLES2Renderer::applyScissor(const Rect* clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Design points to the pass's pixels; both have y up. Partly covered pixels
    // stay inside so content never loses its edge row.
    const Rect& r = *clip;
    float sx = current_.viewportW / current_.projW, sy = current_.viewportH / current_.projH;
    int x0 = int(std::floor(r.minX() * sx)), y0 = int(std::floor(r.minY() * sy));
    int x1 = int(std::ceil(r.maxX() * sx)), y1 = int(std::ceil(r.maxY() * sy));
    glEnable(GL_SCISSOR_TEST);
    glScissor(current_.viewportX + x0, current_.viewportY + y0, std::max(0, x1 - x0),
              std::max(0, y1 - y0));
}

void GLES2Renderer::pushClip(const Rect& worldRect) {
    nextCovers_.clear();
    if (!program_) return;
    Rect r = worldRect;
    if (!current_.clips.empty()) {
        const Rect& outer = current_.clips.back();
        float x0 = std::max(r.minX(), outer.minX()), y0 = std::max(r.minY(), outer.minY());
        float x1 = std::min(r.maxX(), outer.maxX()), y1 = std::min(r.maxY(), outer.maxY());
        r = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    current_.clips.push_back(r);
}

void GLES2Renderer::popClip() {
    nextCovers_.clear();
    if (!program_ || current_.clips.empty()) return;
    current_.clips.pop_back();
}

// Waiting quads are flushed before the screen pass changes. If a target is being drawn into,
// current_ stays as it is, and the screen's new values come with a later screen pass.
void GLES2Renderer::setScreenFramebuffer(uint32_t fbo, int width, int height) {
    flush();
    screenFbo_ = fbo;
    screenPass_.fbo = fbo;
    screenPass_.viewportX = screenPass_.viewportY = 0;
    screenPass_.viewportW = surfaceW_ = width;
    screenPass_.viewportH = surfaceH_ = height;
    if (!current_.target) current_ = screenPass_;
}

void GLES2Renderer::beginFrame(int surfaceWidth, int surfaceHeight, Size designSize) {
    nextCovers_.clear();
    if (!program_) return;
    flush();
    screenPass_.target = nullptr;
    screenPass_.fbo = screenFbo_;
    surfaceW_ = surfaceWidth;
    surfaceH_ = surfaceHeight;
    const bool boxed = area_.width > 0 && area_.height > 0;
    screenPass_.viewportX = boxed ? area_.x : 0;
    screenPass_.viewportY = boxed ? area_.y : 0;
    screenPass_.viewportW = boxed ? area_.width : surfaceWidth;
    screenPass_.viewportH = boxed ? area_.height : surfaceHeight;
    screenPass_.projW = designSize.width > 0 ? designSize.width : 1;
    screenPass_.projH = designSize.height > 0 ? designSize.height : 1;
    targetStack_.clear();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (boxed) {
        // The bars: the whole surface first, the design area over it.
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, surfaceWidth, surfaceHeight);
        glClearColor(area_.bars.r / 255.0f, area_.bars.g / 255.0f, area_.bars.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    applyPass(screenPass_);
    // Not in the first frame, which someone waits for.
    if (colourReadyIn_ != generation_ && framesInGeneration_++ > 0) readyFade();
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    // Cleared when the pass's draws go out, unless the first of them covers
    // the whole screen (a background): every pixel is then painted opaquely.
    screenClearHeld_ = true;
}

void GLES2Renderer::clearScreen() {
    glEnable(GL_SCISSOR_TEST);
    glScissor(screenPass_.viewportX, screenPass_.viewportY, screenPass_.viewportW,
              screenPass_.viewportH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    applyClip();
}

// A quad of no area, plain colour over the screen in the fade's pair:
// a GL that builds a shader for each state it is drawn with (llvmpipe: a few ms)
// builds the fade's now rather than in the frame of the first fade.
void GLES2Renderer::readyFade() {
    colourReadyIn_ = generation_;
    QuadVertex none[4] = {};
    useProgram(colourProgram_);
    applyBlend(kFadeBlend);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof none), none, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

// The order matters: flush draws what still needs its textures, the sweep frees unused ones, and
// the byte count then covers what remains.
void GLES2Renderer::endFrame() {
    if (!program_) return;
    flush();
    sweepUnused();
    last_ = counting_;
    last_.textureBytes = textureBytes();
    counting_ = {};
}

void GLES2Renderer::beginTarget(Texture* target, const float* clearRGBA) {
    nextCovers_.clear();
    if (!program_ || !target || !target->isTarget()) return;
    Entry* e = ensureTexture(target);
    if (!e) return;
    flush();
    targetStack_.push_back(current_);
    Pass p;
    p.target = target;
    p.fbo = e->fbo;
    p.viewportW = target->pixelWidth();
    p.viewportH = target->pixelHeight();
    p.projW = float(target->pixelWidth());
    p.projH = float(target->pixelHeight());
    applyPass(p);
    if (clearRGBA) {
        // A clear starts the picture afresh: all four channels, whatever the mask.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clearRGBA[0], clearRGBA[1], clearRGBA[2], clearRGBA[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    }
}

void GLES2Renderer::endTarget() {
    nextCovers_.clear();
    if (!program_ || targetStack_.empty()) return;
    flush();
    Pass outer = targetStack_.back();
    targetStack_.pop_back();
    applyPass(outer);
}

// --- drawing ---------------------------------------------------------------------------------

void GLES2Renderer::prepare(Texture* texture) {
    // Only atlas members: a picture of its own gets its GPU copy when first
    // drawn, so one that is never shown costs no GPU memory.
    if (program_ && texture && texture->page()) ensureTexture(texture);
}

bool GLES2Renderer::Run::sameClip(const Run& o) const {
    return clipped == o.clipped && (!clipped || clip == o.clip);
}

bool GLES2Renderer::Run::sameState(const Run& o) const {
    return texture == o.texture && blend == o.blend && std::equal(mask, mask + 4, o.mask) &&
           sameClip(o);
}

void GLES2Renderer::coverNext(const Rect& worldRect) {
    if (occlusion_) nextCovers_.push_back(worldRect);
}

void GLES2Renderer::drawQuads(Texture* texture, const Quad* quads, size_t count, BlendFunc blend) {
    if (!program_ || !quads || count == 0) return nextCovers_.clear();
    uint32_t glTex = 0;  // plain colour
    if (texture) {
        Entry* e = ensureTexture(texture);
        if (!e) return nextCovers_.clear();
        glTex = e->glTexture;
    }
    Run run;
    run.texture = glTex;
    run.blend = blend;
    std::copy(colorMask_, colorMask_ + 4, run.mask);
    run.clipped = !current_.clips.empty();
    if (run.clipped) run.clip = current_.clips.back();
    const size_t before = pending_.quadCount();
    const bool allChannels = colorMask_[0] && colorMask_[1] && colorMask_[2] && colorMask_[3];
    const float sx = current_.viewportW / current_.projW;
    const float sy = current_.viewportH / current_.projH;
    if (allChannels && nextCovers_.size() > 1) Occlusion::joinTouching(nextCovers_);
    for (const Rect& cover : nextCovers_) {
        if (!allChannels) break;
        Rect hidden;
        if (Occlusion::snap(cover, run.clipped ? &run.clip : nullptr,
                            Rect(0, 0, current_.projW, current_.projH), sx, sy, hidden))
            pending_.covers.push_back({hidden, before});
    }
    nextCovers_.clear();
    if (texture) {
        const Texture* uploaded = texture->page() ? texture->page() : texture;
        run.texelsW = uploaded->keptWidth();
        run.texelsH = uploaded->keptHeight();
    }
    if (runs_.empty() || !runs_.back().sameState(run)) {
        runs_.push_back(run);
        pending_.runEnds.push_back(before);
    }
    pending_.vertices.insert(pending_.vertices.end(), quads[0].v, quads[0].v + count * 4);
    pending_.runEnds.back() = pending_.quadCount();
}

void GLES2Renderer::useProgram(uint32_t program) {
    if (usedProgram_ == program) return;
    glUseProgram(program);
    usedProgram_ = program;
}

void GLES2Renderer::applyBlend(BlendFunc blend) {
    if (blendApplied_ && appliedBlend_ == blend) return;
    // Off, so the GL writes without reading what lies below.
    const bool replacing = blend == BlendFunc::replace();
    if (!blendApplied_ || replacing != (appliedBlend_ == BlendFunc::replace())) {
        if (replacing)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
    }
    GLenum srcA, dstA;
    alphaFactors(blend, srcA, dstA);
    glBlendFuncSeparate(blend.src, blend.dst, srcA, dstA);
    appliedBlend_ = blend;
    blendApplied_ = true;
}

uint32_t GLES2Renderer::programFor(const Run& run, size_t from, size_t end) {
    if (!run.texture) return colourProgram_;
    if (!cheaperShading_ || !allOpaqueWhite(&pending_.vertices[from * 4], end - from))
        return program_;
    ++shadingCounts_.textureAlone;
    return textureProgram_;
}

// Sampler state belongs to the texture in GLES2: it is switched for the runs
// that gain, and back for the ones that need the filter.
void GLES2Renderer::applyFilter(const Run& run, size_t from, size_t end) {
    const Vec2 scale(current_.viewportW / current_.projW, current_.viewportH / current_.projH);
    const QuadVertex* v = &pending_.vertices[from * 4];
    const bool isNearest = nearestTextures_.count(run.texture) > 0;
    const bool exact =
        cheaperShading_ && texelsOnPixels(v, end - from, scale, run.texelsW, run.texelsH);
    const bool nearest = exact && (isNearest || pixelArea(v, end - from, scale) >= kNearestWorth);
    if (nearest) ++shadingCounts_.nearest;
    setFilter(run.texture, nearest);
}

// `texture` must be the one bound: GLES2 keeps the filter on the texture.
void GLES2Renderer::setFilter(uint32_t texture, bool nearest) {
    const bool isNearest = nearestTextures_.count(texture) > 0;
    if (nearest == isNearest) return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (nearest)
        nearestTextures_.insert(texture);
    else
        nearestTextures_.erase(texture);
}

void GLES2Renderer::flush() {
    if (screenClearHeld_ && program_) {
        screenClearHeld_ = false;
        const Rect screen(0, 0, screenPass_.projW, screenPass_.projH);
        if (!occlusion_ || !Occlusion::hidesFromStart(pending_, screen)) clearScreen();
    }
    if (pending_.vertices.empty() || !program_) {
        pending_.clear();
        runs_.clear();
        return;
    }
    if (occlusion_) {
        pending_.scale =
            Vec2(current_.viewportW / current_.projW, current_.viewportH / current_.projH);
        occluder_.cut(pending_);
    }
    const Run* applied = nullptr;  // whose mask and clip the GL has now
    size_t from = 0;
    for (size_t i = 0; i < runs_.size();) {
        // Runs left empty by the cut let their neighbours go out together.
        const Run& run = runs_[i];
        size_t end = pending_.runEnds[i++];
        for (; i < runs_.size(); ++i) {
            if (pending_.runEnds[i] == end) continue;
            if (!runs_[i].sameState(run)) break;
            end = pending_.runEnds[i];
        }
        if (end == from) continue;
        useProgram(programFor(run, from, end));
        if (run.texture && boundTexture_ != run.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            boundTexture_ = run.texture;
        }
        if (run.texture) applyFilter(run, from, end);
        applyBlend(run.blend);
        if (!applied || !std::equal(run.mask, run.mask + 4, applied->mask))
            glColorMask(run.mask[0], run.mask[1], run.mask[2], run.mask[3]);
        if (!applied || !applied->sameClip(run)) applyScissor(run.clipped ? &run.clip : nullptr);
        applied = &run;
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (size_t q = from; q < end; q += kMaxBatchQuads) {
            const size_t n = std::min(kMaxBatchQuads, end - q);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(QuadVertex)),
                         &pending_.vertices[q * 4], GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
            ++counting_.drawCalls;
            counting_.quads += int(n);
        }
        from = end;
    }
    pending_.clear();
    runs_.clear();
    // What the pass's next clear or draw expects.
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    applyClip();
}

void GLES2Renderer::setColorMask(bool r, bool g, bool b, bool a) {
    nextCovers_.clear();
    colorMask_[0] = r, colorMask_[1] = g, colorMask_[2] = b, colorMask_[3] = a;
}

// --- point sprites ---------------------------------------------------------------------------

namespace {

enum PointAttribute : GLuint { kCentre, kExtent, kColor, kToUv, kPointAttributes };

}  // namespace

void GLES2Renderer::createPointObjects() {
    GLfloat range[2] = {0, 0};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, range);
    pointSizeMax_ = range[1];
    // A pixel's offset to the centre needs more than half floats (a phone's
    // mediump) once a screen is wider than a few hundred pixels.
    GLint rangeBits[2] = {0, 0}, precision = 0;
    glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, rangeBits, &precision);
    if (precision < 16) return;
    std::string error;
    const char* const attributes[kPointAttributes] = {"a_centre", "a_extent", "a_color", "a_toUv"};
    const GLuint prog =
        linkProgram(kPointVertexShader, kPointFragmentShader, attributes, kPointAttributes, &error);
    if (!prog) {
        // Particles draw quads instead.
        log("renderer: no point sprites (%s)", error.c_str());
        return;
    }
    pointProgram_ = prog;
    pointProjLocation_ = glGetUniformLocation(prog, "u_proj");
    pointPixelsLocation_ = glGetUniformLocation(prog, "u_pixels");
    pointUvLocation_ = glGetUniformLocation(prog, "u_uv");
    pointKeepLocation_ = glGetUniformLocation(prog, "u_keep");
    glUseProgram(prog);
    glUniform1i(glGetUniformLocation(prog, "u_tex"), 0);
    glUseProgram(usedProgram_);
    glGenBuffers(1, &pointBuffer_);
}

void GLES2Renderer::deletePointObjects() {
    if (pointProgram_) glDeleteProgram(pointProgram_);
    if (pointBuffer_) glDeleteBuffers(1, &pointBuffer_);
    pointProgram_ = pointBuffer_ = 0;
}

bool GLES2Renderer::pointLimits(PointLimits& out) const {
    if (!program_ || !pointProgram_ || !pointsOn_ || pointSizeMax_ < 2) return false;
    out.area = Rect(0, 0, current_.projW, current_.projH);
    out.maxPixels = pointSizeLimit_ > 0 ? std::min(pointSizeLimit_, pointSizeMax_) : pointSizeMax_;
    out.pixels = Vec2(current_.viewportW / current_.projW, current_.viewportH / current_.projH);
    return true;
}

void GLES2Renderer::drawPoints(Texture* texture, const PointSprite* points, size_t count,
                               BlendFunc blend) {
    nextCovers_.clear();
    if (!program_ || !pointProgram_ || !texture || !points || count == 0) return;
    Entry* e = ensureTexture(texture);
    if (!e) return;
    // Drawn at once, after what the pass kept so far, so the order holds.
    flush();
    useProgram(pointProgram_);
    glUniform4f(pointProjLocation_, 2.0f / current_.projW, 2.0f / current_.projH, -1.0f, -1.0f);
    glUniform4f(pointPixelsLocation_, current_.viewportW / current_.projW,
                current_.viewportH / current_.projH, float(current_.viewportX),
                float(current_.viewportY));
    const Vec2 centre =
        texture->uvOf(Vec2(texture->pixelWidth() * 0.5f, texture->pixelHeight() * 0.5f));
    const Vec2 k0 = texture->uvOf(Vec2(float(texture->keptX()), float(texture->keptY())));
    const Vec2 k1 = texture->uvOf(Vec2(float(texture->keptX() + texture->keptWidth()),
                                       float(texture->keptY() + texture->keptHeight())));
    glUniform2f(pointUvLocation_, centre.x, centre.y);
    glUniform4f(pointKeepLocation_, std::min(k0.x, k1.x), std::min(k0.y, k1.y),
                std::max(k0.x, k1.x), std::max(k0.y, k1.y));
    if (boundTexture_ != e->glTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, e->glTexture);
        boundTexture_ = e->glTexture;
    }
    // Turned and scaled in the shader: never one texel a pixel.
    setFilter(e->glTexture, false);
    applyBlend(blend);
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    applyClip();
    glBindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(PointSprite)), points, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(PointSprite);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint i = 3; i < kPointAttributes; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(kCentre, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(PointSprite, centre)));
    glVertexAttribPointer(kExtent, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(PointSprite, extent)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(PointSprite, color)));
    glVertexAttribPointer(kToUv, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(PointSprite, toUvX)));
    glDrawArrays(GL_POINTS, 0, GLsizei(count));
    ++counting_.drawCalls;
    counting_.quads += int(count);
    counting_.points += int(count);
    // Back to the quads' layout, which the rest of the renderer takes as set.
    for (GLuint i = 3; i < kPointAttributes; ++i) glDisableVertexAttribArray(i);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    quadLayout();
}

// --- reading back ----------------------------------------------------------------------------

void GLES2Renderer::readRaw(uint32_t fbo, int w, int h, std::vector<unsigned char>& out) {
    out.assign(size_t(w) * h * 4, 0);
    readRows(fbo, 0, w, h, out.data());
}

void GLES2Renderer::readRows(uint32_t fbo, int firstRow, int w, int rows, unsigned char* out) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, firstRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_FRAMEBUFFER, current_.fbo);
}

bool GLES2Renderer::readFramebuffer(uint32_t fbo, int w, int h, bool unpremultiply, Image& out) {
    if (w <= 0 || h <= 0) return false;
    flush();
    // Straight into the picture, then turned in place: one buffer of its size.
    readRaw(fbo, w, h, out.rgba);
    out.width = w;
    out.height = h;
    out.flipRows();  // GL rows are bottom first
    if (unpremultiply) out.unpremultiply();
    return true;
}

// Gives straight alpha. Normal blending into a clear target leaves colours multiplied by their
// alpha, and readFramebuffer undoes that; readTargetRaw returns the bytes unchanged.
bool GLES2Renderer::readTarget(Texture* target, Image& out) {
    if (!program_ || !target || !target->isTarget()) return false;
    Entry* e = ensureTexture(target);
    if (!e) return false;
    return readFramebuffer(e->fbo, target->pixelWidth(), target->pixelHeight(), true, out);
}

bool GLES2Renderer::readTargetRaw(Texture* target, Image& out) {
    if (!program_ || !target || !target->isTarget()) return false;
    Entry* e = ensureTexture(target);
    if (!e) return false;
    return readFramebuffer(e->fbo, target->pixelWidth(), target->pixelHeight(), false, out);
}

bool GLES2Renderer::readTargetRows(Texture* target, int firstRow, int rows, unsigned char* out) {
    if (!program_ || !target || !target->isTarget() || !out || firstRow < 0 || rows <= 0 ||
        rows > target->pixelHeight() - firstRow)
        return false;
    Entry* e = ensureTexture(target);
    if (!e) return false;
    flush();
    readRows(e->fbo, firstRow, target->pixelWidth(), rows, out);
    return true;
}

// Covers the whole surface, bars included, not just the design area.
bool GLES2Renderer::readScreen(Image& out) {
    if (!program_) return false;
    return readFramebuffer(screenFbo_, surfaceW_, surfaceH_, true, out);
}

// --- surface loss ----------------------------------------------------------------------------

void GLES2Renderer::preserveTargets() {
    if (!program_) return;
    // Waiting quads may belong to a target, so they are drawn before the copies are taken.
    flush();
    for (auto& [tex, e] : entries_) {
        if (e.fbo && tex->gpuGeneration == generation_)
            readRaw(e.fbo, tex->pixelWidth(), tex->pixelHeight(), e.saved);
    }
}

void GLES2Renderer::surfaceRecreated() {
    pending_.clear();
    runs_.clear();
    const bool alive = program_ != 0 && contextAlive();
    if (alive) {
        // The same context goes on (a simulated re-creation): keep what the
        // targets hold, and give the old names back instead of leaking them.
        preserveTargets();
        for (auto& [tex, e] : entries_) {
            if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
            if (e.glTexture) glDeleteTextures(1, &e.glTexture);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        deleteDeviceObjects();
    }
    // After a real loss the names died with the context.
    for (auto& [tex, e] : entries_) {
        e.glTexture = 0;
        e.fbo = 0;
        tex->gpuHandle = 0;
        tex->gpuGeneration = 0;
    }
    program_ = colourProgram_ = usedProgram_ = vertexBuffer_ = indexBuffer_ = 0;
    pointProgram_ = pointBuffer_ = 0;
    std::string error;
    if (!createDeviceObjects(&error)) {
        log("renderer: cannot restart after the surface was re-created: %s", error.c_str());
        deleteDeviceObjects();
        return;
    }
    generation_ = nextGeneration++;
    framesInGeneration_ = 0;
    contextId_ = contextQuery_ ? contextQuery_() : nullptr;
    current_ = screenPass_;
}

}  // namespace engine
