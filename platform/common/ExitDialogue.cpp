/*
 * Builds a panel with a door picture and two buttons, and turns one touch into a choice between
 * them. The press marks the button under the finger, moving can only unmark it, and lifting acts
 * on a button that is still marked. Either choice closes the panel; the leave button then runs the
 * callback handed to create.
 */
#include "platform/common/ExitDialogue.h"

#include "engine/base/Ref.h"

namespace hostui {

ExitDialogue* ExitDialogue::create(std::function<void()> leave) {
    auto* d = engine::autoreleased(new ExitDialogue());
    d->setName("exitDialogue");
    d->leave_ = std::move(leave);
    d->addBackdrop("host/panel.png");
    engine::Sprite* door = engine::Sprite::create("host/door.png");
    door->setPosition(320, 600);
    door->setName("door");
    d->addChild(door, 2);
    d->leaveButton_ = std::make_unique<OverlayButton>(d, "host/leave.png", leaveAt(),
                                                      engine::Size(180, 180), "leaveButton");
    d->stayButton_ = std::make_unique<OverlayButton>(d, "host/stay.png", stayAt(),
                                                     engine::Size(200, 200), "stayButton");
    return d;
}

void ExitDialogue::pressed(engine::Vec2 p) {
    leaveButton_->setPressed(leaveButton_->contains(p));
    stayButton_->setPressed(stayButton_->contains(p));
}

// Sliding back onto a button does not press it again; the finger must lift and start over.
void ExitDialogue::moved(engine::Vec2 p) {
    // A press follows the finger: sliding off a button lets go of it.
    if (leaveButton_->pressed() && !leaveButton_->contains(p)) leaveButton_->setPressed(false);
    if (stayButton_->pressed() && !stayButton_->contains(p)) stayButton_->setPressed(false);
}

void ExitDialogue::released(engine::Vec2 p, bool cancelled) {
    // Both answers are read before the buttons are reset, because they depend on the pressed
    // state.
    const bool leave = !cancelled && leaveButton_->pressed() && leaveButton_->contains(p);
    const bool stay = !cancelled && stayButton_->pressed() && stayButton_->contains(p);
    leaveButton_->setPressed(false);
    stayButton_->setPressed(false);
    if (!leave && !stay) return;
    playClick();
    engine::RefPtr<ExitDialogue> keep(this);  // closing drops the overlay's reference
    // Copied out first, so the callback can run after the panel has closed; for stay it is empty
    // and nothing is called.
    std::function<void()> then = leave ? leave_ : nullptr;
    close();
    if (then) then();
}

}  // namespace hostui
