#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/JsonWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
const std::vector<Texture::Strip> kNoCores;
}  // namespace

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

    Color4B c = color();
    c.a = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
    // A clear quad changes nothing under such a blend: skip it.
    if (c.a == 0 && Texture::blendKeepsDestWhereClear(blend_)) return;

    // The texture rectangle is given in the texture's points; a texture shown at a
    // content size that differs from its rectangle (after changetexture-like
    // swaps) stretches the whole rectangle over the content box.
    float x0 = textureRect_.minX(), x1 = textureRect_.maxX();
    float y0 = textureRect_.minY(), y1 = textureRect_.maxY();  // y0 = top
    if (textureRect_.size.width <= 0 || textureRect_.size.height <= 0) {
        x0 = 0, x1 = float(tex->pixelWidth()), y0 = 0, y1 = float(tex->pixelHeight());
    }
    if (flipX_) std::swap(x0, x1);
    if (flipY_) std::swap(y0, y1);

    Quad q;
    const Vec2 box[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const Vec2 picture[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].pos = toWorld.apply(box[i]);
        q.v[i].color = c;
    }
    // A solid picture, not faded, under the usual pairs gives its own colour:
    // replacing draws the same pixels without reading what lies below (a
    // page's members keep their pair, so they still batch).
    BlendFunc blend = blend_;
    const bool usual = blend == BlendFunc::normal() || blend == BlendFunc::premultiplied();
    if (usual && c.a == 255 && !tex->page() && tex->isSolid()) blend = BlendFunc::replace();
    Quad parts[Texture::kMaxClipped];
    int n = tex->clipQuad(q, picture, blend, parts);
    if (n <= 0) return;
    const bool covers = c.a == 255 && blend.replacesWhereOpaque() && Texture::alongAxes(q);
    for (const Texture::Strip& core : covers ? tex->opaqueCores() : kNoCores) {
        const float cx0 = std::max(std::min(x0, x1), float(core.x));
        const float cx1 = std::min(std::max(x0, x1), float(core.x + core.w));
        const float cy0 = std::max(std::min(y0, y1), float(core.y));
        const float cy1 = std::min(std::max(y0, y1), float(core.y + core.h));
        if (cx0 < cx1 && cy0 < cy1) {
            // Picture points onto the box, then the world, as the quad's corners.
            auto world = [&](float px, float py) {
                return toWorld.apply(
                    Vec2((px - x0) / (x1 - x0) * size.width, (py - y1) / (y0 - y1) * size.height));
            };
            const Vec2 a = world(cx0, cy0), b = world(cx1, cy1);
            renderer.coverNext(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                    std::fabs(b.y - a.y)));
        }
    }
    renderer.drawQuads(tex, parts, size_t(n), blend);
}

void Sprite::describe(JsonWriter& json) const {
    json.field("picture", picturePath());
}

}  // namespace engine
