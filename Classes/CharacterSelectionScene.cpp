/*
 * Holds the chosen girl for other code to share; it starts at 3.
 */
#include "Classes/CharacterSelectionScene.h"

int CharacterSelectionScene::charSelected = 3;
