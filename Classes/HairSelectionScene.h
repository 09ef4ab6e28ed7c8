#pragma once

class HairSelectionScene {
public:
    static int HairSelected;  // the chosen hair style, 1 to 3
};
