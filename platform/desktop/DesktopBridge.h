#pragma once
// The Java side as the desktop provides it: the exit dialogue and opening a page
// in the browser (behind the parental gate), both drawn in the game's window.
// There are no adverts: the advert methods answer as if one had been shown and
// closed at once, so the loading screen leaves at its first poll. The banner
// methods do not exist, so the game skips them.

#include <functional>
#include <string>

#include "engine/bridge/JavaCall.h"
#include "platform/desktop/UrlOpener.h"

namespace hostui {
class HostOverlay;
}

namespace desktop {

class DesktopBridge : public engine::JavaCallFacility {
public:
    struct Hooks {
        std::function<void()> exitDialogue;
        std::function<void(const std::string& url)> openUrl;
    };
    explicit DesktopBridge(Hooks hooks) : hooks_(std::move(hooks)) {}

    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) override;

    void showExitDialogue();
    void openURL(const std::string& url);

private:
    Hooks hooks_;
};

// Ends the run through an SDL quit event, as the dialogue's leave button does.
void requestQuit();
// The exit dialogue on `overlay`; pages `opener` accepts open once a grown-up
// passes the gate.
DesktopBridge::Hooks overlayBridgeHooks(hostui::HostOverlay& overlay, UrlOpener& opener);

}  // namespace desktop
