/*
 * Supplies the shell with a lesson table built once, on first use, and the current girl.
 */
#include "Classes/screens/HairStyle2Scene.h"

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairStyle2Lesson.h"

int HairStyle2Scene::girl() {
    return CharacterSelectionScene::charSelected;
}

const lesson::Lesson& HairStyle2Scene::lesson() {
    return HairStyle2Lesson::table();
}
