#pragma once

class CharacterSelectionScene {
public:
    static int charSelected;  // the chosen girl, 1 to 3
};
