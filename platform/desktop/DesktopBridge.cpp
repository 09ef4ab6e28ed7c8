#include "platform/desktop/DesktopBridge.h"

#include <algorithm>

#include "Classes/app/AppEntry.h"
#include "engine/base/Log.h"

namespace desktop {

namespace {

// What a found method does; the advert methods do nothing but answer as if the
// advert had been shown and closed at once.
enum class Kind { ExitDialogue, OpenUrl, Nothing, AnswerFalse, AnswerTrue };

class Method : public engine::JavaStaticMethod {
public:
    Method(DesktopBridge& bridge, Kind kind) : bridge_(bridge), kind_(kind) {}
    void callVoid() override {
        if (kind_ == Kind::ExitDialogue) bridge_.showExitDialogue();
    }
    void callVoidWithString(const std::string& utf8) override {
        if (kind_ == Kind::OpenUrl) bridge_.openURL(utf8);
    }
    bool callBoolean() override { return kind_ == Kind::AnswerTrue; }

private:
    DesktopBridge& bridge_;
    Kind kind_;
};

struct Found {
    const char* method;
    const char* signature;
    Kind kind;
};
const Found kFound[] = {
    {"showExitDialogue", "()V", Kind::ExitDialogue},
    {"openURL", "(Ljava/lang/String;)V", Kind::OpenUrl},
    {"requestNewInterstitial", "()V", Kind::Nothing},
    {"showAdmobInterstitial", "()V", Kind::Nothing},
    {"isInterstialOpen", "()Z", Kind::AnswerFalse},
    {"isInterstialClosed", "()Z", Kind::AnswerTrue},
};

}  // namespace

std::unique_ptr<engine::JavaStaticMethod> DesktopBridge::lookup(const std::string& classPath,
                                                                const std::string& method,
                                                                const std::string& signature) {
    // JNI spells the class with slashes, the game with dots; both name the same class.
    std::string dotted = classPath;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    if (dotted != AppEntry::javaClassPath()) return nullptr;
    for (const Found& f : kFound)
        if (method == f.method && signature == f.signature)
            return std::make_unique<Method>(*this, f.kind);
    return nullptr;
}

void DesktopBridge::showExitDialogue() {
    if (hooks_.exitDialogue) hooks_.exitDialogue();
}

void DesktopBridge::openURL(const std::string& url) {
    if (hooks_.openUrl) hooks_.openUrl(url);
}

}  // namespace desktop
