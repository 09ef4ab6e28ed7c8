/*
 * Provides the rectangle arithmetic and target drawing shared by layers that keep pictures in
 * render textures. placeOf ties a picture to screen points, taking one pixel as one point around
 * its centre. join keeps a list of areas free of overlaps, within cuts such a list to a picture,
 * and drawOver turns the cut areas into textured quads. fill and drawAt draw into a target
 * instead, with the caller's blend function.
 */
#include "Classes/makeup/TargetDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace targetdraw {

// Rounds outward so that no touched point is lost: x from 10.3 to 20.6 becomes 10 to 21, width 11.
engine::Rect wholePoints(const engine::Rect& r) {
    float x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    float x1 = std::ceil(r.maxX()), y1 = std::ceil(r.maxY());
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool meet(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons, so areas that only share an edge, such as x 0 to 10 and x 10 to 20, do
    // not meet.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

engine::Rect bounds(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

void join(std::vector<engine::Rect>& areas, engine::Rect box) {
    for (size_t i = 0; i < areas.size();) {
        if (meet(box, areas[i])) {
            box = bounds(box, areas[i]);
            areas.erase(areas.begin() + long(i));
            // The grown box may meet areas already passed, so the search restarts. A box of x 20
            // to 25, y 5 to 25 misses an area of x 0 to 10, y 0 to 10, but meets it after
            // absorbing x 5 to 30, y 20 to 30. Each restart follows a removal, so the loop ends.
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(box);
}

engine::Rect placeOf(const engine::RenderTexture* picture) {
    const float w = float(picture->pixelWidth()), h = float(picture->pixelHeight());
    const engine::Vec2 middle = picture->position();
    return engine::Rect(middle.x - w * 0.5f, middle.y - h * 0.5f, w, h);
}

std::vector<engine::Rect> within(const std::vector<engine::Rect>& areas,
                                 const engine::RenderTexture* picture) {
    std::vector<engine::Rect> out;
    if (!picture) return out;
    const engine::Rect place = placeOf(picture);
    for (const engine::Rect& r : areas) {
        const float x0 = std::max(r.minX(), place.minX()), y0 = std::max(r.minY(), place.minY());
        const float x1 = std::min(r.maxX(), place.maxX()), y1 = std::min(r.maxY(), place.maxY());
        if (x0 < x1 && y0 < y1) out.emplace_back(x0, y0, x1 - x0, y1 - y0);
    }
    return out;
}

void drawOver(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity,
              engine::RenderTexture* picture, const std::vector<engine::Rect>& areas) {
    if (!picture) return;
    const engine::Rect place = placeOf(picture);
    // Opacity has to lie in 0 to 1 to fit the byte; adding 0.5 rounds, so 0.5 becomes 128.
    const engine::Color4B colour{255, 255, 255,
                                 static_cast<unsigned char>(opacity * 255.0f + 0.5f)};
    std::vector<engine::Quad> quads;
    for (const engine::Rect& r : within(areas, picture)) {
        // Rows bottom first, as a target's sprite reads them.
        const engine::Vec2 corners[4] = {
            {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
        engine::Quad q;
        // Texture coordinates are fractions of the picture: x 150 in one spanning 100 to 300 gives
        // 0.25.
        for (int i = 0; i < 4; ++i)
            q.v[i] = {toWorld.apply(corners[i]),
                      engine::Vec2((corners[i].x - place.minX()) / place.size.width,
                                   (corners[i].y - place.minY()) / place.size.height),
                      colour};
        quads.push_back(q);
    }
    if (!quads.empty())
        renderer.drawQuads(picture->texture(), quads.data(), quads.size(),
                           picture->sprite()->blendFunc());
}

// The rectangle is in the target's own points; the target's position is not taken into account.
void fill(engine::RenderTexture* into, const engine::Rect& r, engine::Color4B colour,
          engine::BlendFunc f) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!into || !renderer) return;
    engine::Quad q;
    const engine::Vec2 corners[4] = {
        {r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    for (int i = 0; i < 4; ++i) q.v[i] = {corners[i], engine::Vec2(0, 0), colour};
    into->begin();
    renderer->drawQuad(nullptr, q, f);
    into->end();
}

void drawAt(engine::RenderTexture* into, engine::RenderTexture* from, engine::Vec2 at,
            engine::BlendFunc f) {
    if (!into || !from) return;
    engine::Sprite* shown = from->sprite();
    engine::BlendFunc pair = shown->blendFunc();
    engine::Vec2 place = from->position();
    const bool visible = shown->isVisible();
    // The picture's own node is borrowed for one draw, then its blend, visibility and position are
    // put back for the screen. Visibility is forced because a layer drawing only its stamped areas
    // keeps this sprite hidden.
    shown->setBlendFunc(f);
    shown->setVisible(true);
    from->setPosition(at);
    into->drawNode(from);
    from->setPosition(place);
    shown->setVisible(visible);
    shown->setBlendFunc(pair);
}

}  // namespace targetdraw
