#pragma once
// A picture the renderer can draw.
//
// Only the part of a picture that holds anything (the smallest rectangle outside
// of which every pixel is 0, 0, 0, 0, grown by one clear pixel on each side where
// the picture has room, so filtering at its edge reads the same neighbours) is
// kept and uploaded: the rest adds nothing to any blend whose destination factor
// keeps the destination where the source is clear, and the nodes that draw a
// picture clip their quads to that part (clipQuad). The texture's size stays the
// whole picture's, so content sizes, anchors and hit boxes do not change.
// Within the kept part, a few strips of rows (the cover) hold all that a filter can
// read from anything there; a quad drawn straight along its axes draws only
// them, so the clear corners of a slanted braid or a round face cost no fill.
//
// The pixels of a picture read from a file are kept only until the renderer has
// uploaded them; a renderer that needs them again (a re-created surface) reads
// the file again. A picture made from pixels in memory keeps them. A render
// target's texture has no pixels and belongs to its target.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"

namespace engine {

class PendingPixels;
struct Quad;

class Texture : public Ref {
public:
    // Takes the pixels and keeps them; `path` is only a label for the dump and logs.
    static Texture* createFromImage(Image image, const std::string& path);
    // Pixels decoded from `fullPath`, which is read again whenever they are needed
    // after dropPixels(); `path` is the label.
    static Texture* createFromFile(Image image, const std::string& path,
                                   const std::string& fullPath);
    // A picture of `pixelWidth` × `pixelHeight` from `fullPath` whose pixels
    // are still being decoded: its size holds at once, everything else waits
    // (asking `decoder` to finish) until finishLoad() gives it its pixels.
    static Texture* createLoading(int pixelWidth, int pixelHeight, const std::string& path,
                                  const std::string& fullPath, PendingPixels* decoder);
    // A texture the renderer fills by drawing (a render target's colour buffer).
    static Texture* createTarget(int pixelWidth, int pixelHeight);
    // A page of the runtime atlas: a square of `size` pixels, clear at first,
    // into which small pictures are uploaded side by side (placeInPage), so
    // sprites of different pictures draw in one call.
    static Texture* createPage(int size);

    // A page member's place frees up when it goes.
    ~Texture() override;

    // Whether pictures made from now on keep only their part that holds
    // anything (on unless set); tests turn it off to compare with whole pictures.
    static void setTrimming(bool on);

    // The whole picture.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // One pixel per point.
    Size contentSize() const { return Size(float(width_), float(height_)); }
    const std::string& path() const { return path_; }
    bool isTarget() const { return target_; }
    bool isPage() const { return pageSize_ > 0; }
    int pageSize() const { return pageSize_; }

    // Puts this picture's kept part into `page` at (x, y) (the page's pixels,
    // top-left), with a one-pixel border the renderer fills with copies of the
    // part's edge, so filtering at the edge reads what clamping would have.
    // Texture coordinates are then the page's.
    void placeInPage(Texture* page, int x, int y);
    Texture* page() const { return settled().page_.get(); }
    int pageX() const { return settled().pageX_; }
    int pageY() const { return settled().pageY_; }
    // Whether texture coordinates 0..1 show the whole picture (no kept part, no page).
    bool isWholeTexture() const { return !isTrimmed() && !page_; }

    // The kept part, in pixels of the whole picture, origin top-left.
    int keptX() const { return settled().keptX_; }
    int keptY() const { return settled().keptY_; }
    int keptWidth() const { return settled().keptW_; }
    int keptHeight() const { return settled().keptH_; }
    bool isTrimmed() const {
        const Texture& t = settled();
        return t.keptW_ != width_ || t.keptH_ != height_;
    }
    // Pixels with alpha above 0, in the whole picture.
    size_t opaquePixels() const { return settled().opaquePixels_; }
    // Whether every pixel of the picture has full alpha.
    bool isSolid() const { return settled().solid_; }

