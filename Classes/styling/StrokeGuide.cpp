/*
 * Recognises one comb stroke along an arrow: the tip has to enter the start marker, then touch
 * every dot and the end marker. create must run before the arrow is shown, moved or turned. test
 * is called again and again with the tip and keeps its progress in startReached, endReached and
 * dotCount; it resets none of them, so clearFlags, resetDots or release must do that between
 * strokes.
 */
#include "Classes/styling/StrokeGuide.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;
using engine::Vec2;

namespace {
// Arrow space, origin at the bottom left of "arrow.png": the stroke runs from the
// start marker at the top down through the dots to the end marker.
const Vec2 kDotPlaces[StrokeGuide::kDots] = {
    {21, 117.46478f}, {23, 92.11261f}, {21, 70.9859f}, {20, 43.943604f}};
const Vec2 kStartPlace{19, 120.28168f};
const Vec2 kEndPlace{24, 23.098572f};
constexpr float kMarkerSide = 40;
constexpr int kDotListCapacity = 6;

Sprite* createMarker(Sprite* arrow, Vec2 at, const char* name) {
    Sprite* marker = Sprite::create();
    marker->setName(name);
    marker->setTextureRect(engine::Rect(0, 0, kMarkerSide, kMarkerSide));
    marker->setPosition(at);
    arrow->addChild(marker);
    // Stays hidden for good; test uses only its bounding box.
    marker->setVisible(false);
    return marker;
}
}  // namespace

void StrokeGuide::create(engine::Node* screen, Vec2 position, float rotation,
                         const std::string& name) {
    arrow = Sprite::create("arrow.png");
    arrow->setName(name);
    arrow->setPosition(position);
    screen->addChild(arrow, kArrowZ);
    if (rotation != 0) arrow->setRotation(rotation);
    arrow->setVisible(false);
    dots.reset(engine::ObjectList::create(kDotListCapacity));

    for (int i = 0; i < kDots; ++i) {
        Sprite* d = Sprite::create("dot.png");
        d->setName("dot" + std::to_string(i + 1));
        arrow->addChild(d);
        d->setVisible(false);
        dots->add(d);
        d->setPosition(kDotPlaces[i]);
    }
    startMarker = createMarker(arrow, kStartPlace, "startMarker");
    endMarker = createMarker(arrow, kEndPlace, "endMarker");
}

Sprite* StrokeGuide::dot(int i) const {
    return dots ? dots->itemAt<Sprite>(size_t(i)) : nullptr;
}

// Goes from the comb's space through world space into the arrow's, where the marker and dot boxes
// lie, so a turned or moved arrow needs no extra arithmetic.
Vec2 StrokeGuide::hitPoint(const engine::Node* comb, Vec2 tip) const {
    return arrow->convertToNodeSpace(comb->convertToWorldSpace(tip));
}

bool StrokeGuide::test(const engine::Node* comb, Vec2 tip) {
    if (!arrow || !comb) return false;
    if (startMarker->boundingBox().containsPoint(hitPoint(comb, tip))) startReached = true;
    // Reaching the end counts only after the start, but does not wait for the dots.
    if (endMarker->boundingBox().containsPoint(hitPoint(comb, tip)) && !endReached && startReached)
        endReached = true;
    for (int i = 0; i < kDots; ++i) {
        Sprite* d = dot(i);
        // A dot's visibility doubles as its "already counted" mark, so staying on it adds nothing.
        if (d->boundingBox().containsPoint(hitPoint(comb, tip)) && startReached &&
            !d->isVisible()) {
            d->setVisible(true);
            ++dotCount;
            engine::log("creating dots: %d", dotCount);
        }
    }
    // Dots may come in any order, even after the end: start, dots 1 and 3, end, dot 2, dot 4
    // completes on dot 4.
    return startReached && endReached && dotCount == kDots;
}

// Dots and count are reset together; a dot left visible could not be counted again, and the total
// would never reach kDots.
void StrokeGuide::resetDots() {
    for (int i = 0; i < kDots; ++i)
        if (Sprite* d = dot(i)) d->setVisible(false);
    dotCount = 0;
}

void StrokeGuide::clearFlags() {
    startReached = false;
    endReached = false;
}

// A full set of dots is kept, so the next try needs only the start and end markers; a partial set
// on a shown arrow starts over.
void StrokeGuide::release() {
    clearFlags();
    if (isShown() && dotCount < kDots) resetDots();
}

bool StrokeGuide::isShown() const {
    return arrow && arrow->isVisible();
}
void StrokeGuide::show() {
    arrow->setVisible(true);
}
void StrokeGuide::hide() {
    arrow->setVisible(false);
}
void StrokeGuide::setRotation(float degrees) {
    arrow->setRotation(degrees);
}
float StrokeGuide::rotation() const {
    return arrow->rotation();
}
void StrokeGuide::setPosition(Vec2 p) {
    arrow->setPosition(p);
}
// Relative to the current place, so repeated calls add up.
void StrokeGuide::moveBy(Vec2 delta) {
    arrow->setPosition(arrow->position() + delta);
}
Vec2 StrokeGuide::position() const {
    return arrow->position();
}
