#pragma once
// The second hair style's styling screen: four braids on sixteen guides, three
// comb stages and two pins, then decorating and the hand-off. Everything but its
// lesson (HairStyle2Lesson) is the styling shell; jewel choices are not recorded.

#include "Classes/styling/StylingScreen.h"

class HairStyle2Scene : public StylingScreen<HairStyle2Scene> {
public:
    static constexpr const char* kName = "HairStyle2Scene";
    static constexpr int kGuides = 16;

    static const lesson::Lesson& lesson();
    static int girl();  // the chosen girl, whose hair colour the screen shows
};
