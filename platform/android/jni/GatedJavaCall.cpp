/*
 * Puts the parental gate between a found Java method and its string call. A lookup goes to the
 * inner facility first; a hit named openURL comes back wrapped in GatedOpen, and other results are
 * returned as they are. GatedOpen's string call hands the overlay a closure, which looks the
 * method up again when it runs.
 */
#include "platform/android/jni/GatedJavaCall.h"

#include "engine/base/Log.h"
#include "platform/common/HostOverlay.h"

namespace jnihost {
namespace {

class GatedOpen : public engine::JavaStaticMethod {
public:
    GatedOpen(std::unique_ptr<engine::JavaStaticMethod> found, std::shared_ptr<JniJavaCall> inner,
              hostui::HostOverlay* overlay, std::string classPath, std::string signature)
        : found_(std::move(found)),
          inner_(std::move(inner)),
          overlay_(overlay),
          classPath_(std::move(classPath)),
          signature_(std::move(signature)) {}

    void callVoidWithString(const std::string& url) override {
        if (!overlay_) {
            engine::log("openURL: no parental gate before the surface exists; the page stays shut");
            return;
        }
        // The closure carries its own strings and a share of the inner facility, since this object
        // may be gone when it runs. found_ stays out: its class is a local reference, tied to the
        // thread and native call that made it.
        overlay_->showParentalGate(
            [inner = inner_, classPath = classPath_, signature = signature_, url] {
                if (auto open = inner->lookup(classPath, "openURL", signature))
                    open->callVoidWithString(url);
            });
    }
    void callVoid() override { found_->callVoid(); }
    bool callBoolean() override { return found_->callBoolean(); }

private:
    std::unique_ptr<engine::JavaStaticMethod> found_;
    std::shared_ptr<JniJavaCall> inner_;
    hostui::HostOverlay* overlay_;
    std::string classPath_, signature_;
};

}  // namespace

std::unique_ptr<engine::JavaStaticMethod> GatedJavaCall::lookup(const std::string& classPath,
                                                                const std::string& method,
                                                                const std::string& signature) {
    std::unique_ptr<engine::JavaStaticMethod> found = inner_->lookup(classPath, method, signature);
    if (!found || method != "openURL") return found;
    return std::make_unique<GatedOpen>(std::move(found), inner_, overlay_ ? overlay_() : nullptr,
                                       classPath, signature);
}

}  // namespace jnihost
