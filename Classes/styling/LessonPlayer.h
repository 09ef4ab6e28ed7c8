#pragma once
// Runs a styling screen's lesson table: lists the guides in the comb's test
// order, and on every completed stroke does what the table says for that guide
// and stroke. The braid strokes share one rule (hide the guide, show the next
// strand, count, turn the comb, set the stroke's picture, then the extra
// effects); the tables hold only numbers and the strokes that break the rule.

#include <string>

#include "Classes/styling/LessonTable.h"

class LessonStage;

class LessonPlayer {
public:
    explicit LessonPlayer(LessonStage& stage) : stage_(stage) {}

    // Lists the lesson's guide order with the comb.
    void listGuideOrder();
    void run(const lesson::Effects& effects);
    void run(const lesson::Effect& e);

private:
    void splitCheck();
    void guideDone(int n);
    void braidStrokeDone(const lesson::Braid& braid, const lesson::Strand& strand);
    int pictureFor(int guide, int k) const;
    const lesson::Braid* braidOf(int guide) const;
    const lesson::Strand* strandOf(int guide) const;
    std::string picturePath(int number) const;

    LessonStage& stage_;
};
