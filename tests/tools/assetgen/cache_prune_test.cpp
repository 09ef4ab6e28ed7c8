/*
 * Checks ag::pruneCache and ag::markUsed against real files in a temporary folder. The fixture
 * gives each test a fresh folder and writes small files whose modification times are set back by a
 * chosen age. The tests then prune and compare the returned count, and the files left on disk,
 * with what they expect.
 */
#include "cache_prune.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class CachePrune : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("cache_prune_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path put(const std::string& name, std::chrono::hours age) {
        fs::path p = dir_ / name;
        std::ofstream(p) << "x";
        fs::last_write_time(p, now_ - age);
        return p;
    }
    fs::path dir_;
    fs::file_time_type now_ = fs::file_time_type::clock::now();
};

TEST_F(CachePrune, RemovesOnlyOurEntriesUnusedForLongerThanKept) {
    // The two ages lie one day either side of the 30-day limit.
    const std::chrono::hours keep{24 * 30}, old{24 * 31}, recent{24 * 29};
    struct Case {
        const char* name;
        std::chrono::hours age;
        bool stays;
    } cases[] = {
        {"0123456789abcdef01234567-q.png", old, false},
        {"0123456789abcdef01234568-t.png", old, false},
        {"0123456789abcdef01234569-q.png.part1234", old, false},
        {"0123456789abcdef0123456a-q.png", recent, true},
        {"notes.txt", old, true},  // not the cache's: never judged
        {"picture.png", old, true},
    };
    for (const Case& c : cases) put(c.name, c.age);
    EXPECT_EQ(ag::pruneCache(dir_.string(), keep, now_), 3);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), c.stays) << c.name;
}

TEST_F(CachePrune, AnEntryUsedAgainIsKept) {
    const fs::path entry = put("0123456789abcdef01234567-q.png", std::chrono::hours{24 * 60});
    // The file starts 60 days old, twice the limit, so the zero below depends on this call.
    ag::markUsed(entry);
    EXPECT_EQ(ag::pruneCache(dir_.string(), std::chrono::hours{24 * 30}), 0);
    EXPECT_TRUE(fs::exists(entry));
}

TEST_F(CachePrune, AMissingFolderRemovesNothing) {
    EXPECT_EQ(ag::pruneCache((dir_ / "none").string(), std::chrono::hours{1}, now_), 0);
}

}  // namespace
