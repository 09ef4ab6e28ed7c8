#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture* Texture::createFromImage(Image image, const std::string& path) {
    auto* t = new Texture();
    t->width_ = image.width;
    t->height_ = image.height;
    t->image_ = std::move(image);
    t->path_ = path;
    t->autorelease();
    return t;
}

Texture* Texture::createTarget(int pixelWidth, int pixelHeight) {
    auto* t = new Texture();
    t->width_ = pixelWidth;
    t->height_ = pixelHeight;
    t->target_ = true;
    t->autorelease();
    return t;
}

}  // namespace engine
