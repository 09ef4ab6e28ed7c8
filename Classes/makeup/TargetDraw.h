#pragma once
// Small drawing jobs on render targets that the make-up paint needs besides
// sprites: filling a box with one colour through a blend pair, and copying one
// target's values into another as they are.

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {
class RenderTexture;
}

namespace targetdraw {

// Whole points around `r` (a pixel partly inside counts as inside).
engine::Rect wholePoints(const engine::Rect& r);
bool meet(const engine::Rect& a, const engine::Rect& b);
// The smallest box holding both.
engine::Rect bounds(const engine::Rect& a, const engine::Rect& b);
bool inside(const engine::Rect& inner, const engine::Rect& outer);

// One quad of `colour` over `r` (the target's points) with blend `f`.
void fill(engine::RenderTexture* into, const engine::Rect& r, engine::Color4B colour,
          engine::BlendFunc f);
// `from` drawn into `into` with its middle at `at` and blend `f`; its own
// place and pair are left as they were.
void drawAt(engine::RenderTexture* into, engine::RenderTexture* from, engine::Vec2 at,
            engine::BlendFunc f);
// The values as they are: colour and alpha replaced.
constexpr engine::BlendFunc kCopy = engine::BlendFunc::separate(
    engine::blend::ONE, engine::blend::ZERO, engine::blend::ONE, engine::blend::ZERO);

}  // namespace targetdraw
