#pragma once
// A styling screen: the common screen shell with the styling shell's members,
// built from the lesson table `Derived::lesson()`, its three touch handlers
// handing one touch of the set to the shell in the styling screens' order.
// `Derived` gives `girl()`, the chosen girl whose hair colour it shows, and may give
// `jewelFlags()` and `jewelFlagCount()` to record jewel choices.

#include <vector>

#include "Classes/shell/ScreenShell.h"
#include "Classes/styling/StylingShell.h"

template <class Derived>
class StylingScreen : public Screen<Derived>, public StylingShell {
public:
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;

    bool buildScreen() {
        return buildShell(this, this->winSize, Derived::lesson(), Derived::girl(),
                          Derived::jewelFlags(), Derived::jewelFlagCount());
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        styleTouchBegan(this->touchLocation(touches));
    }
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override {
        styleTouchMoved(this->touchLocation(touches));
    }
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override {
        (void)touches;
        styleTouchEnded();
    }

    // No jewel record unless the screen keeps one.
    static unsigned char* jewelFlags() { return nullptr; }
    static size_t jewelFlagCount() { return 0; }
};
