#include "platform/desktop/DesktopBridge.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace desktop {

namespace {

const char* const kClassPath = "com.Quillmark.Tressoria.Tressoria";

class Method : public engine::JavaStaticMethod {
public:
    Method(DesktopBridge& bridge, bool isUrl) : bridge_(bridge), isUrl_(isUrl) {}
    void callVoid() override {
        if (!isUrl_) bridge_.showExitDialogue();
    }
    void callVoidWithString(const std::string& utf8) override {
        if (isUrl_) bridge_.openURL(utf8);
    }
    bool callBoolean() override { return false; }

private:
    DesktopBridge& bridge_;
    bool isUrl_;
};

}  // namespace

std::unique_ptr<engine::JavaStaticMethod> DesktopBridge::lookup(const std::string& classPath,
                                                                const std::string& method,
                                                                const std::string& signature) {
    // JNI spells the class with slashes, the game with dots; both name the same class.
    std::string dotted = classPath;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    if (dotted != kClassPath) return nullptr;
    if (method == "showExitDialogue" && signature == "()V")
        return std::make_unique<Method>(*this, false);
    if (method == "openURL" && signature == "(Ljava/lang/String;)V")
        return std::make_unique<Method>(*this, true);
    return nullptr;
}

void DesktopBridge::showExitDialogue() {
    if (hooks_.exitDialogue) hooks_.exitDialogue();
}

void DesktopBridge::openURL(const std::string& url) {
    if (hooks_.openUrl) hooks_.openUrl(url);
}

}  // namespace desktop
