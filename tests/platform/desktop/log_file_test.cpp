// The desktop game's log file: lines kept in order, the file moved aside at
// its bound with the one before kept, and a folder that cannot be written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/LogFile.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tressoria-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/tressoria.log";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir, path;
};

TEST_F(LogFileTest, LinesAreAppendedAcrossRuns) {
    {
        desktop::LogFile log(path);
        ASSERT_TRUE(log.isOpen());
        log.write("first");
        // Flushed at once: a crash keeps what came before it.
        EXPECT_EQ(readFile(path), "first\n");
    }
    desktop::LogFile again(path);
    again.write("second");
    EXPECT_EQ(readFile(path), "first\nsecond\n");
    EXPECT_FALSE(fs::exists(path + ".1"));
}

TEST_F(LogFileTest, RotatesAtOneMegabyteKeepingTheLastTwo) {
    const long bound = desktop::LogFile::kMostBytes;
    ASSERT_EQ(bound, 1L << 20);
    // Lines of 100 bytes with their newline, and one that fills the file exactly.
    const std::string line(99, 'x');
    const std::string filler(size_t(bound % 100 - 1), 'y');
    auto fill = [&](desktop::LogFile& log) {
        for (long i = 0; i < bound / 100; ++i) log.write(line);
        log.write(filler);
    };
    {
        desktop::LogFile log(path);
        fill(log);
        EXPECT_EQ(long(fs::file_size(path)), bound) << "up to the bound, one file";
        EXPECT_FALSE(fs::exists(path + ".1"));
        log.write("the line past the bound");
        EXPECT_TRUE(readFile(path) == "the line past the bound\n");
        EXPECT_EQ(long(fs::file_size(path + ".1")), bound);
        fill(log);
        log.write("third file");  // the second fill moved the file aside once more
    }
    const std::string current = readFile(path);
    EXPECT_EQ(current.substr(current.size() - 11), "third file\n");
    EXPECT_LE(long(current.size()), bound);
    const std::string previous = readFile(path + ".1");
    EXPECT_EQ(previous.rfind("the line past the bound\n", 0), 0u) << "the oldest file is gone";
    EXPECT_LE(long(previous.size()), bound);
    EXPECT_FALSE(fs::exists(path + ".2"));

    // A restart with a full file rotates before its first line, too.
    desktop::LogFile small(path, 16);
    small.write("0123456789abcdef0123");
    EXPECT_EQ(readFile(path), "0123456789abcde\n") << "a line longer than the bound is cut";
    EXPECT_TRUE(readFile(path + ".1") == current);
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenLosesOnlyTheLines) {
    desktop::LogFile log(dir + "/no/such/folder/tressoria.log");
    EXPECT_FALSE(log.isOpen());
    log.write("nowhere");  // and nothing breaks
}

}  // namespace
