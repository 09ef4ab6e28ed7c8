/*
 * Sets the loading state's starting values: route 1 and three seconds left.
 */
#include "Classes/LoadingScene.h"

int LoadingScene::sceneNum = 1;
float LoadingScene::currentTime = 3.0f;
