// Opening pages: only web URLs, and the URL reaches the browser as one argument
// that no shell ever reads.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "platform/desktop/UrlOpener.h"

namespace {

TEST(UrlOpener, AcceptsOnlyWebUrls) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps?id=com.Quillmark", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"-https://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::isOpenableUrl(c.url), c.ok) << c.url;
}

// SDL_OpenURL runs xdg-open from PATH; a recorder of that name stands in for it.
class UrlOpenerRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tressoria-url-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::create_directory(dir + "/bin");
        const std::string recorder = dir + "/bin/xdg-open";
        // Writes each argument on its own line, so an argument split in two would show as two
        // lines. The output goes to args.tmp and is then renamed, so whoever waits for "args" sees
        // only a finished file.
        std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                << dir << "/args.tmp\"\nmv \"" << dir << "/args.tmp\" \"" << dir
                                << "/args\"\n";
        ::chmod(recorder.c_str(), 0755);
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        // The recorder's folder comes first so that it is found ahead of an installed xdg-open;
        // the system folders stay because the script needs sh and mv.
        usePath(dir + "/bin:/usr/bin:/bin");
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    void usePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }
    // The opener's child runs on its own, so this polls for up to 500 * 10 ms = 5 seconds. If the
    // file never comes it returns an empty string and the caller's comparison fails.
    std::string waitForArgs() {
        const std::string path = dir + "/args";
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string dir, savedPath;
    std::vector<std::string> log;
};

TEST_F(UrlOpenerRun, TheUrlIsOneArgumentThatCannotChangeTheCommand) {
    desktop::UrlOpener opener;
    // Packed with characters a shell would act on. ${IFS} takes the place of a space, which the
    // URL check refuses. Any expansion would create "owned" or change the recorded text.
    const std::string url = "https://example.org/?q=$(touch${IFS}" + dir + "/owned)&x=`id`;echo'|";
    ASSERT_TRUE(opener.open(url)) << (log.empty() ? "" : log[0]);
    EXPECT_EQ(waitForArgs(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/owned"));
    EXPECT_TRUE(log.empty());
}

TEST_F(UrlOpenerRun, RefusedUrlsAndAFailedLaunchAreLoggedOnceByUrl) {
    desktop::UrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // A launcher passed to the constructor replaces the real one, so a failed launch can be
    // staged; its error text must appear in the log line.
    desktop::UrlOpener failing([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    EXPECT_FALSE(failing.open("https://example.org"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("refused file:///etc/passwd"), std::string::npos);
    EXPECT_NE(log[1].find("cannot open https://example.org (no browser)"), std::string::npos);
    // Neither URL may have reached the recorder.
    EXPECT_FALSE(std::filesystem::exists(dir + "/args"));
}

}  // namespace
