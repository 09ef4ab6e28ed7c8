// The desktop host's pure parts: window sizing, the command line and
// the Java side it stands in for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/CopyNotice.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/WindowGeometry.h"
#include "platform/desktop/WindowMemory.h"

namespace {

using desktop::PixelSize;

// Each expected size is 90% of the display's limiting side with the other side derived at 2:3. For
// 1920 x 1080 the height is 0.9 * 1080 = 972 and the width 972 * 2 / 3 = 648; for 600 x 1000 the
// width is 540 and the height 540 * 3 / 2 = 810.
TEST(WindowGeometry, InitialWindowIsAPortraitThatFitsTheDisplay) {
    struct Case {
        PixelSize display, expected;
    };
    const Case cases[] = {
        {{1920, 1080}, {648, 972}},   // landscape: 90% of the height
        {{1080, 1920}, {972, 1458}},  // tall and narrow: 90% of the width
        {{2560, 1440}, {864, 1296}}, {{600, 1000}, {540, 810}},
        {{100, 100}, {160, 240}},  // never below the minimum
    };
    for (const Case& c : cases) {
        PixelSize got = desktop::initialWindowSize(c.display);
        EXPECT_EQ(got.width, c.expected.width) << c.display.width << "x" << c.display.height;
        EXPECT_EQ(got.height, c.expected.height) << c.display.width << "x" << c.display.height;
        // Multiplied out to stay in integers. A width rounded up is at most 2/3 of a pixel too
        // wide, which is 2 after multiplying by 3, hence the slack. It bounds the width from above
        // only; the exact sizes are pinned by the two checks before it.
        EXPECT_LE(got.width * 3, got.height * 2 + 2);  // 2:3 within rounding
    }
}

// Covers the text form first, then the round trip, then the test against the displays that are
// connected now.
TEST(WindowGeometry, ARememberedPlaceIsReadStrictlyAndKeptOnlyWhereItFits) {
    struct Parse {
        const char* text;
        bool ok;
    };
    // The text is exactly five whole numbers: x, y, width, height and a fullscreen flag of 0 or 1.
    // A trailing newline is accepted and x may be negative, but a missing or extra number, or a
    // flag of 2, rejects the whole text.
    const Parse parses[] = {
        {"10 20 400 600 0\n", true}, {"-50 20 400 600 1", true},
        {"10 20 400 600", false},    {"10 20 400 600 0 7", false},
        {"10 20 100 600 0", false},  // narrower than any window may be
        {"10 20 400 600 2", false},  {"", false},
        {"ten 20 400 600 0", false},
    };
    for (const Parse& p : parses) {
        desktop::WindowPlace place;
        EXPECT_EQ(desktop::parsePlace(p.text, place), p.ok) << p.text;
    }
    // A negative x and a set flag are the values most easily lost in writing and reading back, so
    // the round trip uses both.
    desktop::WindowPlace round{-50, 20, 400, 600, true}, back;
    ASSERT_TRUE(desktop::parsePlace(desktop::formatPlace(round), back));
    EXPECT_EQ(back.x, -50);
    EXPECT_EQ(back.height, 600);
    EXPECT_TRUE(back.fullscreen);

    // Two displays side by side: 1920 x 1080 and, to its right, 1080 x 1920.
    const std::vector<engine::Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}};
    struct Fit {
        desktop::WindowPlace place;
        bool fits;
        const char* why;
    };
    // The two left-edge rows bracket the limit: at x = -550 a 600 wide window still shows 50
    // pixels, at -570 only 30. A window may hang over an edge or span two displays, but its top
    // must be reachable: y = 1085 lies under the first display's bottom at 1080. The last row is
    // 2000 tall, more than either display's 1080 or 1920.
    const Fit fits[] = {
        {{100, 100, 600, 900, false}, true, "on the first"},
        {{2000, 900, 700, 1000, false}, true, "on the second, below the first's bottom"},
        {{1880, 100, 600, 900, false}, true, "across both"},
        {{-550, 100, 600, 900, false}, true, "mostly off the left, its top still grabbable"},
        {{-570, 100, 600, 900, false}, false, "too little of its top left on screen"},
        {{100, 1085, 600, 900, false}, false, "title bar below the first display"},
        {{4000, 100, 600, 900, false}, false, "a display that is gone"},
        {{0, 0, 1200, 2000, false}, false, "taller than any display"},
    };
    for (const Fit& f : fits)
        EXPECT_EQ(desktop::placeFitsDisplays(f.place, displays), f.fits) << f.why;
}

