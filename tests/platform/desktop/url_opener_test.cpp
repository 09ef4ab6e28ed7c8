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

class UrlOpenerRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tressoria-url-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        // Stands in for xdg-open: writes each argument on its own line.
        recorder = dir + "/recorder";
        std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                                << dir << "/args.tmp\"\nmv \"" << dir << "/args.tmp\" \"" << dir
                                << "/args\"\n";
        ::chmod(recorder.c_str(), 0755);
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string waitForArgs() {
        const std::string path = dir + "/args";
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string dir, recorder;
    std::vector<std::string> log;
};

TEST_F(UrlOpenerRun, TheUrlIsOneArgumentThatCannotChangeTheCommand) {
    desktop::UrlOpener opener(recorder);
    const std::string url = "https://example.org/?q=$(touch${IFS}" + dir + "/owned)&x=`id`;echo'|";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(waitForArgs(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/owned"));
    EXPECT_TRUE(log.empty());
}

TEST_F(UrlOpenerRun, RefusedUrlsAndAMissingBrowserAreLoggedOnce) {
    desktop::UrlOpener opener(recorder);
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_EQ(opener.running(), 0u);
    desktop::UrlOpener missing(dir + "/no-such-program");
    EXPECT_FALSE(missing.open("https://example.org"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("file:///etc/passwd"), std::string::npos);
    EXPECT_NE(log[1].find("no-such-program"), std::string::npos);
}

TEST_F(UrlOpenerRun, FinishedBrowsersAreReaped) {
    desktop::UrlOpener opener(recorder);
    ASSERT_TRUE(opener.open("https://example.org"));
    waitForArgs();
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.reap();
    }
    EXPECT_EQ(opener.running(), 0u);
}

}  // namespace
