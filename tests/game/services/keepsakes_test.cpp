// Keepsakes on disk: numbered after the newest one, only the newest 30 kept, the
// file whole or absent, never over anything already in the folder, and nothing
// left behind when the picture cannot be made or written (a full disk, a folder
// the game may not write in, the game killed at any moment while saving).

#include "Classes/services/Keepsakes.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameTestEnv.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

namespace fs = std::filesystem;

class KeepsakesTest : public testenv::GameTestEnv {
protected:
    std::set<std::string> files() const {
        std::set<std::string> out;
        std::error_code ec;
        for (fs::directory_iterator it(Keepsakes::folder(), ec), end; !ec && it != end; ++it)
            out.insert(it->path().filename().string());
        return out;
    }
    void touch(const std::string& name) {
        fs::create_directories(Keepsakes::folder());
        std::FILE* f = std::fopen((Keepsakes::folder() + "/" + name).c_str(), "wb");
        std::fputs("x", f);
        std::fclose(f);
    }
    engine::Node* screen() {
        engine::Node* n = engine::Node::create();
        n->addChild(engine::Sprite::create("last scene/home.png"));
        return n;
    }
    // Noise does not compress: the file is about as large as the pixels.
    static engine::Image noise(int size, unsigned seed) {
        engine::Image img;
        img.width = img.height = size;
        img.rgba.resize(size_t(size) * size * 4);
        std::mt19937 gen(seed);
        for (unsigned char& c : img.rgba) c = static_cast<unsigned char>(gen());
        return img;
    }
    static bool decodesWhole(const std::string& path, int size) {
        std::vector<unsigned char> bytes;
        engine::Image img;
        return engine::FileSystem::readFile(path, bytes) &&
               engine::Image::decode(bytes.data(), bytes.size(), img, nullptr) &&
               img.width == size && img.height == size;
    }
    int linesStarting(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(KeepsakesTest, NumbersFollowTheNewestAndOnlyThirtyStay) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
    // 1 to 31 with a gap at 5, and files that are not keepsakes.
    for (int n = 1; n <= 31; ++n) {
        if (n == 5) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", n);
        touch(name);
    }
    touch("notes.txt");
    touch("7a.png");
    std::string path = Keepsakes::save(screen(), {});
    EXPECT_EQ(path, Keepsakes::folder() + "/032.png");
    EXPECT_TRUE(logged("keepsake saved: " + path));
    std::set<std::string> left = files();
    EXPECT_EQ(left.count("001.png"), 0u);  // 31 keepsakes: the oldest goes
    EXPECT_EQ(left.count("002.png") + left.count("032.png"), 2u);
    EXPECT_EQ(left.size(), 30u + 2u);  // the newest 30 and the two strangers
    EXPECT_FALSE(fs::exists(path + ".saving"));
    EXPECT_GT(fs::file_size(path), 100u);

    // Past 999 the numbers simply grow.
    touch("999.png");
    EXPECT_EQ(Keepsakes::save(screen(), {}), Keepsakes::folder() + "/1000.png");
}

TEST_F(KeepsakesTest, NodesLeftOutAreShownAgain) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine";
    engine::Node* s = screen();
    engine::Node* button = s->children().front();
    engine::Node* hidden = engine::Sprite::create("last scene/replay.png");
    hidden->setVisible(false);
    s->addChild(hidden);
    ASSERT_NE(Keepsakes::save(s, {button, hidden, nullptr}), "");
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(KeepsakesTest, WithoutAPictureNothingIsLeftBehind) {
    // The test renderer draws nothing and cannot read back.
    engine::Node* s = screen();
    EXPECT_EQ(Keepsakes::save(s, {s->children().front()}), "");
    EXPECT_TRUE(logged("keepsake: cannot save " + Keepsakes::folder() +
                       "/001.png (the picture could not be drawn)"));
    EXPECT_TRUE(files().empty());
    EXPECT_TRUE(s->children().front()->isVisible());

    // A file where the folder should be.
    fs::remove_all(Keepsakes::folder());
    std::FILE* f = std::fopen(Keepsakes::folder().c_str(), "wb");
    std::fclose(f);
    EXPECT_EQ(Keepsakes::save(s, {}), "");
    int lines = 0;
    for (const std::string& l : logLines()) lines += l.rfind("keepsake: cannot make", 0) == 0;
    EXPECT_EQ(lines, 1);
}

// What else may lie in the keepsake folder. Each row: what is there first,
// the name the next save must take (the one after takes the number past it).
// Two saves each: every new keepsake is listed, decodes whole, and nothing
// that was there changes, but for the oldest keepsakes past 30 and what a
// killed save left. Kinds: f file, d folder, l link to a file outside,
// x link to nothing, r read-only file, s a killed save's leftover.
TEST_F(KeepsakesTest, TheNextKeepsakeTakesAFreeNameWhateverLiesInTheFolder) {
    const struct {
        const char* what;
        std::vector<std::pair<char, std::string>> there;
        const char* first;
    } cases[] = {
        {"nothing", {}, "001.png"},
        {"not numbers",
         {{'f', "notes.txt"},
          {'f', "7a.png"},
          {'f', ".png"},
          {'f', "-1.png"},
          {'f', "1.5.png"},
          {'f', "001.PNG"},
          {'f', "\xff\xfe.png"},
          {'d', "x"}},
         "001.png"},
        {"three digits run out", {{'f', "999.png"}}, "1000.png"},
        {"nine digits run out", {{'f', "999999999.png"}}, "1000000000.png"},
        {"a number no integer holds",
         {{'f', "123456789012345678901234567890.png"}},
         "123456789012345678901234567891.png"},
        {"narrower and wider names",
         {{'f', "1.png"}, {'f', "0012.png"}, {'f', "7.png"}},
         "013.png"},
        {"a folder with the first name", {{'d', "001.png"}}, "002.png"},
        {"a folder with the next name",
         {{'f', "001.png"}, {'f', "002.png"}, {'f', "003.png"}, {'f', "004.png"}, {'d', "005.png"}},
         "006.png"},
        {"a folder with the temporary name",
         {{'f', "001.png"}, {'d', "002.png.saving"}},
         "003.png"},
        {"a link with the temporary name", {{'f', "001.png"}, {'l', "002.png.saving"}}, "003.png"},
        {"a killed save's leftover", {{'f', "001.png"}, {'s', "002.png.saving"}}, "002.png"},
        {"links", {{'l', "001.png"}, {'x', "002.png"}}, "003.png"},
        {"a read-only keepsake", {{'r', "001.png"}}, "002.png"},
        {"a folder past thirty", {}, "032.png"},  // 001 to 030 and 031.png/, below
    };
    const std::string outside = writableDir() + "/outside.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Keepsakes::folder());
        fs::create_directories(Keepsakes::folder());
        auto there = c.there;
        if (std::string(c.what) == "a folder past thirty") {
            for (int n = 1; n <= 30; ++n) {
                char name[16];
                std::snprintf(name, sizeof name, "%03d.png", n);
                there.push_back({'f', name});
            }
            there.push_back({'d', "031.png"});
        }
        for (const auto& [kind, name] : there) {
            const std::string path = Keepsakes::folder() + "/" + name;
            touch("../outside.png");
            if (kind == 'd') fs::create_directories(path + "/inside");
            if (kind == 'l') fs::create_symlink(outside, path);
            if (kind == 'x') fs::create_symlink(writableDir() + "/nowhere", path);
            if (kind == 'f' || kind == 'r' || kind == 's') touch(name);
            if (kind == 'r') fs::permissions(path, fs::perms::owner_read);
        }
        // Each entry's kind and bytes, to see that nothing of it changed.
        auto snapshot = [&] {
            std::map<std::string, std::string> out;
            for (const auto& [kind, name] : there) {
                const std::string path = Keepsakes::folder() + "/" + name;
                std::vector<unsigned char> bytes;
                engine::FileSystem::readFile(path, bytes);
                out[name] = std::to_string(int(fs::symlink_status(path).type())) + ":" +
                            std::string(bytes.begin(), bytes.end());
            }
            return out;
        };
        const auto before = snapshot();
        std::vector<unsigned char> outsideBytes;
        engine::FileSystem::readFile(outside, outsideBytes);

        const std::string first = Keepsakes::store(noise(16, 8));
        EXPECT_EQ(first, Keepsakes::folder() + "/" + c.first);
        const std::string second = Keepsakes::store(noise(16, 9));
        EXPECT_NE(second, "");
        EXPECT_NE(second, first);
        const std::vector<std::string> listed = Keepsakes::list();
        for (const std::string& path : {first, second}) {
            EXPECT_TRUE(logged("keepsake saved: " + path));
            EXPECT_TRUE(decodesWhole(path, 16)) << path;
            EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
        }
        EXPECT_EQ(listed.back(), second);  // the newest, where the album shows it
        EXPECT_FALSE(Keepsakes::nextPath().empty());
        EXPECT_EQ(std::find(listed.begin(), listed.end(), Keepsakes::nextPath()), listed.end());

        const auto after = snapshot();
        for (const auto& [kind, name] : there) {
            SCOPED_TRACE(name);
            const bool trimmed = std::string(c.what) == "a folder past thirty" &&
                                 (name == "001.png" || name == "002.png");
            if (kind == 's' || trimmed)
                EXPECT_FALSE(fs::exists(fs::symlink_status(Keepsakes::folder() + "/" + name)));
            else
                EXPECT_EQ(after.at(name), before.at(name));
        }
        std::vector<unsigned char> outsideAfter;
        engine::FileSystem::readFile(outside, outsideAfter);
        EXPECT_EQ(outsideAfter, outsideBytes);
        EXPECT_LE(listed.size(), size_t(Keepsakes::kKept));
    }
}

