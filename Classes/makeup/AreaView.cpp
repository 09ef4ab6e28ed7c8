/*
 * Shows a picture over chosen rectangles only: create() hides the picture's own sprite, show()
 * gathers the areas, and draw() paints the picture there.
 */
#include "Classes/makeup/AreaView.h"

#include "Classes/makeup/TargetDraw.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

AreaView* AreaView::create(engine::RenderTexture* picture) {
    if (!picture) return nullptr;
    AreaView* view = engine::makeAutoreleased<AreaView>();
    view->picture_ = picture;
    // Drawn here over the areas instead; drawn into other targets it still shows whole.
    picture->sprite()->setVisible(false);
    view->addChild(picture);
    return view;
}

void AreaView::show(const engine::Rect& box) {
    targetdraw::join(areas_, box);
}

double AreaView::drawnArea() const {
    // A plain sum is right only while no two areas meet; an overlap would count twice. Summed in
    // double to keep precision.
    double area = 0;
    for (const engine::Rect& r : targetdraw::within(areas_, picture_))
        area += double(r.size.width) * r.size.height;
    return area;
}

void AreaView::draw(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity) {
    targetdraw::drawOver(renderer, toWorld, opacity, picture_, areas_);
}
