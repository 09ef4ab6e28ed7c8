#pragma once
// Keeps the make-up paint cheap however many shades are chosen.
//
// Every shade choice adds a variant-1 MaskLayer, which maps what lies below it,
// per pixel, as out = c·(1 − a) + a·in ((c, a): its picture), and only where
// it was stamped is a < 1. Layers that can no longer be painted are folded into
// one picture of what the screen shows there: it starts as a picture of what
// lies below the layers (the girl) and each fold blends a layer into it with
// the layer's own pair, so it holds, value for value, what the whole stack
// would leave on the screen. Its alpha is cut to 0 under every stamp as the
// stamp is made and stays 1 elsewhere, and it is shown with the reveal pair:
// its own values where paint lies, what lies below (live) everywhere else.
// Where its alpha is 1 that pair leaves the screen as it is, so it is drawn over
// the areas of the stamps only: an unpainted face costs nothing, a cheek a cheek.
// This holds because what lies below never changes where a stamp can land
// (the lens, which moves under the face, is kept out of painting), so there
// the picture of it is what the screen shows below the layers.
//
// The layers still painted on (each tool's newest layer) keep their pictures only inside their
// painting area's reach (MaskLayer::keepOnly), their set-up stamps folded first, and every layer
// is drawn over its stamped areas only: outside them its picture is the opaque girl, which the
// reveal pair leaves as the screen shows her. A dead layer is folded once nothing below it could
// meet it (order only changes where two layers never both show); until then it stays above the
// live one as the box of its stamps that could. Per frame: the box of the folded paint and the
// areas the live layers have stamped; nothing before the first stroke.
//
// The folded picture and the boxes are render targets, so they survive a
// re-created surface as every target does (the renderer keeps their contents).
// A stack attached to no screen folds nothing: every layer stays on the screen
// as it was added (the naive stack, which comparisons render against).

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class AreaView;
class MaskLayer;
namespace engine {
class RenderTexture;
}

class PaintStack {
public:
    // `below` is what the screen draws under the layers.
    void attach(engine::Node* screen, int z, engine::Node* below);
    // Called before a new layer is added to the screen: makes the folded
    // picture the first time, so it lies below every layer.
    void prepare();
    // The new layer (already a child of the screen, on top), painted on from
    // now on in place of `replaced` (null: of none); `reach` bounds where its
    // stamps can land later. Folds every layer no longer painted on.
    void add(MaskLayer* layer, engine::Rect reach, const MaskLayer* replaced);
    // `layer` (a live one) is about to be stamped.
    void painting(MaskLayer* layer);

    // What the screen draws for the make-up: the folded picture and the layers.
    size_t drawnCount() const;
    size_t layerCount() const { return items_.size(); }
    size_t screenSizedCount() const;
    // Points of the screen the folded picture is drawn over (0 before any stamp).
    double foldedDrawnArea() const;
    // Points of the screen every make-up picture is drawn over, summed.
    double drawnArea() const;
    // 4 bytes a pixel of every make-up target.
    size_t targetBytes() const;

private:
    struct Item {
        engine::RefPtr<engine::Node> node;
        MaskLayer* layer = nullptr;
        engine::Rect reach;
    };
    bool isLive(const MaskLayer* layer) const;
    std::vector<engine::Rect> regionsBelow(size_t index) const;
    void fold(const Item& item);
    void foldAreas(const Item& item, const std::vector<engine::Rect>& areas);
    void cover(const engine::Rect& stamp);
    bool keepBox(size_t index, engine::Rect keep);
    void keepReachOnly(size_t index);
    void keepNear(size_t index);
    void settle(MaskLayer* newest);

    engine::Node* screen_ = nullptr;
    engine::Node* below_ = nullptr;
    int z_ = 0;
    std::vector<const MaskLayer*> live_;
    std::vector<Item> items_;
    engine::RefPtr<engine::Node> foldedNode_;
    AreaView* foldedView_ = nullptr;  // shows folded_ over the covered areas
    engine::RenderTexture* folded_ = nullptr;
    const MaskLayer* active_ = nullptr;
};
