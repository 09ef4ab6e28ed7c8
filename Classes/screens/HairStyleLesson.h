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

// The second hair style braids A, B and C like this one: its guides stand in the
// same places, the pictures are the same stroke by stroke, and braid A's guides
// walk down the braid the same way.
extern const std::vector<lesson::GuidePlace> guidePlaces;
extern const std::vector<lesson::PictureRule> braidPictures;
extern const std::vector<lesson::PictureException> braidPictureExceptions;
extern const std::vector<lesson::StrokeChange> braidAMoves;

}  // namespace HairStyleLesson