// Finger positions come as fractions of the window and can fall outside 0 to 1. Here -0.1 * 400 =
// -40 is held at 0, and 1.2 * 600 = 720 is held at 600.
TEST(WindowGeometry, FingersOutsideTheWindowStayOnItsEdge) {
    engine::Vec2 p = desktop::fingerToView(-0.1f, 1.2f, {400, 600});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 600);
}

TEST(WindowMemory, KeepsTheLastPlaceAndForgetsAnUnusableFile) {
    char pattern[] = "/tmp/tressoria-memory-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    desktop::WindowMemory memory(dir);
    desktop::WindowPlace place;
    EXPECT_FALSE(memory.load(place)) << "nothing remembered yet";
    // Two saves in a row with every field different, so the load below shows that the second
    // replaced the first entirely.
    ASSERT_TRUE(memory.save({30, 40, 500, 750, false}));
    ASSERT_TRUE(memory.save({31, 41, 501, 751, true}));
    ASSERT_TRUE(memory.load(place));
    EXPECT_EQ(place.x, 31);
    EXPECT_EQ(place.width, 501);
    EXPECT_TRUE(place.fullscreen);
    // No temporary file may stay beside the real one after a successful save.
    EXPECT_FALSE(std::filesystem::exists(memory.path() + ".tmp"));

    // The unnamed stream truncates the file and closes it at the end of the statement, so the
    // garbage is on disk before load reads it.
    std::ofstream(memory.path()) << "\x89PNG garbage";
    EXPECT_FALSE(memory.load(place));
    // save reports a missing folder by returning false; it does not create the folder.
    desktop::WindowMemory nowhere(dir + "/no/such/folder");
    EXPECT_FALSE(nowhere.save({30, 40, 500, 750, false}));
    std::filesystem::remove_all(dir);
}

TEST(DesktopOptions, ParsesEveryFlagAndRejectsBadLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // An empty string is found at position 0 of any text, so the rows that should succeed make
        // no demand on the error message.
        const char* errorHas;
    };
    // The frame count must be a whole positive number that fits: 12x has trailing text and
    // 99999999999 is beyond a 32-bit int. A screenshot is refused without a frame count, and an
    // empty value counts as a missing one.
    const Case cases[] = {
        {{}, true, ""},
        {{"--assets", "/a", "--writable", "/w", "--start", "HairStyleScene", "--frames", "120",
          "--screenshot", "/tmp/s.png"},
         true,
         ""},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "0"}, false, "positive"},
        {{"--frames", "-3"}, false, "positive"},
        {{"--frames", "12x"}, false, "positive"},
        {{"--frames", "99999999999"}, false, "positive"},
        {{"--screenshot", "/tmp/s.png"}, false, "needs --frames"},
        {{"--size", "10x10"}, false, "unknown option --size"},
        {{"--assets", ""}, false, "needs a value"},
    };
    for (const Case& c : cases) {
        desktop::DesktopOptions o;
        std::string error;
        EXPECT_EQ(desktop::parseOptions(c.args, "/pack", o, error), c.ok) << error;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
    desktop::DesktopOptions o;
    std::string error;
    // Uses the full command line in the second row by its index, so a row inserted before it would
    // change what is checked here.
    ASSERT_TRUE(desktop::parseOptions(cases[1].args, "/pack", o, error));
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.writable, "/w");
    EXPECT_EQ(o.start, "HairStyleScene");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "/tmp/s.png");
    // The same options object is parsed into again on purpose: assets must go from /a back to the
    // default pack and frames from 120 to 0, so nothing is carried over from an earlier call.
    ASSERT_TRUE(desktop::parseOptions({}, "/pack", o, error));
    EXPECT_EQ(o.assets, "/pack");
    EXPECT_EQ(o.frames, 0);
}

