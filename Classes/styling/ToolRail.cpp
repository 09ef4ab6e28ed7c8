/*
 * Creates the rail's backgrounds and buttons and switches their enabled state and spin by tool
 * number. Enabling and spinning are separate, so a caller that offers a tool does both and undoes
 * both once it is used. Numbers outside 1 to 6 are ignored, and so are calls made before create,
 * because the lookups then give null.
 */
#include "Classes/styling/ToolRail.h"

#include <cstdio>
#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using engine::Vec2;

namespace {
constexpr int kRailZ = 2;
const Vec2 kBackgroundPlaces[ToolRail::kButtons] = {{66, 766.90137f}, {66, 627.4648f},
                                                    {66, 490.56332f}, {578, 766.90137f},
                                                    {578, 627.4648f}, {578, 490.56332f}};
const Vec2 kButtonPlaces[ToolRail::kButtons] = {{65.19995f, 766.7807f},  {69.19995f, 628.189f},
                                                {63.19995f, 488.75244f}, {579.19995f, 766.7806f},
                                                {578.19995f, 629.8791f}, {578.19995f, 484.5272f}};
}  // namespace

void ToolRail::create(engine::Node* screen, std::function<void(engine::Node*)> pressed) {
    for (int i = 0; i < kButtons; ++i) {
        engine::Sprite* bg = engine::Sprite::create("hairstyle/button/button.png");
        bg->setName("railBackground" + std::to_string(i + 1));
        bg->setPosition(kBackgroundPlaces[i]);
        screen->addChild(bg, kRailZ);
        backgrounds_[i] = bg;
    }
    // Has to follow the loop: until backgrounds_ is filled, background(1) is null and the spin
    // would silently not start.
    toolSpin(CombButton);

    menu = engine::Menu::create();
    menu->setName("railMenu");
    menu->setPosition(0, 0);
    for (int i = 0; i < kButtons; ++i) {
        char picture[40];
        std::snprintf(picture, sizeof picture, "hairstyle/button/%d.png", i + 1);
        engine::MenuItemImage* b = engine::MenuItemImage::create(picture, picture, pressed);
        b->setName("railButton" + std::to_string(i + 1));
        b->setPosition(kButtonPlaces[i]);
        b->setEnabled(i + 1 == CombButton);
        menu->addItem(b);
        buttons_[i] = b;
    }
    screen->addChild(menu, kRailZ);
}

// Turns the 1-based tool number into an array index: 6 reads slot 5, while 0 and 7 give null.
engine::MenuItemImage* ToolRail::button(int n) const {
    return n >= 1 && n <= kButtons ? buttons_[n - 1] : nullptr;
}
engine::Sprite* ToolRail::background(int n) const {
    return n >= 1 && n <= kButtons ? backgrounds_[n - 1] : nullptr;
}

void ToolRail::enable(int n) {
    if (auto* b = button(n)) b->setEnabled(true);
}
void ToolRail::disable(int n) {
    if (auto* b = button(n)) b->setEnabled(false);
}
bool ToolRail::isEnabled(int n) const {
    return button(n) && button(n)->isEnabled();
}

// A full turn takes 18 steps, or 3.6 seconds. Each call adds another action, so stop one spin
// before starting the next.
void ToolRail::toolSpin(int n) {
    using namespace engine;
    if (Sprite* bg = background(n))
        bg->runAction(repeatForever(make<EaseExponentialOut>(make<RotateBy>(0.2f, 20.0f))));
}

void ToolRail::hairpinSpin(int n) {
    using namespace engine;
    if (Sprite* bg = background(n)) bg->runAction(repeatForever(make<RotateBy>(0.2f, 30.0f)));
}

void ToolRail::stopSpin(int n) {
    if (engine::Sprite* bg = background(n)) {
        // Ends every action on the background, then resets the angle, which a stopped spin leaves
        // wherever it was.
        bg->stopAllActions();
        bg->setRotation(0);
    }
}
