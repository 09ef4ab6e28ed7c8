#pragma once
// The third hair style's lesson: eleven guides (1, 2 and 5 to 13), braids B and
// C in three sections each on sprites of their own, the large braid A last;
// seven comb stages and six pins.

#include "Classes/styling/LessonTable.h"

namespace HairStyle3Lesson {

const lesson::Lesson& table();

}  // namespace HairStyle3Lesson