TEST(DesktopOptions, HelpListsEveryOptionAndSetsAccumulate) {
    desktop::DesktopOptions o;
    std::string error;
    // --help ends the parsing, so the unknown option after it is not an error.
    ASSERT_TRUE(desktop::parseOptions({"--frames", "3", "--help", "--bogus"}, "/pack", o, error));
    EXPECT_TRUE(o.help);
    std::string help = desktop::helpText();
    // The two spaces put in front of each flag match the indentation of the option list, so a
    // mention inside running text is less likely to satisfy the check.
    for (const char* flag : {"--assets DIR", "--writable DIR", "--start SCREEN", "--set NAME=VALUE",
                             "--frames N", "--screenshot FILE", "--help"})
        EXPECT_NE(help.find("  " + std::string(flag)), std::string::npos) << flag << "\n" << help;
    // rfind with position 0 can only match at the very start, so this asks whether the help text
    // begins with the usage text.
    EXPECT_EQ(help.rfind(desktop::usageText(), 0), 0u);

    // Repeated --set options are kept in the order given, each split into name and value at the
    // equals sign. The object still had help set from the call above, and parsing must clear it.
    ASSERT_TRUE(desktop::parseOptions({"--set", "A::b=1", "--set", "C::d=2"}, "/pack", o, error));
    EXPECT_FALSE(o.help);
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1], (hostcommon::Assignment{"C::d", "2"}));
    // Without an equals sign there is no value to assign, so the line is refused.
    EXPECT_FALSE(desktop::parseOptions({"--set", "nothing"}, "/pack", o, error));
}

