/*
 * Keeps one panel at a time under a root node set as the director's overlay, and passes touches
 * and the back key to it. panel_ tells what is open and owned_ which touches the overlay has
 * taken. The two change separately: a touch stays owned until it ends, even when its panel closes
 * first.
 */
#include "platform/common/HostOverlay.h"

#include <string>

#include "engine/scene/Director.h"
#include "platform/common/ExitDialogue.h"
#include "platform/common/ParentalGate.h"

namespace hostui {

HostOverlay::HostOverlay() : root_(engine::Node::create()) {
    root_->setName("hostOverlay");
    root_->setAnchorPoint({0, 0});
    engine::Director::instance().setOverlay(root_.get());
}

HostOverlay::~HostOverlay() {
    close();
    engine::Director& director = engine::Director::instance();
    if (director.overlay() == root_.get()) director.setOverlay(nullptr);
}

void HostOverlay::open(OverlayPanel* panel) {
    close();
    panel_ = panel;
    panel->onClose = [this, panel] {
        // A late call from a panel that has been replaced must not close its successor.
        if (panel_ != panel) return;
        panel_ = nullptr;
        panel->removeFromParent();
    };
    root_->addChild(panel);
}

void HostOverlay::showExitDialogue(std::function<void()> leave) {
    if (panel_ && std::string(panel_->typeName()) == "ExitDialogue") return;
    open(ExitDialogue::create(std::move(leave)));
}

void HostOverlay::showParentalGate(std::function<void()> passed) {
    if (panel_ && std::string(panel_->typeName()) == "ParentalGate") return;
    open(ParentalGate::create(gateTasks_, std::move(passed)));
}

void HostOverlay::close() {
    if (!panel_) return;
    OverlayPanel* panel = panel_;
    // Cleared before the removal, which may destroy the panel, so panel_ is not left pointing at
    // it.
    panel_ = nullptr;
    panel->removeFromParent();
}

bool HostOverlay::touch(engine::TouchPhase phase, int id, engine::Vec2 viewPoint) {
    using engine::TouchPhase;
    const engine::Vec2 at = engine::Director::instance().convertToGL(viewPoint);
    if (phase == TouchPhase::Began) {
        if (!panel_) return false;
        owned_.insert(id);
    } else if (!owned_.count(id)) {
        return false;
    } else if (phase != TouchPhase::Moved) {
        // The ending is still reported as taken, even with no panel left, so the game does not get
        // the end of a touch whose start was kept from it.
        owned_.erase(id);
    }
    if (panel_) {
        // The handler may close the panel and so drop the root's reference; this one holds it
        // until pointer returns.
        engine::RefPtr<OverlayPanel> keep(panel_);
        panel_->pointer(phase, id, at);
    }
    return true;
}

bool HostOverlay::backKey() {
    if (!panel_) return false;
    engine::RefPtr<OverlayPanel> keep(panel_);
    panel_->dismiss();
    return true;
}

}  // namespace hostui
