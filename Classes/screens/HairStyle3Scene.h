#pragma once
// The third hair style's styling screen: after the brushing, braids B and C are
// built in three sections each, the sides alternating and each section closed by
// a hairpin, and the large braid A comes last; seven comb stages and six pins.
// Everything but its lesson (HairStyle3Lesson) is the styling shell; jewel
// choices are not recorded.

#include "Classes/styling/StylingScreen.h"

class HairStyle3Scene : public StylingScreen<HairStyle3Scene> {
public:
    static constexpr const char* kName = "HairStyle3Scene";
    static constexpr int kGuides = 13;  // numbered 1, 2 and 5 to 13

    static const lesson::Lesson& lesson();
    static int girl();  // the chosen girl, whose hair colour the screen shows
};
