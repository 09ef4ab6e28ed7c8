/*
 * Turns plain C++ calls into calls on static Java methods, each found by class, name and
 * signature. Calls without arguments share two helpers, one per return type, while openURL does
 * its own lookup because it passes a string.
 */
#include "Classes/services/JavaBridge.h"

#include "engine/bridge/JavaCall.h"

namespace JavaBridge {

const char* const kClassPath = "com.Quillmark.Tressoria.Tressoria";

namespace {
// JNI signatures: argument types inside the parentheses, then the return type, V for void and Z
// for boolean. One that differs from the Java declaration makes the lookup fail.
constexpr const char* kVoid = "()V";
constexpr const char* kBoolean = "()Z";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";

void callVoid(const char* method) {
    if (auto m = engine::JavaCall::lookup(kClassPath, method, kVoid)) m->callVoid();
}
// A missing method also reads as false; isAvailable tells the two cases apart.
bool callBool(const char* method) {
    auto m = engine::JavaCall::lookup(kClassPath, method, kBoolean);
    return m ? m->callBoolean() : false;
}
}  // namespace

// Repeats the names and signatures used by the functions below, so a rename has to be made in both
// places.
const Method kMethods[8] = {
    {"showAddBanner", kVoid},          {"hideAddBanner", kVoid},
    {"showExitDialogue", kVoid},       {"openURL", kStringArgument},
    {"requestNewInterstitial", kVoid}, {"isInterstialOpen", kBoolean},
    {"showAdmobInterstitial", kVoid},  {"isInterstialClosed", kBoolean},
};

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
    if (auto m = engine::JavaCall::lookup(kClassPath, "openURL", kStringArgument))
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

bool isAvailable(const char* method, const char* signature) {
    return engine::JavaCall::lookup(kClassPath, method, signature) != nullptr;
}

}  // namespace JavaBridge
