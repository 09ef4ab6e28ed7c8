/*
 * Girl is reread from the selection screen's static each call; the lesson reference stays the
 * same.
 */
#include "Classes/screens/HairStyle3Scene.h"

#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairStyle3Lesson.h"

int HairStyle3Scene::girl() {
    return CharacterSelectionScene::charSelected;
}

const lesson::Lesson& HairStyle3Scene::lesson() {
    return HairStyle3Lesson::table();
}
