#pragma once
// The Java call facility with the hosts' parental gate in front of the shell's
// openURL: the game's call opens the gate, drawn in the game on the GL thread,
// and Java hears of the page only once a grown-up has passed it (the lookup and
// the call are made then, on that thread, as every call is made afresh). With no
// overlay yet (no surface) the page is refused, never opened ungated. Every
// other method goes straight through.

#include <functional>
#include <memory>
#include <string>

#include "engine/bridge/JavaCall.h"
#include "platform/android/jni/JniJavaCall.h"

namespace hostui {
class HostOverlay;
}

namespace jnihost {

class GatedJavaCall : public engine::JavaCallFacility {
public:
    GatedJavaCall(std::shared_ptr<JniJavaCall> inner, std::function<hostui::HostOverlay*()> overlay)
        : inner_(std::move(inner)), overlay_(std::move(overlay)) {}

    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string& classPath,
                                                     const std::string& method,
                                                     const std::string& signature) override;

private:
    std::shared_ptr<JniJavaCall> inner_;
    std::function<hostui::HostOverlay*()> overlay_;
};

}  // namespace jnihost
