/*
 * Holds the chosen hair style for other code to share, starting at 1.
 */
#include "Classes/HairSelectionScene.h"

int HairSelectionScene::HairSelected = 1;
