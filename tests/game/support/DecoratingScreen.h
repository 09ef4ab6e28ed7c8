#pragma once
// A bare styling screen for the decorating tests: a background, a girl, a hair
// picture and a rail button under the accessory tray, touches routed in the
// styling screens' order, and a next button that runs the hand-off. The pictures
// come from a small pack the tests draw themselves (one flat colour each, the
// sizes of the game's pack), so the tests depend on neither the asset generator
// nor the first styling screen.

#include <string>
#include <vector>

#include "Classes/shell/ScreenShell.h"
#include "Classes/styling/AccessoryTray.h"
#include "Classes/styling/HairSnapshot.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTestEnv.h"

namespace decorating {

// "particle" and "voice", in the order the screen's feedback was asked for.
std::vector<std::string>& feedbackEvents();

// Slots 0 and 7 guard the six flags the screen hands the tray (slots 1 to 6).
extern unsigned char jewelFlagBuffer[8];
// How many of those slots the next screen built hands the tray (6 by default;
// 0 hands it none, as the second and third styling screens do).
extern size_t jewelFlagSlots;

class DecoratingScreen : public Screen<DecoratingScreen> {
public:
    static constexpr const char* kName = "DecoratingScreen";
    static constexpr Banner kBanner = Banner::None;
    static constexpr bool kBackKey = false;

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    void handOff();

    AccessoryTray tray;
    HairSnapshot snapshot;
    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* hairStart = nullptr;
    engine::Sprite* railButton = nullptr;
    engine::Sprite* nextButton = nullptr;
};

// The colour each test picture is filled with, by path.
engine::Color4B pictureColour(const std::string& path);

// Draws the test pack into a fresh directory (once per process) and points the
// asset root at it; the make-up screen's background is in it too.
class DecoratingTest : public testenv::GameTestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    DecoratingScreen* start();
    DecoratingScreen* screen() const { return screen_; }
    AccessoryTray& tray() const { return screen_->tray; }
    // The centre of a node's content, in design space.
    static engine::Vec2 centreOf(const engine::Node* node);
    // Opens the grid and runs its 1 s opening to the end.
    void openJewels();
    void openCatchers();
    int countFeedback(const std::string& what) const;

private:
    DecoratingScreen* screen_ = nullptr;
};

}  // namespace decorating
