#pragma once
// Keeps the make-up paint cheap however many shades are chosen.
//
// Every shade choice adds a variant-1 MaskLayer, which maps what lies below it,
// per pixel, as out = c·(1 − a) + a·in ((c, a): its picture). A stack of such
// maps is again one map out = P + A·in, so the layers that can no longer be
// painted are folded into an accumulated picture holding (P, A), shown with the
// pair (ONE, SRC_ALPHA). Folding a layer draws its picture into the
// accumulation with colour (ONE_MINUS_SRC_ALPHA, SRC_ALPHA) and alpha (ZERO,
// SRC_ALPHA); one accumulation folds into another below it with colour (ONE,
// SRC_ALPHA). The folded layer then leaves the screen and its target is freed.
//
// The layers that can still be painted (the screen's current cheek and lips
// layers) stay as they are. With one tool in use the screen draws the
// accumulation and the newest layer: two full-screen passes, two targets. When
// dead layers of one tool lie above the other tool's live layer they gather in
// an accumulation of their own there, so the count never exceeds four.
//
// Every layer also carries the stamp its set-up made at the stamp's starting
// place, where it only shows the background as it already is. Folded thirty
// times over, that soft-edged hole would drift by rounding, so when it lies
// outside where the layer can be painted it is filled in before the fold.
//
// The accumulations are render targets, so they survive a re-created surface
// as every target does (the renderer keeps their contents).

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class MaskLayer;
namespace engine {
class RenderTexture;
}

class PaintStack {
public:
    // Off: every layer stays on the screen as it was added (the naive stack,
    // which comparisons render against).
    static bool folding;

    // `live` are the screen's members that name the layers still painted on.
    void attach(engine::Node* screen, int z, std::vector<MaskLayer**> live);
    // Called before a new layer is added to the screen: makes the bottom
    // accumulation the first time, so it lies below every layer.
    void prepare();
    // The new layer (already a child of the screen, on top, its stamp still
    // where the set-up left it); `paintable` bounds where stamps can reach
    // later. Folds every layer that can no longer be painted.
    void add(MaskLayer* layer, engine::Rect paintable);

    // What the screen draws for the make-up, bottom first.
    size_t drawnCount() const { return items_.size(); }
    size_t layerCount() const;

private:
    struct Item {
        engine::RefPtr<engine::Node> node;
        MaskLayer* layer = nullptr;               // null for an accumulation
        engine::RenderTexture* folded = nullptr;  // the accumulation's picture
        engine::Rect setUpStamp;                  // to fill in before folding
        bool heal = false;
    };
    bool isLive(const MaskLayer* layer) const;
    Item makeAccumulation();
    void foldLayer(Item& into, const Item& layer);
    void foldAccumulation(Item& into, const Item& upper);
    void settle();
    void restack(size_t from);

    engine::Node* screen_ = nullptr;
    int z_ = 0;
    std::vector<MaskLayer**> live_;
    std::vector<Item> items_;
};
