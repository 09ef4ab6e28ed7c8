#pragma once
// The one renderer: OpenGL ES 2.0, only the subset shared by desktop GL ES
// contexts, WebGL 1 and Mesa's headless EGL (no VAOs, no client-side arrays, NPOT
// textures clamped and unmipmapped, 16-bit indices).
//
// Drawing: texture × vertex colour; a null texture draws vertex colour alone,
// through a shader of its own (the pixels of sampling a white texture, without
// the sampling: on a software GL that was half of a full-screen fade). The
// fade's shader is built in the second frame, so a GL that builds one for each
// state it is drawn with (llvmpipe) does not do it in the frame a fade starts.
// Where it gives the same pixels, a run is shaded more cheaply (ExactShading.h):
// the texture alone where every vertex is opaque white, and sampled nearest
// where its texels fall one to one on the pass's pixels (a background); neither
// splits a batch.
// Consecutive quads that share the GL texture, blend pair, colour mask and clip
// go out as one glDrawElements; a change of any of them or a full batch ends
// the batch.
//
// Occlusion: a pass's draws are kept until something needs its pixels (its end,
// a target switch, a read-back, an upload into a page it reads), then cut
// against the rectangles later draws cover opaquely (coverNext, Occlusion.h),
// so what a later picture hides is never shaded. The screen's clear waits with
// them and is left out when the first draw covers the whole screen.
//
// Projection: the screen maps the design space onto the whole surface
// (stretched); a bound target maps (0..w, 0..h) points onto its w×h pixels.
// Targets nest (a stack); endTarget restores the outer target or the screen.
//
// Colour conventions (NOTE: this is what makes MaskLayer's pairs work):
// - Textures from pictures hold straight alpha and are uploaded as they are.
// - Blend pairs are the nodes' own GL factors, applied to colour as given. For
//   alpha, a pair whose source factor is not GL_ZERO uses (ONE,
//   ONE_MINUS_SRC_ALPHA), i.e. coverage composites "over": a half-transparent
//   sprite drawn into a target cleared to (0,0,0,0) leaves alpha 0.5, and an
//   opaque screen stays opaque whatever is drawn on it. A pair whose source
//   factor is GL_ZERO adds nothing of its own and only scales the destination,
//   so its alpha uses the given factors too: the stamp (ZERO,
//   ONE_MINUS_SRC_ALPHA) with colour mask alpha-only leaves dst.a × (1 − mask.a)
//   and never touches colour. A pair that carries its own alpha factors
//   (BlendFunc::separate) uses them as given.
// - Target (and screen) contents are therefore premultiplied by construction
//   after ordinary drawing: (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) into a cleared
//   target stores (c·a, a). Opaque pixels are the same in either convention.
//   Stamping lowers alpha and keeps colour, so a stamped pixel holds the
//   picture's colour with less alpha; the reveal pair (ONE_MINUS_SRC_ALPHA,
//   SRC_ALPHA) reads exactly those raw values: c·(1 − a) + below·a, i.e. what
//   lies below where the picture is opaque and the picture's colour where its
//   alpha was stamped away (black where nothing was drawn after a clear to 0).
// - A target shown through the normal pair would weigh its colour by alpha
//   twice; RenderTexture therefore shows its target with (ONE,
//   ONE_MINUS_SRC_ALPHA) unless the caller sets another pair.
// - readTarget / readScreen un-premultiply (rgb = rgb·255 / a, rounded, clamped;
//   rgb = 0 where a = 0) and flip to upright, so a saved PNG is a straight-alpha
//   picture that loads back as it was drawn. (A pixel whose alpha was stamped
//   rather than drawn reads brighter: stamped pictures are shown, not saved.)
//
// GPU objects: a texture gets its GL object on first draw (targets also an FBO,
// on first draw or beginTarget); the renderer holds a reference to each texture
// it made an object for and, at the end of each frame, deletes the objects of
// textures that nobody else holds any more. surfaceRecreated() starts a new
// generation: every object is made again lazily. If the host's context query
// says the same context is still current (the headless host's simulated
// re-creation), the old names are deleted first and each target's contents are
// read back and put into its new texture; after a real loss the old names are
// forgotten and a target comes back with the copy taken by the last
// preserveTargets() call, or cleared to transparent when there is none.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Occlusion.h"
#include "engine/render/Renderer.h"