TEST(DesktopOptions, WritableDirectoryFollowsXdgThenHome) {
    // The values are copied into strings because setenv may invalidate the pointer that getenv
    // returned, and the null test is needed because a string cannot be built from a null pointer.
    std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(desktop::defaultWritableDir(), "/x/data/tressoria");
    // An empty XDG_DATA_HOME counts as unset, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(desktop::defaultWritableDir(), "/home/kid/.local/share/tressoria");
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

class DesktopBridgeTest : public ::testing::Test {
protected:
    // Initialised before calls, as members are built in declaration order. That works because the
    // hooks only capture this here and touch calls later, when a test invokes them.
    desktop::DesktopBridge bridge{hooks()};
    std::vector<std::string> calls;

    desktop::DesktopBridge::Hooks hooks() {
        desktop::DesktopBridge::Hooks h;
        h.exitDialogue = [this] { calls.push_back("dialogue"); };
        h.openUrl = [this](const std::string& url) { calls.push_back("open " + url); };
        return h;
    }
};

TEST_F(DesktopBridgeTest, TheExitDialogueOpenUrlAndTheAdvertMethodsExist) {
    const std::string cls = "com.Quillmark.Tressoria.Tressoria";
    struct Case {
        const char* cls;
        const char* method;
        const char* signature;
        bool found;
    };
    // A lookup must match class, method and signature together, with the class accepted in dotted
    // or slashed form. The return type counts too: isInterstialClosed exists as ()Z but not as
    // ()V. Anything else gives null, as for the two banner methods. The rows point into cls, which
    // has to outlive them.
    const Case cases[] = {
        {cls.c_str(), "showExitDialogue", "()V", true},
        {cls.c_str(), "openURL", "(Ljava/lang/String;)V", true},
        {"com/Quillmark/Tressoria/Tressoria", "openURL", "(Ljava/lang/String;)V", true},
        {cls.c_str(), "openURL", "()V", false},
        {cls.c_str(), "showAddBanner", "()V", false},
        {cls.c_str(), "hideAddBanner", "()V", false},
        {cls.c_str(), "requestNewInterstitial", "()V", true},
        {cls.c_str(), "showAdmobInterstitial", "()V", true},
        {cls.c_str(), "isInterstialOpen", "()Z", true},
        {cls.c_str(), "isInterstialClosed", "()Z", true},
        {cls.c_str(), "isInterstialClosed", "()V", false},
        {"com.other.App", "showExitDialogue", "()V", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bridge.lookup(c.cls, c.method, c.signature) != nullptr, c.found)
            << c.cls << " " << c.method;
}

TEST_F(DesktopBridgeTest, EachMethodReachesItsOwnHook) {
    auto dialogue = bridge.lookup("com.Quillmark.Tressoria.Tressoria", "showExitDialogue", "()V");
    auto open =
        bridge.lookup("com.Quillmark.Tressoria.Tressoria", "openURL", "(Ljava/lang/String;)V");
    ASSERT_TRUE(dialogue && open);
    dialogue->callVoid();
    open->callVoidWithString("https://example.org/games?id=7");
    // Calling a method in the wrong shape does nothing: neither this line nor the next adds an
    // entry, so two remain.
    dialogue->callVoidWithString("https://ignored.example");
    open->callVoid();
    EXPECT_EQ(calls, (std::vector<std::string>{"dialogue", "open https://example.org/games?id=7"}));
}

// No advert is ever shown here, so a caller that waits for it to close must see it closed straight
// away: open reads false after the request and closed reads true after the show.
TEST_F(DesktopBridgeTest, TheAdvertIsClosedAsSoonAsItIsAskedFor) {
    const std::string cls = "com.Quillmark.Tressoria.Tressoria";
    bridge.lookup(cls, "requestNewInterstitial", "()V")->callVoid();
    EXPECT_FALSE(bridge.lookup(cls, "isInterstialOpen", "()Z")->callBoolean());
    bridge.lookup(cls, "showAdmobInterstitial", "()V")->callVoid();
    EXPECT_TRUE(bridge.lookup(cls, "isInterstialClosed", "()Z")->callBoolean());
    EXPECT_TRUE(calls.empty());  // no dialogue, no page
}
TEST(CopyNotice, WritesTheWholePathInLinesThatFit) {
    struct Case {
        std::string path;
        int minLines;
    };
    // The last path has 120 letters with no separator among them, so breaking only at folder names
    // would not fit it; the piece itself has to be split.
    const Case cases[] = {
        {"/home/ana/Pictures/Tressoria-005.png", 1},
        {"/home/a-very-long-user-name/Pictures/A folder with a long name/Tressoria-030.png", 2},
        {"/" + std::string(120, 'x') + "/Tressoria-001.png", 3},  // a piece wider than a line
    };
    constexpr int kWidth = 460;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Image words = desktop::CopyNotice::words(c.path, kWidth);
        // The width is the one asked for whatever the text, so only the height grows with the
        // number of lines.
        ASSERT_EQ(words.width, kWidth);
        int inked = 0, inkedRows = 0;
        for (int y = 0; y < words.height; ++y) {
            bool row = false;
            for (int x = 0; x < words.width; ++x)
                if (words.rgba[(size_t(y) * words.width + x) * 4 + 3] > 128) {
                    // The + 3 in the index picks the alpha byte of each four-byte pixel; above 128
                    // it is counted as ink, which leaves out faint antialiased edges.
                    ++inked;
                    row = true;
                }
            inkedRows += row;
        }
        // A rough floor of ten inked pixels per character catches text that was cut off: the first
        // path has 36 characters and so needs more than 360.
        EXPECT_GT(inked, int(c.path.size()) * 10) << "every letter leaves ink";
        EXPECT_GE(words.height, c.minLines * 30);
        // At least one row must be free of ink.
        EXPECT_LT(inkedRows, words.height) << "lines stand apart";
    }
}

}  // namespace
