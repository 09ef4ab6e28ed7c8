#pragma once
// A node holding a full-screen off-screen picture of an object (any node with its
// children) whose alpha channel a mask sprite edits: every stamp of the mask
// wipes the picture's alpha under the mask's opaque pixels and never touches its
// colours. The make-up screen uses it to rub colour into view.
//
// Two variants differ only in how the picture is shown: the plain one shows the
// picture where its alpha remains (a cut-out); variant 1 shows what lies below
// wherever the picture is opaque and the picture's own colours only where the
// mask has stamped its alpha away (a reveal).
//
// Ownership: the layer holds one reference to its mask and one to its object
// (neither needs to be in the tree); the render texture is its only child.
//
// For callers that keep many layers (the make-up paint): the layer records
// where it has stamped, can keep its picture only inside a box (a smaller
// target; outside it the layer counts as never stamped) and can be drawn over
// its stamped areas only.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Renderer;
class RenderTexture;
class Sprite;
}  // namespace engine

class MaskLayer : public engine::Node {
public:
    static MaskLayer* createMaskForObject(engine::Node* object, engine::Sprite* mask);
    static MaskLayer* createMaskForObject1(engine::Node* object, engine::Sprite* mask);

    // A missing object or mask is reported and the layer stays usable: drawing
    // leaves out what is missing. False only when no picture can be made.
    bool initWithObject(engine::Node* object, engine::Sprite* mask);
    bool initWithObject1(engine::Node* object, engine::Sprite* mask);

    // Redraws the picture from a clear to (r, g, b, a): the object, then a stamp.
    void maskWithClear(float r, float g, float b, float a);
    void mask() { maskWithClear(0, 0, 0, 0); }
    // The object and a stamp over what the picture holds.
    void maskWithoutClear();
    // A stamp only, at the mask's current position.
    void reDrawMask();

    void setObject(engine::Node* object);
    // Forces the mask's blend function to (ZERO, ONE_MINUS_SRC_ALPHA).
    void setMask(engine::Sprite* mask);
    engine::Sprite* maskSprite() const { return mask_.get(); }
    engine::Node* object() const { return object_.get(); }
    engine::RenderTexture* renderTexture() const { return renderTexture_; }

    // Where stamps were made since the last clearing draw, in screen points:
    // the bounds (whole points) of groups of stamps, no two of which meet. The
    // picture's alpha is whole everywhere else.
    const std::vector<engine::Rect>& stampedAreas() const { return stamped_; }
    // Keeps the picture only inside `box` (whole points), in a target of that
    // size; outside it the layer then shows what lies below, and stamps made
    // there are forgotten (an area half inside stays whole). A stamp wholly inside the box goes
    // into it; any other drawing operation makes the picture screen-sized again first (opaque
    // black outside the box).
    void keepOnly(engine::Rect box);
    bool keepsOnlyABox() const { return keptOnly_; }
    // From now on the layer draws only over its stamped areas. For a caller
    // whose pictures are opaque wherever no stamp was made: a variant-1 layer
    // leaves the screen as it is there, so the rest costs nothing.
    void drawStampedOnly();
    bool drawsStampedOnly() const { return stampedOnly_; }
    // Points of the screen the layer is drawn over.
    double drawnArea() const;

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity) override;

    const char* typeName() const override { return "MaskLayer"; }

public:
    // Prefer the factories, which hand the layer to the release pool.
    MaskLayer() = default;
    ~MaskLayer() override;

private:
    bool setUp(engine::Node* object, engine::Sprite* mask, bool reveal, const char* function);
    void stamp();
    void screenSizedAgain();
    void showPicture(engine::RenderTexture* picture);

    engine::Size screenSize_;
    engine::RefPtr<engine::Sprite> mask_;
    engine::RefPtr<engine::Node> object_;
    engine::RenderTexture* renderTexture_ = nullptr;  // the only child
    std::vector<engine::Rect> stamped_;
    bool keptOnly_ = false;
    bool stampedOnly_ = false;
};
