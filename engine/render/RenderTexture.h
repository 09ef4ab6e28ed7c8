#pragma once
// A node that owns an off-screen picture of a pixel size (one pixel per point)
// and shows it through a display sprite centred on its content.
//
// Drawing into it goes through the director's renderer: begin / beginWithClear,
// then drawNode or any visit, then end. Its contents follow the renderer's
// convention (GLES2Renderer.h): premultiplied by construction, so the display
// sprite blends with (ONE, ONE_MINUS_SRC_ALPHA) until the caller sets its own
// pair; readPixels and saveToFile give straight alpha, upright.
//
// Without a renderer, or with one that cannot read back (the NullRenderer),
// every operation is safe: drawing goes nowhere, readPixels and saveToFile
// return false and log one line.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // Null for a size that is not positive.
    static RenderTexture* create(int pixelWidth, int pixelHeight);

    // Draws into the picture from now until end(), over what it holds.
    void begin();
    // Clears it to (r, g, b, a) (0..1) first.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Visits `node` with its own position, scale and rotation taken as placing it
    // in the picture, whatever its parents are. Inside begin/end it draws into the
    // open pass; outside, it opens one of its own (no clear).
    void drawNode(Node* node);

    // The display sprite (a child): its blend function is the caller's to set.
    Sprite* sprite() const { return sprite_; }
    Texture* texture() const { return target_.get(); }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Upright (first row = top), straight alpha.
    bool readPixels(Image& out);
    // Upright, colours still multiplied by alpha: the part of readPixels that
    // needs the renderer; out.unpremultiply() gives the same bytes, on any thread.
    bool readPixelsPremultiplied(Image& out);
    // Rows [firstRow, firstRow + rows) counted from the bottom, as stored
    // (bottom row first, colours multiplied by alpha), into `out` (rows × width
    // × 4 bytes): a read-back split over frames.
    bool readRowsStored(int firstRow, int rows, unsigned char* out);
    // 8-bit RGBA PNG at `path` (a full path); false when it cannot be read back
    // or written.
    bool saveToFile(const std::string& path);

    const char* typeName() const override { return "RenderTexture"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    bool init(int w, int h);
    Renderer* renderer() const;
    // True when a read-back was `done`; otherwise logs, once, why not.
    bool read(bool done, const Renderer* r);

    int width_ = 0, height_ = 0;
    RefPtr<Texture> target_;
    Sprite* sprite_ = nullptr;  // a child, owned by the tree
    Renderer* open_ = nullptr;  // the renderer a begin() went to, until end()
    bool warned_ = false;
};

}  // namespace engine
