#include "engine/scene/Sprite.h"

#include "engine/base/JsonWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& picturePath) {
    return createWithTexture(TextureCache::instance().addImage(picturePath));
}

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = makeAutoreleased<Sprite>();
    if (texture) {
        s->setTexture(texture);
        s->setTextureRect(Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
    }
    return s;
}

void Sprite::setTexture(Texture* texture) {
    // A new picture is shown whole over the current content box.
    texture_.reset(texture);
    if (texture)
        textureRect_ = Rect(0, 0, texture->contentSize().width, texture->contentSize().height);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

std::string Sprite::picturePath() const {
    return texture_ ? texture_->path() : std::string();
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld, float opacity) {
    Texture* tex = texture_.get();
    if (!tex || tex->pixelWidth() <= 0 || tex->pixelHeight() <= 0) return;
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;

    // The texture rectangle is given in the texture's points; a texture shown at a
    // content size that differs from its rectangle (after changetexture-like
    // swaps) stretches the whole rectangle over the content box.
    float tw = float(tex->pixelWidth()), th = float(tex->pixelHeight());
    float u0 = textureRect_.minX() / tw, u1 = textureRect_.maxX() / tw;
    float v0 = textureRect_.minY() / th, v1 = textureRect_.maxY() / th;  // v0 = top
    if (textureRect_.size.width <= 0 || textureRect_.size.height <= 0) {
        u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);

    Color4B c = color();
    c.a = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
    Quad q;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].pos = toWorld.apply(corners[i]);
        q.v[i].uv = uvs[i];
        q.v[i].color = c;
    }
    renderer.drawQuad(tex, q, blend_);
}

void Sprite::describe(JsonWriter& json) const {
    json.field("picture", picturePath());
}

}  // namespace engine
