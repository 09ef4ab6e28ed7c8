#include "platform/common/ParentalGate.h"

#include <cmath>
#include <string>

#include "engine/base/Ref.h"

namespace hostui {

ParentalGate* ParentalGate::create(std::function<void()> passed) {
    auto* g = engine::autoreleased(new ParentalGate());
    g->setName("parentalGate");
    g->passed_ = std::move(passed);
    g->addBackdrop("host/panel.png");
    engine::Sprite* words = engine::Sprite::create("host/gate-words.png");
    words->setPosition(320, 640);
    words->setName("words");
    g->addChild(words, 2);
    g->holdButton_ = std::make_unique<OverlayButton>(g, "host/gate-lock.png", holdAt(),
                                                     engine::Size(170, 170), "holdButton");
    g->closeButton_ = std::make_unique<OverlayButton>(g, "host/close.png", closeAt(),
                                                      engine::Size(90, 90), "closeButton");
    for (int i = 0; i < kDots; ++i) {
        // Clockwise from the top, like a clock's hand.
        const float a = float(M_PI) / 2 - float(i) * 2 * float(M_PI) / kDots;
        engine::Vec2 at(holdAt().x + 125 * std::cos(a), holdAt().y + 125 * std::sin(a));
        engine::Sprite* off = engine::Sprite::create("host/gate-dot.png");
        off->setPosition(at);
        g->addChild(off, 2);
        engine::Sprite* on = engine::Sprite::create("host/gate-dot-lit.png");
        on->setPosition(at);
        on->setName("gateDot" + std::to_string(i + 1));
        on->setVisible(false);
        g->addChild(on, 3);
        g->litDots_.push_back(on);
    }
    return g;
}

void ParentalGate::pressed(engine::Vec2 p) {
    if (holdButton_->contains(p)) {
        holdButton_->setPressed(true);
        holding_ = true;
        held_ = 0;
        schedule([this](float dt) { tick(dt); }, 0, "hold");
    } else if (closeButton_->contains(p)) {
        closeButton_->setPressed(true);
    }
}

void ParentalGate::moved(engine::Vec2 p) {
    if (holding_ && !holdButton_->contains(p)) stopHolding();
    if (closeButton_->pressed() && !closeButton_->contains(p)) closeButton_->setPressed(false);
}

void ParentalGate::released(engine::Vec2 p, bool cancelled) {
    stopHolding();
    const bool closing = !cancelled && closeButton_->pressed() && closeButton_->contains(p);
    closeButton_->setPressed(false);
    if (!closing) return;
    playClick();
    engine::RefPtr<ParentalGate> keep(this);
    close();
}

void ParentalGate::stopHolding() {
    holding_ = false;
    held_ = 0;
    holdButton_->setPressed(false);
    unschedule("hold");
    showLit(0);
}

void ParentalGate::showLit(int lit) {
    lit_ = lit;
    for (int i = 0; i < kDots; ++i) litDots_[size_t(i)]->setVisible(i < lit);
}

void ParentalGate::tick(float dt) {
    if (!holding_) return;
    held_ += dt;
    // A little slack, so 180 frames of 1/60 s make three seconds in floats too.
    const float step = kHoldSeconds / kDots;
    showLit(std::min(kDots, int((held_ + 1e-4f) / step)));
    if (held_ + 1e-4f < kHoldSeconds) return;
    engine::RefPtr<ParentalGate> keep(this);
    std::function<void()> then = passed_;
    stopHolding();
    playClick();
    close();
    if (then) then();
}

}  // namespace hostui
