#pragma once
// A node that shows a rectangle of a texture. Without a texture it draws nothing
// but keeps its size, which is what invisible hit boxes are made of.

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // From a picture path relative to the asset root. A missing or broken picture
    // was already logged by the texture cache; the sprite is then empty (size 0).
    static Sprite* create(const std::string& picturePath);
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);

    // Shows the whole texture and keeps the content size (setTextureRect or
    // setContentSize change that).
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_.get(); }
    // In points of the texture, origin top-left as pictures are stored; also sets
    // the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& textureRect() const { return textureRect_; }
    void setBlendFunc(BlendFunc f) { blend_ = f; }
    BlendFunc blendFunc() const { return blend_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    // Render targets are stored bottom row first.
    void setFlipY(bool flip) { flipY_ = flip; }
    // The asset path the current texture came from ("" when untextured).
    std::string picturePath() const;

    void draw(Renderer& renderer, const Affine& toWorld, float opacity) override;
    const char* typeName() const override { return "Sprite"; }
    void describe(JsonWriter& json) const override;

public:
    // Prefer the factory, which hands the node to the release pool.
    Sprite() = default;

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    BlendFunc blend_ = BlendFunc::normal();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
