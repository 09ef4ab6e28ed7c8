#pragma once
// The host's own panels over the game, drawn by the engine as the director's
// overlay: the exit dialogue and the parental gate. One panel at most is open;
// while it is, touches that begin go to it and the back key closes it, while the
// game behind goes on running. Touches that began before it opened stay the
// game's until they end. Any host can use it: it needs only the engine.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/common/GateTasks.h"
#include "platform/common/OverlayPanel.h"

namespace hostui {

class HostOverlay {
public:
    // Installs itself as the director's overlay; removes itself when destroyed.
    HostOverlay();
    ~HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    // Asking again while the dialogue is open changes nothing.
    void showExitDialogue(std::function<void()> leave);
    // The parental gate before anything that leaves the game (a store page, a
    // copy of a keepsake): `passed` runs once a grown-up has answered it, after
    // the gate has closed; giving up or failing calls nothing. Replaces an open
    // exit dialogue; a gate already open stays as it is (with its task and its
    // first caller's `passed`).
    void showParentalGate(std::function<void()> passed);
    // Any other panel of a host's own, replacing what is open.
    void showPanel(OverlayPanel* panel) { open(panel); }
    // Tests replay a known sequence of the gate's tasks.
    void seedGateTasks(uint32_t seed) { gateTasks_->seed(seed); }
    void close();

    bool isOpen() const { return panel_ != nullptr; }
    // "ExitDialogue", "ParentalGate", or "" when none is open.
    const char* openPanel() const { return panel_ ? panel_->typeName() : ""; }
    // The open panel's summary ("ParentalGate 7 x 4"), or "".
    std::string openPanelSummary() const { return panel_ ? panel_->summary() : ""; }
    engine::Node* root() const { return root_.get(); }

    // A touch in view pixels; true when the overlay takes it, and the host then
    // keeps it from the game.
    bool touch(engine::TouchPhase phase, int id, engine::Vec2 viewPoint);
    // True when a panel was open and the key closed it.
    bool backKey();

private:
    void open(OverlayPanel* panel);

    engine::RefPtr<engine::Node> root_;
    OverlayPanel* panel_ = nullptr;  // a child of root_
    std::shared_ptr<GateTasks> gateTasks_ = std::make_shared<GateTasks>();
    std::set<int> owned_;  // touches that began on a panel
};

}  // namespace hostui