    // A convex polygon in picture points (origin top-left) that holds every
    // point of a rectangle where a filter reads a pixel that is not clear: the
    // rectangle with its clear corners cut off along the diagonals. No corners:
    // cutting saves too little, and the rectangle is drawn.
    struct Outline {
        static constexpr int kMaxCorners = 12;  // an octagon cut by a rectangle
        Vec2 corner[kMaxCorners];
        int count = 0;
        float saves = 0;  // picture points of the rectangle left out
    };
    // A strip of the cover, in pixels of the whole picture, origin top-left.
    struct Strip {
        int x = 0, y = 0, w = 0, h = 0;
        Outline outline;
    };
    static constexpr int kMaxStrips = 12;
    // Rectangles, apart, largest first (whole pixels of the picture, origin
    // top-left; outline unused), stacked in bands down its opaque shapes, where
    // a filter reads only pixels of full alpha: a quad showing them, under a
    // blend that replaces where the source is opaque, hides what lies below.
    // None that is too small to be worth a cover.
    static constexpr int kMaxCores = 32;
    const std::vector<Strip>& opaqueCores() const { return settled().cores_; }
    // Pages only: the places (border included, page pixels) of members that
    // died, free for new members.
    std::vector<Strip>& freePlaces() { return freePlaces_; }
    // A picture's kept part and what is known of it, worked out from its
    // decoded pixels anywhere (a worker thread too): cut() is pure.
    struct Kept {
        Image pixels;  // the kept part only
        int width = 0, height = 0;
        int x = 0, y = 0, w = 0, h = 0;
        Vec2 clearTexel;
        size_t opaque = 0;
        bool solid = false;        // every pixel has full alpha
        std::vector<Strip> cover;  // empty: the kept part is drawn whole
        Outline outline;           // of the whole kept part
        std::vector<Strip> cores;  // opaqueCores()
    };
    static Kept cut(Image image, bool trim);
    static bool trimmingOn();
    // Gives a loading texture its pixels; `reloadable` says whether they can be
    // read again from its file (false for a placeholder).
    void finishLoad(Kept kept, bool reloadable);
    bool isLoading() const { return loading_; }

    // The kept part's pixels (keptWidth × keptHeight, first row = top), read from
    // the file again if they were dropped; null when there are none or the file
    // cannot be read any more (logged once).
    const Image* pixels();
    bool hasPixelsInMemory() const { return !settled().pixels_.empty(); }
    // After an upload: forgets the pixels when they can be read again.
    void dropPixels();

    // Texture coordinates (0..1 over what was uploaded) of a point of the whole
    // picture, in its pixels, origin top-left.
    Vec2 uvOf(Vec2 picturePoint) const {
        settled();
        if (page_)
            return Vec2((picturePoint.x - keptX_ + pageX_) / float(page_->pageSize()),
                        (picturePoint.y - keptY_ + pageY_) / float(page_->pageSize()));
        return Vec2((picturePoint.x - keptX_) / float(keptW_),
                    (picturePoint.y - keptY_) / float(keptH_));
    }
    // Whether drawing with `blend` leaves the destination as it is where the
    // source is 0, 0, 0, 0, so nothing outside the kept part needs drawing.
    static bool blendKeepsDestWhereClear(BlendFunc blend) {
        return blend.dst == blend::ONE || blend.dst == blend::ONE_MINUS_SRC_ALPHA ||
               blend.dst == blend::ONE_MINUS_SRC_COLOR;
    }
    // `quad` (positions set) shows the picture rectangle whose corners
    // (bottom-left, bottom-right, top-left, top-right, as the quad's) lie at
    // `corners`, in picture pixels. Writes to `out` the quads that draw it from
    // the kept part, with their texture coordinates: the quad cut down to the
    // kept part and, for a blend that does not keep the destination where the
    // source is clear, the cut-off bands, drawn from one clear texel. Returns how
    // many (0: nothing to draw).
    // A quad straight along its axes, under such a blend, draws only the
    // cover's strips it meets (each cut to its outline); any other quad under
    // such a blend draws the kept part's outline, as a fan of triangles whose
    // inner edges are shared exactly, so no pixel is drawn twice or missed.
    static constexpr int kQuadsPerOutline = (Outline::kMaxCorners - 1) / 2;
    static constexpr int kMaxClipped = kMaxStrips * kQuadsPerOutline;
    int clipQuad(const Quad& quad, const Vec2 corners[4], BlendFunc blend,
                 Quad out[kMaxClipped]) const;

    // Renderer bookkeeping: the GPU object and the surface generation it was made
    // in, and whether the renderer holds a reference of its own.
    uint32_t gpuHandle = 0;
    uint32_t gpuGeneration = 0;
    bool heldByRenderer = false;

private:
    Texture() = default;
    void keep(Image image);
    void apply(Kept kept);
    // This texture once its pixels are in (waiting for them if need be).
    const Texture& settled() const {
        if (loading_) waitForLoad();
        return *this;
    }
    void waitForLoad() const;

public:
    // Whether the quad's sides run along the world's axes.
    static bool alongAxes(const Quad& quad);

private:
    int width_ = 0, height_ = 0;
    int keptX_ = 0, keptY_ = 0, keptW_ = 0, keptH_ = 0;
    Vec2 clearTexel_;  // a picture point inside the kept part whose texel is clear
    std::vector<Strip> cover_;
    Outline outline_;
    std::vector<Strip> cores_;
    size_t opaquePixels_ = 0;
    bool solid_ = false;
    bool target_ = false;
    int pageSize_ = 0;  // pages only
    RefPtr<Texture> page_;
    int pageX_ = 0, pageY_ = 0;
    std::vector<Strip> freePlaces_;  // pages only
    bool reloadFailed_ = false;
    bool loading_ = false;
    PendingPixels* decoder_ = nullptr;  // while loading
    std::string path_;
    std::string fullPath_;  // "" when the pixels cannot be read again
    Image pixels_;          // the kept part only
};

}  // namespace engine
