#pragma once
// A render target shown over a few rectangles of the screen only: for a
// picture that, everywhere else, would leave the screen as it shows (the
// make-up's folded paint, whose alpha of 1 there keeps what lies below under
// its reveal pair). The target is its one child, its own sprite hidden.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

class AreaView : public engine::Node {
public:
    // Null without a picture.
    static AreaView* create(engine::RenderTexture* picture);

    // `box` (screen points) is shown from now on; it joins the areas it meets.
    void show(const engine::Rect& box);
    // The areas shown, no two meeting.
    const std::vector<engine::Rect>& areas() const { return areas_; }
    // Points of the screen drawn over.
    double drawnArea() const;
    engine::RenderTexture* picture() const { return picture_; }

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity) override;
    const char* typeName() const override { return "AreaView"; }

public:
    // Prefer the factory, which hands the node to the release pool.
    AreaView() = default;

private:
    engine::RenderTexture* picture_ = nullptr;  // the only child
    std::vector<engine::Rect> areas_;
};