// The album's calls: the keepsakes oldest first, and deleting one of them only.
TEST_F(KeepsakesTest, TheAlbumListsAndDeletesKeepsakesOnly) {
    EXPECT_TRUE(Keepsakes::list().empty());
    EXPECT_EQ(Keepsakes::nextPath(), Keepsakes::folder() + "/001.png");
    const std::string a = Keepsakes::store(noise(16, 10));
    const std::string b = Keepsakes::store(noise(16, 11));
    touch("notes.txt");
    fs::create_directories(Keepsakes::folder() + "/009.png");
    EXPECT_EQ(Keepsakes::list(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Keepsakes::nextPath(), Keepsakes::folder() + "/010.png");

    EXPECT_TRUE(Keepsakes::remove(a));
    EXPECT_EQ(Keepsakes::list(), (std::vector<std::string>{b}));
    for (const std::string& other :
         {a, Keepsakes::folder() + "/notes.txt", Keepsakes::folder() + "/009.png", writableDir()}) {
        EXPECT_FALSE(Keepsakes::remove(other)) << other;
        EXPECT_TRUE(logged("keepsake: cannot remove " + other + " (not a keepsake)")) << other;
    }
    EXPECT_TRUE(fs::exists(Keepsakes::folder() + "/notes.txt"));
    EXPECT_TRUE(fs::is_directory(Keepsakes::folder() + "/009.png"));
    EXPECT_EQ(Keepsakes::store(noise(16, 12)), Keepsakes::folder() + "/010.png");
}

// The disk full from the first byte or after a few, and a folder the game may
// not write in: no new keepsake, not even a cut one, the earlier ones whole and
// kept, one line naming the file and why; once the fault is gone the numbers go on.
TEST_F(KeepsakesTest, AFailedWriteLeavesTheEarlierKeepsakesWholeAndNoNewOne) {
    const struct {
        const char* what;
        long room;           // bytes the disk takes, -1 for no limit
        const char* locked;  // "" or the folder nothing may be written in
        const char* line;    // how the one log line starts
    } cases[] = {
        {"a full disk", 0, "", "cannot save %s/003.png (cannot write"},
        {"a disk full after 100 bytes", 100, "", "cannot save %s/003.png (cannot write"},
        {"a read-only keepsake folder", -1, "keepsakes", "cannot save %s/003.png (cannot create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Keepsakes::folder());
        ASSERT_EQ(Keepsakes::store(noise(16, 1)), Keepsakes::folder() + "/001.png");
        ASSERT_EQ(Keepsakes::store(noise(16, 2)), Keepsakes::folder() + "/002.png");
        char line[512];
        std::snprintf(line, sizeof line, c.line, Keepsakes::folder().c_str());
        const std::string named = std::string("keepsake: ") + line;
        const int before = linesStarting("keepsake: cannot"), namedBefore = linesStarting(named);
        {
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            auto oldHandler = signal(SIGXFSZ, SIG_IGN);
            if (c.room >= 0) {
                rlimit full{rlim_t(c.room), old.rlim_max};
                setrlimit(RLIMIT_FSIZE, &full);
            }
            std::optional<testenv::ReadOnlyFolder> locked;
            if (*c.locked) {
                locked.emplace(Keepsakes::folder());
                ASSERT_TRUE(locked->holds()) << "the folder could not be made read-only";
            }
            EXPECT_EQ(Keepsakes::store(noise(64, 3)), "");
            setrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, oldHandler);
        }
        EXPECT_EQ(linesStarting("keepsake: cannot"), before + 1);
        EXPECT_EQ(linesStarting(named), namedBefore + 1);
        EXPECT_EQ(files(), (std::set<std::string>{"001.png", "002.png"}));
        EXPECT_TRUE(decodesWhole(Keepsakes::folder() + "/001.png", 16));
        EXPECT_TRUE(decodesWhole(Keepsakes::folder() + "/002.png", 16));
        EXPECT_EQ(Keepsakes::store(noise(64, 4)), Keepsakes::folder() + "/003.png");
    }

    // The writable folder itself read-only: no keepsake folder can be made.
    fs::remove_all(Keepsakes::folder());
    {
        testenv::ReadOnlyFolder locked(engine::FileSystem::writablePath());
        ASSERT_TRUE(locked.holds()) << "the folder could not be made read-only";
        EXPECT_EQ(Keepsakes::store(noise(16, 5)), "");
    }
    EXPECT_EQ(linesStarting("keepsake: cannot make the folder " + Keepsakes::folder()), 1);
    EXPECT_FALSE(fs::exists(Keepsakes::folder()));
}

// Killed at random moments while saving keepsake after keepsake: every numbered
// file there is a whole picture, and the next save numbers on and trims to 30.
TEST_F(KeepsakesTest, KilledMidSaveLeavesOnlyWholeKeepsakes) {
    const engine::Image picture = noise(128, 6);
    std::mt19937 gen(7);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) Keepsakes::store(picture);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(gen));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (const std::string& name : files()) {
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
                ASSERT_TRUE(decodesWhole(Keepsakes::folder() + "/" + name, 128))
                    << name << " in round " << round;
            }
        }
    }
    std::set<std::string> before = files();
    int newest = 0;
    for (const std::string& name : before)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            newest = std::max(newest, std::atoi(name.c_str()));
    std::string path = Keepsakes::store(picture);
    char expected[32];
    std::snprintf(expected, sizeof expected, "/%03d.png", newest + 1);
    EXPECT_EQ(path, Keepsakes::folder() + expected);
    int kept = 0;
    for (const std::string& name : files()) {
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
            ++kept;
            EXPECT_TRUE(decodesWhole(Keepsakes::folder() + "/" + name, 128)) << name;
        }
    }
    EXPECT_LE(kept, Keepsakes::kKept);
}

}  // namespace
