// The desktop bridge's hooks into the window: the host's panels and an SDL quit
// event, apart so the bridge itself builds and tests without a display.
#include <SDL.h>

#include "platform/common/HostOverlay.h"
#include "platform/desktop/DesktopBridge.h"

namespace desktop {

void requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

DesktopBridge::Hooks overlayBridgeHooks(hostui::HostOverlay& overlay, UrlOpener& opener) {
    DesktopBridge::Hooks hooks;
    hooks.exitDialogue = [&overlay] { overlay.showExitDialogue(requestQuit); };
    hooks.openUrl = [&overlay, &opener](const std::string& url) {
        // Refused pages never reach the gate: a grown-up would pass it for nothing.
        if (!isOpenableUrl(url)) {
            opener.open(url);
            return;
        }
        overlay.showParentalGate([&opener, url] { opener.open(url); });
    };
    return hooks;
}

}  // namespace desktop
