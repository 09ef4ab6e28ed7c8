#pragma once
// The eight static methods of the app's Java class the game calls. Each call looks
// its method up anew; a method that cannot be found is skipped silently.

#include <string>

namespace JavaBridge {

extern const char* const kClassPath;  // "com.Quillmark.Tressoria.Tressoria"

struct Method {
    const char* name;
    const char* signature;
};
// The eight methods the game calls, for hosts that answer for the Java side.
extern const Method kMethods[8];

void showAddBanner();
void hideAddBanner();
void showExitDialogue();
void openURL(const std::string& url);
void requestNewInterstitial();
// False when the method cannot be found.
bool isInterstialOpen();
void showAdmobInterstitial();
bool isInterstialClosed();
// Whether the method can be found now (the loading screen's poll needs to know).
bool isAvailable(const char* method, const char* signature);

}  // namespace JavaBridge
