/*
 * Calls static methods of the app's Java class by name. Each function looks its method up on every
 * call through callVoid, callBool or its own lookup, and does nothing, or answers false, when the
 * lookup fails.
 */
#include "Classes/JavaBridge.h"

#include "engine/bridge/JavaCall.h"

namespace JavaBridge {

const char* const kClassPath = "com.Quillmark.Tressoria.Tressoria";

namespace {
void callVoid(const char* method) {
    if (auto m = engine::JavaCall::lookup(kClassPath, method, "()V")) m->callVoid();
}
bool callBool(const char* method) {
    auto m = engine::JavaCall::lookup(kClassPath, method, "()Z");
    return m ? m->callBoolean() : false;
}
}  // namespace

void showAddBanner() {
    callVoid("showAddBanner");
}
void hideAddBanner() {
    callVoid("hideAddBanner");
}
void showExitDialogue() {
    callVoid("showExitDialogue");
}

void openURL(const std::string& url) {
    if (auto m = engine::JavaCall::lookup(kClassPath, "openURL", "(Ljava/lang/String;)V"))
        m->callVoidWithString(url);
}

void requestNewInterstitial() {
    callVoid("requestNewInterstitial");
}
bool isInterstialOpen() {
    return callBool("isInterstialOpen");
}
void showAdmobInterstitial() {
    callVoid("showAdmobInterstitial");
}
bool isInterstialClosed() {
    return callBool("isInterstialClosed");
}

// Tells a missing method apart from one that answered false, which callBool reports alike. The
// signature must match too, such as "()Z" for a boolean without arguments.
bool isAvailable(const char* method, const char* signature) {
    return engine::JavaCall::lookup(kClassPath, method, signature) != nullptr;
}

}  // namespace JavaBridge
