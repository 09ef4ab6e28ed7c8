#pragma once
// Small drawing jobs on render targets that the make-up paint needs besides
// sprites: filling a box with one colour through a blend pair, and copying one
// target's values into another as they are.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {
class Renderer;
class RenderTexture;
struct Affine;
}  // namespace engine

namespace targetdraw {

// Whole points around `r` (a pixel partly inside counts as inside).
engine::Rect wholePoints(const engine::Rect& r);
bool meet(const engine::Rect& a, const engine::Rect& b);
// The smallest box holding both.
engine::Rect bounds(const engine::Rect& a, const engine::Rect& b);
bool inside(const engine::Rect& inner, const engine::Rect& outer);
// `box` joins every area of `areas` it meets, and so on until none meet (the
// areas never meet each other).
void join(std::vector<engine::Rect>& areas, engine::Rect box);

// The box of the screen a target holds: its points are the screen's, moved to
// where it lies (one texel a point).
engine::Rect placeOf(const engine::RenderTexture* picture);
// `areas` cut to the target's box, the empty ones left out.
std::vector<engine::Rect> within(const std::vector<engine::Rect>& areas,
                                 const engine::RenderTexture* picture);
// The target drawn as its sprite would draw it (its pair, `opacity`), but over
// `areas` of the screen only, in one batch.
void drawOver(engine::Renderer& renderer, const engine::Affine& toWorld, float opacity,
              engine::RenderTexture* picture, const std::vector<engine::Rect>& areas);

// One quad of `colour` over `r` (the target's points) with blend `f`.
void fill(engine::RenderTexture* into, const engine::Rect& r, engine::Color4B colour,
          engine::BlendFunc f);
// `from` drawn into `into` with its middle at `at` and blend `f` (its sprite
// shown, hidden or not); its own place, pair and showing are left as they were.
void drawAt(engine::RenderTexture* into, engine::RenderTexture* from, engine::Vec2 at,
            engine::BlendFunc f);
// The values as they are: colour and alpha replaced.
constexpr engine::BlendFunc kCopy = engine::BlendFunc::separate(
    engine::blend::ONE, engine::blend::ZERO, engine::blend::ONE, engine::blend::ZERO);

}  // namespace targetdraw
