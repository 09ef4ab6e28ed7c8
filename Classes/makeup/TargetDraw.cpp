/*
 * Box arithmetic and two drawing helpers for render targets. The box functions work on plain edges
 * and keep no state; fill and drawAt draw into the target they are given and do nothing when it is
 * null.
 */
#include "Classes/makeup/TargetDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace targetdraw {

// Edges are rounded outwards, not the size: x from 1.2 to 3.5 becomes 1 to 4, width 3.
engine::Rect wholePoints(const engine::Rect& r) {
    float x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    float x1 = std::ceil(r.maxX()), y1 = std::ceil(r.maxY());
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Strict comparisons, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do not meet.
bool meet(const engine::Rect& a, const engine::Rect& b) {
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
    // The blend pair belongs to the target's sprite but the place to the target itself, so both
    // are saved here and put back after the draw.
    engine::BlendFunc pair = shown->blendFunc();
    engine::Vec2 place = from->position();
    shown->setBlendFunc(f);
    from->setPosition(at);
    into->drawNode(from);
    from->setPosition(place);
    shown->setBlendFunc(pair);
}

}  // namespace targetdraw
