/*
 * Answers look-ups of static Java methods with small objects that act by method name. A look-up
 * succeeds only for the app's own class, written with slashes or dots, and a name and signature
 * that both match one entry of AppEntry::javaMethods; otherwise it returns null. A listed method
 * with no branch here is still found, but does nothing or returns false.
 */
#include "platform/web/WebBridge.h"

#include <algorithm>
#include <cstring>

#include "Classes/app/AppEntry.h"

namespace web {

namespace {

class Method : public engine::JavaStaticMethod {
public:
    Method(const WebBridge::Hooks& hooks, std::string name)
        : hooks_(hooks), name_(std::move(name)) {}
    void callVoid() override {
        if (name_ == "showExitDialogue" && hooks_.showExitDialogue) hooks_.showExitDialogue();
    }
    void callVoidWithString(const std::string& utf8) override {
        if (name_ == "openURL" && hooks_.openUrl) hooks_.openUrl(utf8);
    }
    // isInterstialClosed: there is never an advert; the loading screen stays
    // while the pictures of what follows are on their way.
    bool callBoolean() override {
        return name_ == "isInterstialClosed" && (!hooks_.picturesIn || hooks_.picturesIn());
    }

private:
    // Refers to the bridge's own hooks, so a Method must not outlive the WebBridge that made it.
    const WebBridge::Hooks& hooks_;
    std::string name_;
};

}  // namespace

std::unique_ptr<engine::JavaStaticMethod> WebBridge::lookup(const std::string& classPath,
                                                            const std::string& method,
                                                            const std::string& signature) {
    std::string dotted = classPath;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    if (dotted != AppEntry::javaClassPath()) return nullptr;
    for (const AppEntry::JavaMethod& m : AppEntry::javaMethods())
        if (method == m.name && signature == m.signature)
            return std::make_unique<Method>(hooks_, method);
    return nullptr;
}

}  // namespace web
