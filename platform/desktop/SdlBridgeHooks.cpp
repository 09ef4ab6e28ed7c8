// The SDL half of the desktop bridge, apart so the bridge itself builds and
// tests without a display.
#include <SDL.h>

#include "engine/base/Log.h"
#include "platform/desktop/DesktopBridge.h"

namespace desktop {

namespace {

bool askYesNo(SDL_Window* window, const std::string& question) {
    enum { kNo = 0, kYes = 1 };
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = "Tressoria";
    box.message = question.c_str();
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int pressed = kNo;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::log("exit dialogue: cannot be shown (%s)", SDL_GetError());
        return false;
    }
    return pressed == kYes;
}

}  // namespace

DesktopBridge::Hooks sdlBridgeHooks(SDL_Window* window, UrlOpener& opener) {
    DesktopBridge::Hooks hooks;
    hooks.ask = [window](const std::string& question) { return askYesNo(window, question); };
    hooks.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    hooks.openUrl = [&opener](const std::string& url) { return opener.open(url); };
    return hooks;
}

}  // namespace desktop
