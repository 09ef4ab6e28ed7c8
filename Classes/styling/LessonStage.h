#pragma once
// What a lesson's effects act on: the styling screen as the lesson player sees
// it. The styling shell is one and hands itself to its player, which needs
// nothing else of it, so the player never includes the shell.

#include <string>

#include "Classes/styling/LessonTable.h"

class Comb;
class StrokeGuide;
namespace engine {
class Sprite;
}

class LessonStage {
public:
    virtual const lesson::Lesson& lessonTable() const = 0;
    // The pictures, counter and flags the lesson's member pointers name.
    virtual StylingState& styling() = 0;
    virtual StrokeGuide& guide(int n) = 0;
    virtual Comb& comb() = 0;

    virtual void changetexture(engine::Sprite* sprite, const std::string& path) = 0;
    virtual void showParticle() = 0;
    virtual void PlaySound() = 0;
    virtual void HairBrushSound() = 0;

    // hairpinGrabbed and hairpinPlaced are cleared for the next pin stage.
    virtual void clearPins() = 0;
    // The rail offers the hairpin next (its button enabled, its background
    // spinning) and the comb goes.
    virtual void handToHairpin() = 0;
    // The rail offers the decorating tools.
    virtual void openDecorating() = 0;

protected:
    ~LessonStage() = default;
};
