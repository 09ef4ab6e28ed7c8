#pragma once
// The first hair style's lesson: fourteen guides, three braids (B and C in two
// passes), five comb stages and four pins, ending on the finished picture.

#include "Classes/styling/LessonTable.h"

namespace HairStyleLesson {

const lesson::Lesson& table();

// The turning points of the lesson, as the stroke tables run them.
extern const lesson::Effects beginBraidB;
extern const lesson::Effects endCombStage1;
extern const lesson::Effects endCombStage2;
extern const lesson::Effects endCombStage3;
extern const lesson::Effects endCombStage4;

}  // namespace HairStyleLesson
