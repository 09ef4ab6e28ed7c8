#pragma once
// The first styling screen: the player combs and braids the first hair style
// stroke by stroke, pins each finished section, then decorates the braid and
// hands the decorations on to the make-up screen. Everything but its lesson
// (HairStyleLesson) is the styling shell.

#include "Classes/styling/StylingScreen.h"

class HairStyleScene : public StylingScreen<HairStyleScene> {
public:
    static constexpr const char* kName = "HairStyleScene";
    static constexpr int kGuides = 14;

    // Jewel choices made, by jewel number; slot 5 exists so the fifth jewel of the
    // grid is recorded inside the array.
    static unsigned char diamonds[6];

    static const lesson::Lesson& lesson();
    static int girl();  // the chosen girl, whose hair colour the screen shows
    static unsigned char* jewelFlags() { return diamonds; }
    static size_t jewelFlagCount() { return sizeof diamonds; }

    // Turning points of the lesson, named by its tables of strokes.
    void beginBraidB();
    void endCombStage1();
    void endCombStage2();
    void endCombStage3();
    void endCombStage4();
};
