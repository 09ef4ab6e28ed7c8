#pragma once
// The Java side as the desktop provides it: the exit dialogue (a yes/no question)
// and opening a page in the browser. There are no adverts: the advert methods
// answer as if one had been shown and closed at once, so the loading screen
// leaves at its first poll. The banner methods do not exist, so the game skips them.

#include <functional>
#include <string>

#include "engine/bridge/JavaCall.h"
#include "platform/desktop/UrlOpener.h"

struct SDL_Window;

namespace desktop {

class DesktopBridge : public engine::JavaCallFacility {
public:
    struct Hooks {
        std::function<bool(const std::string& question)> ask;  // true for yes
        std::function<void()> quit;
        std::function<bool(const std::string& url)> openUrl;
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

// Hooks backed by SDL's message box on `window` (may be null), an SDL quit event
// and `opener`.
DesktopBridge::Hooks sdlBridgeHooks(SDL_Window* window, UrlOpener& opener);

}  // namespace desktop
