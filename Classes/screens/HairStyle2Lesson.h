#pragma once
// The second hair style's lesson: sixteen guides, four braids of one pass each,
// three comb stages and two pins; the second pin brings the pinned piece.

#include "Classes/styling/LessonTable.h"

namespace HairStyle2Lesson {

const lesson::Lesson& table();

}  // namespace HairStyle2Lesson
