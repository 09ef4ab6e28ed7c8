#pragma once
// The six-button tool rail of the styling screens: a round background behind each
// button (a spinning background marks the tool to take next) and one menu holding
// the buttons. Buttons 1 to 3 stand on the left, 4 to 6 on the right. Only
// button 1 starts enabled.
//
// Backgrounds and the menu are children of the screen (the tree owns them).

#include <functional>

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

class ToolRail {
public:
    static constexpr int kButtons = 6;
    // The buttons by tool, numbered as their pictures "hairstyle/button/<n>.png".
    enum Button : int {
        CombButton = 1,
        SprayButton = 2,  // never enabled
        ClipButton = 3,
        HairpinButton = 4,
        CatchersButton = 5,
        JewelsButton = 6
    };

    // The six backgrounds (background 1 spinning), then the menu; every button
    // calls `pressed` with itself.
    void create(engine::Node* screen, std::function<void(engine::Node* sender)> pressed);

    // 1-based.
    engine::MenuItemImage* button(int n) const;
    engine::Sprite* background(int n) const;
    void enable(int n);
    void disable(int n);
    bool isEnabled(int n) const;

    // Rotate by 20 over 0.2 s, easing out, forever: the next tool.
    void toolSpin(int n);
    // Rotate by 30 over 0.2 s, forever: the hairpin is next.
    void hairpinSpin(int n);
    // The button was used: its background stops and stands upright.
    void stopSpin(int n);

    engine::Menu* menu = nullptr;

private:
    engine::Sprite* backgrounds_[kButtons] = {};
    engine::MenuItemImage* buttons_[kButtons] = {};
};
