/*
 * Ties the shared styling screen to the first hair style's data: lesson() hands over its table,
 * and each turning point plays the HairStyleLesson entry of the same name.
 */
#include "Classes/screens/HairStyleScene.h"

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairStyleLesson.h"

// Static, so the flags outlive any one scene object.
unsigned char HairStyleScene::diamonds[6] = {1, 0, 0, 0, 0, 0};

int HairStyleScene::girl() {
    return CharacterSelectionScene::charSelected;
}

const lesson::Lesson& HairStyleScene::lesson() {
    return HairStyleLesson::table();
}

void HairStyleScene::beginBraidB() {
    play(HairStyleLesson::beginBraidB);
}
void HairStyleScene::endCombStage1() {
    play(HairStyleLesson::endCombStage1);
}
void HairStyleScene::endCombStage2() {
    play(HairStyleLesson::endCombStage2);
}
void HairStyleScene::endCombStage3() {
    play(HairStyleLesson::endCombStage3);
}
void HairStyleScene::endCombStage4() {
    play(HairStyleLesson::endCombStage4);
}
