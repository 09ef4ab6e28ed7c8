#pragma once
// "Leave the game?" without words: a door, a leave button (the door open, an
// arrow going out) and a larger stay button (play on). Stay and the back key
// return to the game; only the leave button calls `leave`.

#include <functional>
#include <memory>

#include "platform/common/OverlayButton.h"
#include "platform/common/OverlayPanel.h"

namespace hostui {

class ExitDialogue : public OverlayPanel {
public:
    static ExitDialogue* create(std::function<void()> leave);
    void dismiss() override { close(); }
    const char* typeName() const override { return "ExitDialogue"; }

    // The buttons' centres in design points.
    static engine::Vec2 leaveAt() { return {190, 330}; }
    static engine::Vec2 stayAt() { return {450, 330}; }

    ExitDialogue() = default;

private:
    void pressed(engine::Vec2 p) override;
    void moved(engine::Vec2 p) override;
    void released(engine::Vec2 p, bool cancelled) override;

    std::function<void()> leave_;
    std::unique_ptr<OverlayButton> leaveButton_, stayButton_;
};

}  // namespace hostui
