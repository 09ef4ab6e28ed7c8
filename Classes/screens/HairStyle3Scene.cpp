/*
 * Hands the styling shell the third style's lesson table, unchanged.
 */
#include "Classes/screens/HairStyle3Scene.h"

#include "Classes/screens/HairStyle3Lesson.h"

const lesson::Lesson& HairStyle3Scene::lesson() {
    return HairStyle3Lesson::table();
}
