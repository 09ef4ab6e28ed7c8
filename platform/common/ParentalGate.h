#pragma once
// Stands before anything that leaves the game (a store page, a web link): a
// grown-up holds the lock button for three seconds while twelve dots around it
// light up one by one. Letting go, or sliding off, starts over; the close button
// and the back key give up. Only a full hold calls `passed`.

#include <functional>
#include <memory>
#include <vector>

#include "platform/common/OverlayButton.h"
#include "platform/common/OverlayPanel.h"

namespace hostui {

class ParentalGate : public OverlayPanel {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kDots = 12;

    static ParentalGate* create(std::function<void()> passed);
    void dismiss() override { close(); }
    const char* typeName() const override { return "ParentalGate"; }

    static engine::Vec2 holdAt() { return {320, 420}; }
    static engine::Vec2 closeAt() { return {530, 720}; }
    // Dots lit so far, 0 to kDots.
    int litDots() const { return lit_; }

    ParentalGate() = default;

private:
    void pressed(engine::Vec2 p) override;
    void moved(engine::Vec2 p) override;
    void released(engine::Vec2 p, bool cancelled) override;
    void tick(float dt);
    void stopHolding();
    void showLit(int lit);

    std::function<void()> passed_;
    std::unique_ptr<OverlayButton> holdButton_, closeButton_;
    std::vector<engine::Sprite*> litDots_;  // owned by this node
    bool holding_ = false;
    float held_ = 0;  // seconds of the current hold
    int lit_ = 0;
};

}  // namespace hostui
