#pragma once
// The girl choice: three girls on a three-place carousel, turned by the forward
// arrow; touching the girl in the centre chooses her and opens the hair-style
// choice. Both arrows stay disabled while the carousel turns.

#include "Classes/shell/ScreenShell.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

class CharacterSelectionScene : public Screen<CharacterSelectionScene> {
public:
    static constexpr const char* kName = "CharacterSelectionScene";
    static constexpr Banner kBanner = Banner::Show;
    static constexpr bool kBackKey = true;

    static int charSelected;  // the chosen girl, 1 to 3

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // Both arrows call it; only the forward arrow (the back arrow never shows) turns.
    void menuNextBack(engine::Node* sender);
    // Enables both arrows again at the end of a turn.
    void setEnable();

    // 1-based, girl 1 to girl 3.
    engine::Sprite* girl(int n) const { return girls[n - 1]; }

    int carouselIndex = 1;  // the arrangement shown, 1 to 3
    engine::Sprite* background = nullptr;
    engine::Sprite* girls[3] = {};
    engine::Sprite* closedEyes[3] = {};
    engine::MenuItemImage* backArrow = nullptr;
    engine::MenuItemImage* forwardArrow = nullptr;
    engine::Menu* menu = nullptr;

private:
    void moveTo(int arrangement);
};