namespace engine {

class GLES2Renderer : public Renderer {
public:
    // Opaque id of the GL context current on this thread (null: none).
    using ContextQuery = std::function<const void*()>;

    // Touches no GL: call initialize() with the context current.
    GLES2Renderer();
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    // Compiles the shader and makes the buffers; false with a reason otherwise.
    bool initialize(std::string* error);
    bool initialized() const { return program_ != 0; }
    // Deletes every GL object (while the context is still current) and lets go
    // of every texture; the destructor does it too. A subclass that owns the
    // context calls it before the context goes.
    void shutdown();

    // The framebuffer standing for the screen and its size in pixels: 0 for a
    // window's own (the default), or the headless host's FBO of the surface size.
    // Each frame's surface size replaces the size given here.
    void setScreenFramebuffer(uint32_t fbo, int width, int height);
    // Lets surfaceRecreated() tell a surviving context from a new one.
    void setContextQuery(ContextQuery query) { contextQuery_ = std::move(query); }
    // Reads every target into a CPU copy that is restored after a real context
    // loss (a host calls it when the context may go, e.g. when paused).
    void preserveTargets();
    // Whether covers leave out what they hide (on unless set); tests and the
    // bench's shading bound draw everything.
    void setOcclusion(bool on) { occlusion_ = on; }
    // Whether runs are shaded the cheaper ways that give the same pixels
    // (ExactShading.h; on unless set); tests compare with the general way.
    void setCheaperShading(bool on) { cheaperShading_ = on; }
    // Whether particles may be drawn as point sprites (on where the GL has
    // them unless set), and a lower limit of their size in pixels than the
    // GL's own: tests compare them with quads and try the fallback.
    void setPointSprites(bool on) { pointsOn_ = on; }
    void limitPointSize(float pixels) { pointSizeLimit_ = pixels; }
    // Number of textures (targets included) that hold a GL object now.
    size_t liveTextureCount() const;
    // Bytes of the GPU copies held now (4 a pixel of each kept part).
    size_t textureBytes() const;
    // Batches since initialize() shaded the cheaper ways that give the same
    // pixels (ExactShading.h): the texture without the colour multiply, and
    // nearest sampling.
    struct ShadingCounts {
        long textureAlone = 0;
        long nearest = 0;
    };
    ShadingCounts shadingCounts() const { return shadingCounts_; }

    // --- Renderer ----------------------------------------------------------------------
    void beginFrame(int surfaceWidth, int surfaceHeight, Size designSize) override;
    void setScreenArea(const ScreenArea& area) override { area_ = area; }
    void endFrame() override;
    void prepare(Texture* texture) override;
    void drawQuads(Texture* texture, const Quad* quads, size_t count, BlendFunc blend) override;
    void coverNext(const Rect& worldRect) override;
    bool pointLimits(PointLimits& out) const override;
    void drawPoints(Texture* texture, const PointSprite* points, size_t count,
                    BlendFunc blend) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void beginTarget(Texture* target, const float* clearRGBA) override;
    void endTarget() override;
    bool readTarget(Texture* target, Image& out) override;
    bool readTargetRaw(Texture* target, Image& out) override;
    bool readTargetRows(Texture* target, int firstRow, int rows, unsigned char* out) override;
    bool readScreen(Image& out) override;
    void surfaceRecreated() override;
    // Quads and draw calls since the end of the frame before (draws into targets
    // between frames count towards the next frame).
    RenderStats lastFrameStats() const override { return last_; }

private:
    struct Entry {
        Texture* texture = nullptr;  // one reference held
        uint32_t glTexture = 0;
        uint32_t fbo = 0;                  // targets only
        std::vector<unsigned char> saved;  // raw target rows, bottom first
        bool unusable = false;             // too large or without pixels: never drawn
    };
    // Where drawing goes and how design points map onto it.
    struct Pass {
        Texture* target = nullptr;  // null: the screen
        uint32_t fbo = 0;
        int viewportX = 0, viewportY = 0;  // the screen's letterbox offset; 0 for targets
        int viewportW = 0, viewportH = 0;
        float projW = 1, projH = 1;
        std::vector<Rect> clips;  // design points; the back one (an intersection) applies
    };

