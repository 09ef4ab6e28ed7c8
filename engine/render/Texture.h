#pragma once
// A picture the renderer can draw. The decoded pixels stay in memory so the
// renderer can create its GPU copy lazily and again after the drawing surface
// was lost; a render target's texture has no pixels and belongs to its target.

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Texture : public Ref {
public:
    // Takes the pixels; `path` is only a label for the dump and logs.
    static Texture* createFromImage(Image image, const std::string& path);
    // A texture the renderer fills by drawing (a render target's colour buffer).
    static Texture* createTarget(int pixelWidth, int pixelHeight);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // One pixel per point.
    Size contentSize() const { return Size(float(width_), float(height_)); }
    const std::string& path() const { return path_; }
    const Image& image() const { return image_; }
    bool isTarget() const { return target_; }

    // Renderer bookkeeping: the GPU object and the surface generation it was made in.
    uint32_t gpuHandle = 0;
    uint32_t gpuGeneration = 0;

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    bool target_ = false;
    std::string path_;
    Image image_;
};

}  // namespace engine
