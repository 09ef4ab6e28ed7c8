// The browser host's parts that need no browser: where the design space sits in
// a window, the wait on the loading screen and the bridge's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "platform/web/Letterbox.h"
#include "platform/web/LoadingHold.h"
#include "platform/web/WebBridge.h"

namespace {

TEST(WebLetterbox, FitsPortraitWithoutStretching) {
    struct Case {
        const char* what;
        double w, h, dpr;
        double x, y, cssW, cssH;
        int pixelW, pixelH;
    };
    // The box is the largest 2:3 one that fits, centred. At 1920x1080 the height decides: 1080 * 2
    // / 3 = 720 wide, leaving (1920 - 720) / 2 = 600 each side. At 390x844 the width decides: 585
    // high, 129.5 above and below, and a ratio of 3 makes the buffer 1170x1755. The capped case
    // would be 12000x18000 but stops at 2730x4095, still exactly 2:3. A ratio of 0 gives the same
    // box as 1.
    const Case cases[] = {
        {"exact design size", 640, 960, 1, 0, 0, 640, 960, 640, 960},
        {"wide desktop window: bars left and right", 1920, 1080, 1, 600, 0, 720, 1080, 720, 1080},
        {"tall phone: bars above and below", 390, 844, 3, 0, 129.5, 390, 585, 1170, 1755},
        {"high density doubles the buffer", 640, 960, 2, 0, 0, 640, 960, 1280, 1920},
        {"a ratio that is not a number counts as 1", 640, 960, 0, 0, 0, 640, 960, 640, 960},
        {"huge screens are capped", 4000, 6000, 3, 0, 0, 4000, 6000, 2730, 4095},
        {"a window of nothing still has a buffer", 0, 0, 1, 0, 0, 0, 0, 2, 3},
    };
    for (const Case& c : cases) {
        web::Letterbox b = web::fitPortrait(c.w, c.h, c.dpr);
        EXPECT_DOUBLE_EQ(b.cssX, c.x) << c.what;
        EXPECT_DOUBLE_EQ(b.cssY, c.y) << c.what;
        EXPECT_DOUBLE_EQ(b.cssWidth, c.cssW) << c.what;
        EXPECT_DOUBLE_EQ(b.cssHeight, c.cssH) << c.what;
        EXPECT_EQ(b.pixelWidth, c.pixelW) << c.what;
        EXPECT_EQ(b.pixelHeight, c.pixelH) << c.what;
        // Cross-multiplying in integers checks the ratio exactly, with no rounding to hide a
        // buffer one pixel off.
        EXPECT_EQ(b.pixelWidth * 3, b.pixelHeight * 2) << c.what << ": the buffer stays 2:3";
    }
}

TEST(WebLetterbox, CanvasPointsLandOnBufferPixels) {
    web::Letterbox b = web::fitPortrait(390, 844, 3);
    web::ViewPoint corner = web::toView(b, b.cssWidth, b.cssHeight);
    EXPECT_FLOAT_EQ(corner.x, 1170);
    EXPECT_FLOAT_EQ(corner.y, 1755);
    // Points scale by buffer over CSS size: 195 * 1170 / 390 = 585 and 292.5 * 1755 / 585 = 877.5.
    web::ViewPoint mid = web::toView(b, 195, 292.5);
    EXPECT_FLOAT_EQ(mid.x, 585);
    EXPECT_FLOAT_EQ(mid.y, 877.5);
    // A canvas of no width would mean dividing by zero; the answer must be 0 instead.
    web::ViewPoint none = web::toView(web::fitPortrait(0, 0, 1), 10, 10);
    EXPECT_FLOAT_EQ(none.x, 0);
}

TEST(WebBridge, AnswersForTheJavaSide) {
    int dialogues = 0;
    std::vector<std::string> urls;
    // The picturesIn hook stays unset here, and the advert then counts as closed at once;
    // TheAdvertClosesWhenThePicturesAreIn covers the case where it is set.
    web::WebBridge::Hooks hooks;
    hooks.showExitDialogue = [&] { ++dialogues; };
    hooks.openUrl = [&](const std::string& u) { urls.push_back(u); };
    web::WebBridge bridge(std::move(hooks));

    const std::string classPath = AppEntry::javaClassPath();
    const auto methods = AppEntry::javaMethods();
    ASSERT_EQ(methods.size(), 8u);
    for (const AppEntry::JavaMethod& m : methods) {
        // Class names arrive with dots or with slashes, so both spellings must find each method. A
        // known name with another signature must find nothing.
        std::string slashed = classPath;
        for (char& ch : slashed)
            if (ch == '.') ch = '/';
        EXPECT_NE(bridge.lookup(classPath, m.name, m.signature), nullptr) << m.name;
        EXPECT_NE(bridge.lookup(slashed, m.name, m.signature), nullptr) << m.name;
        EXPECT_EQ(bridge.lookup(classPath, m.name, "(I)V"), nullptr) << m.name;
    }
    EXPECT_EQ(bridge.lookup("com.other.Game", "openURL", "(Ljava/lang/String;)V"), nullptr);
    EXPECT_EQ(bridge.lookup(classPath, "quit", "()V"), nullptr);

    auto call = [&](const char* name, const char* sig) {
        return bridge.lookup(classPath, name, sig);
    };
    EXPECT_FALSE(call("isInterstialOpen", "()Z")->callBoolean());
    EXPECT_TRUE(call("isInterstialClosed", "()Z")->callBoolean()) << "no advert: closed at once";
    call("showAddBanner", "()V")->callVoid();
    call("showAdmobInterstitial", "()V")->callVoid();
    // The two advert calls must be accepted without setting off either hook; the counts are
    // checked before the calls that do.
    EXPECT_EQ(dialogues, 0);
    EXPECT_TRUE(urls.empty());
    call("showExitDialogue", "()V")->callVoid();
    call("openURL", "(Ljava/lang/String;)V")->callVoidWithString("https://example.org/app");
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/app"});
}

TEST(WebLoadingHold, StandsStillOnTheFullBarUntilThePicturesAreIn) {
    // The expected step is derived from the class's own constants, so the test follows when they
    // change.
    const long holdAt = web::LoadingHold::kCountdownSteps - web::LoadingHold::kMarginSteps;
    web::LoadingHold hold;
    EXPECT_FALSE(hold.holds(false)) << "the title never waits";
    hold.sceneChanged("LoadingScene");
    // Stops one step short of the hold, so that the next single step pins the exact boundary.
    hold.stepped(int(holdAt - 1));
    EXPECT_FALSE(hold.holds(false)) << "the bar fills meanwhile";
    hold.stepped(1);
    EXPECT_TRUE(hold.holds(false)) << "before the countdown leaves";
    EXPECT_FALSE(hold.holds(true)) << "pictures in: on it goes";
    // Asking with the pictures in does not release the hold for good: with no further steps,
    // asking again without them holds again.
    hold.stepped(0);
    EXPECT_TRUE(hold.holds(false));

    hold.sceneChanged("CharacterSelectionScene");
    hold.stepped(2000);
    EXPECT_FALSE(hold.holds(false)) << "only the loading screen waits";
    // Entering the scene must reset the step count, or the steps of the earlier visit would hold
    // the bar at once.
    hold.sceneChanged("LoadingScene");
    EXPECT_FALSE(hold.holds(false)) << "a second visit counts afresh";
}

TEST(WebBridge, TheAdvertClosesWhenThePicturesAreIn) {
    bool in = false;
    web::WebBridge::Hooks hooks;
    hooks.picturesIn = [&] { return in; };
    web::WebBridge bridge(std::move(hooks));
    // Both methods are looked up once and called before and after the flag changes, so an answer
    // kept from lookup or from the first call would fail.
    auto closed = bridge.lookup(AppEntry::javaClassPath(), "isInterstialClosed", "()Z");
    auto open = bridge.lookup(AppEntry::javaClassPath(), "isInterstialOpen", "()Z");
    EXPECT_FALSE(closed->callBoolean()) << "the loading screen waits";
    EXPECT_FALSE(open->callBoolean()) << "no advert is ever open";
    in = true;
    EXPECT_TRUE(closed->callBoolean()) << "and goes on once they are in";
}

}  // namespace
