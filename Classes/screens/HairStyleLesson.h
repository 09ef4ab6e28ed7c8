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

// The second hair style is brushed and braided like this one: its guides stand in
// the same places, guides 1 and 2, the split and guide 3's first stroke do the same
// (with pictures of its own set), braids A, B and C take the same pictures stroke
// by stroke, and braid A's guides walk down the braid the same way.
extern const lesson::Effects split;
extern const std::vector<lesson::GuideStep> brushing;
extern const std::vector<lesson::GuidePlace> guidePlaces;
extern const std::vector<lesson::PictureRule> braidPictures;
extern const std::vector<lesson::PictureException> braidPictureExceptions;
extern const std::vector<lesson::StrokeChange> braidAMoves;

}  // namespace HairStyleLesson
