/*
 * Routes drawing and read-backs for an off-screen picture through the director's renderer, which
 * is looked up again for each operation and may be null. A pass belongs to the renderer that began
 * it, remembered in open_ until end(). The read-backs share one failure path, and saving builds on
 * the straight-alpha one.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int w, int h) {
    auto* rt = new RenderTexture();
    return autoreleased(rt, rt->init(w, h));
}

RenderTexture::~RenderTexture() {
    // A pass left open would redirect every later draw into a dead target.
    if (open_ && open_ == renderer()) open_->endTarget();
}

bool RenderTexture::init(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    width_ = w;
    height_ = h;
    target_.reset(Texture::createTarget(w, h));
    setContentSize(Size(float(w), float(h)));
    sprite_ = Sprite::createWithTexture(target_.get());
    // Targets are stored bottom row first.
    sprite_->setFlipY(true);
    sprite_->setBlendFunc(BlendFunc::premultiplied());
    // Half the size centres the sprite: a 200 × 100 picture puts it at (100, 50).
    sprite_->setPosition(w * 0.5f, h * 0.5f);
    addChild(sprite_);
    return true;
}

Renderer* RenderTexture::renderer() const {
    return Director::instance().renderer();
}

void RenderTexture::begin() {
    Renderer* r = renderer();
    // Passes of one node don't nest: a second begin is ignored, and the first end() closes the
    // pass.
    if (!r || open_) return;
    r->beginTarget(target_.get(), nullptr);
    open_ = r;
}

void RenderTexture::beginWithClear(float red, float green, float blue, float alpha) {
    Renderer* r = renderer();
    if (!r || open_) return;
    const float rgba[4] = {red, green, blue, alpha};
    r->beginTarget(target_.get(), rgba);
    open_ = r;
}

void RenderTexture::end() {
    if (!open_) return;
    // If the director's renderer has changed since begin(), the old pointer is only compared, not
    // called, and the pass is simply forgotten.
    if (open_ == renderer()) open_->endTarget();
    open_ = nullptr;
}

void RenderTexture::drawNode(Node* node) {
    Renderer* r = renderer();
    if (!node || !r) return;
    // Remembers who opened the pass, so that a caller's own stays open for further drawing.
    bool own = !open_;
    if (own) begin();
    node->visit(*r, Affine::identity(), 1.0f);
    if (own) end();
}

bool RenderTexture::readPixels(Image& out) {
    Renderer* r = renderer();
    // With no renderer the && stops early and passes false; r goes along so the log can name the
    // reason.
    return read(r && r->readTarget(target_.get(), out), r);
}

bool RenderTexture::readPixelsPremultiplied(Image& out) {
    Renderer* r = renderer();
    return read(r && r->readTargetRaw(target_.get(), out), r);
}

bool RenderTexture::readRowsStored(int firstRow, int rows, unsigned char* out) {
    Renderer* r = renderer();
    return read(r && r->readTargetRows(target_.get(), firstRow, rows, out), r);
}

bool RenderTexture::read(bool done, const Renderer* r) {
    if (done) return true;
    // One flag serves all three read-backs and is not reset by a success, so polling every frame
    // cannot flood the log.
    if (!warned_) {
        log("RenderTexture: cannot read back %dx%d (%s)", width_, height_,
            !r ? "no renderer" : "the renderer draws nothing");
        warned_ = true;
    }
    return false;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Image image;
    // PNG stores straight alpha, hence this read-back and not the premultiplied one. Its failure
    // goes through read(), so only a failed write is logged here.
    if (!readPixels(image)) return false;
    if (!image.savePng(path)) {
        log("RenderTexture: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
