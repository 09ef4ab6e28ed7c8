#pragma once
// Answers for the app's Java side in a page: no adverts (the banner calls do
// nothing; a full-screen advert counts as closed as soon as the pictures of the
// screens after the loading screen have arrived, so that screen waits for them),
// the exit dialogue shown in the page, and store pages opened in a new tab
// behind the parental gate.

#include <functional>
#include <memory>
#include <string>

#include "engine/bridge/JavaCall.h"

namespace web {

class WebBridge : public engine::JavaCallFacility {
public:
    struct Hooks {
        std::function<void()> showExitDialogue;
        std::function<void(const std::string&)> openUrl;  // behind the gate
        std::function<bool()> picturesIn;                 // none: always in
    };
    explicit WebBridge(Hooks hooks) : hooks_(std::move(hooks)) {}

    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) override;

private:
    Hooks hooks_;
};

}  // namespace web
