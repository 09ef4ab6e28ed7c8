/*
 * Supplies the styling shell with the lesson table for this screen.
 */
#include "Classes/screens/HairStyle2Scene.h"

#include "Classes/screens/HairStyle2Lesson.h"

const lesson::Lesson& HairStyle2Scene::lesson() {
    return HairStyle2Lesson::table();
}