    bool createDeviceObjects(std::string* error);
    void deleteDeviceObjects();
    void resetStateCache();
    Entry* ensureTexture(Texture* texture);
    // A member of an atlas page: the page's entry, the member uploaded into it
    // once a surface generation.
    Entry* ensureInPage(Texture* texture, Texture* page);
    void applyPass(const Pass& pass);
    // The screen's design area to opaque black.
    void clearScreen();
    void settleBeforeTarget();
    void applyClip();
    void readyFade();
    // Through the caches of what the GL has now.
    void useProgram(uint32_t program);
    void applyBlend(BlendFunc blend);
    void applyScissor(const Rect* clip);
    // Issues the pass's kept draws.
    void flush();
    bool readFramebuffer(uint32_t fbo, int w, int h, bool unpremultiply, Image& out);
    void readRaw(uint32_t fbo, int w, int h, std::vector<unsigned char>& out);
    // Rows [firstRow, firstRow + rows) of a framebuffer, as stored, into `out`.
    void readRows(uint32_t fbo, int firstRow, int w, int rows, unsigned char* out);
    bool contextAlive() const;
    // The point sprites' program and buffer (a GL without them draws quads).
    void createPointObjects();
    void deletePointObjects();
    void sweepUnused();

    // GL objects of the current generation.
    uint32_t program_ = 0;        // texture × vertex colour
    uint32_t colourProgram_ = 0;  // vertex colour alone, for draws without a texture
    uint32_t usedProgram_ = 0;    // the one the GL has now
    int colourProjLocation_ = -1;
    uint32_t colourReadyIn_ = 0;  // the generation whose fade shader is built
    int framesInGeneration_ = 0;  // screen frames begun (counted until the fade's is built)
    uint32_t pointProgram_ = 0;   // point sprites: one vertex a picture
    uint32_t pointBuffer_ = 0;
    int pointProjLocation_ = -1, pointPixelsLocation_ = -1;
    int pointUvLocation_ = -1, pointKeepLocation_ = -1;
    float pointSizeMax_ = 0;    // pixels
    float pointSizeLimit_ = 0;  // pixels; 0: the GL's
    bool pointsOn_ = true;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    int projLocation_ = -1;
    uint32_t generation_ = 0;
    const void* contextId_ = nullptr;
    ContextQuery contextQuery_;

    std::unordered_map<Texture*, Entry> entries_;

    // The current pass's draws, kept until flush: each run's state.
    struct Run {
        uint32_t texture = 0;
        int texelsW = 0, texelsH = 0;  // of what was uploaded (a page, a kept part)
        BlendFunc blend;
        bool mask[4] = {true, true, true, true};
        bool clipped = false;
        Rect clip;
        bool sameClip(const Run& o) const;
        bool sameState(const Run& o) const;
    };
    Occlusion::Pass pending_;
    std::vector<Run> runs_;
    // The program and the texture filter for the run's quads [from, end) (its
    // texture bound), the cheaper where they give the same pixels.
    uint32_t programFor(const Run& run, size_t from, size_t end);
    void applyFilter(const Run& run, size_t from, size_t end);
    void setFilter(uint32_t texture, bool nearest);
    uint32_t textureProgram_ = 0;  // texture alone, for runs of opaque white vertices
    int textureProjLocation_ = -1;
    std::unordered_set<uint32_t> nearestTextures_;  // GL names now sampled nearest
    bool cheaperShading_ = true;
    ShadingCounts shadingCounts_;
    Occlusion occluder_;
    bool occlusion_ = true;
    std::vector<Rect> nextCovers_;

    // GL state as last set, to skip redundant calls; reset on re-creation.
    uint32_t boundTexture_ = 0;
    BlendFunc appliedBlend_;
    bool blendApplied_ = false;
    bool colorMask_[4] = {true, true, true, true};
    bool waitsBeforeTargets_ = false;  // llvmpipe: see settleBeforeTarget

    uint32_t screenFbo_ = 0;
    int surfaceW_ = 0, surfaceH_ = 0;  // the whole screen, bars included
    ScreenArea area_;
    Pass screenPass_;
    bool screenClearHeld_ = false;  // the frame's clear waits for the pass's first draw
    std::vector<Pass> targetStack_;
    Pass current_;

    RenderStats counting_, last_;
};

}  // namespace engine
