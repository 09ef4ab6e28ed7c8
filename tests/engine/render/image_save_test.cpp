// Saving a picture when the disk says no: a file-size limit stands in for a full
// disk (writes past it fail as they would with no space left), a missing folder
// for an unwritable one, and a child killed mid-save for a game closed at any
// moment. Under the final name there is always the old file or the whole new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"

using engine::Image;

namespace {

namespace fs = std::filesystem;

// Noise does not compress: the PNG is about as large as the pixels.
Image noise(int w, int h, unsigned seed) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    std::mt19937 gen(seed);
    for (unsigned char& c : img.rgba) c = static_cast<unsigned char>(gen());
    return img;
}

bool decodesWhole(const std::string& path, int w, int h) {
    std::vector<unsigned char> bytes;
    if (!engine::FileSystem::readFile(path, bytes)) return false;
    Image img;
    return Image::decode(bytes.data(), bytes.size(), img, nullptr) && img.width == w &&
           img.height == h;
}

class ImageSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/image-save-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

// The file-size limit is per process, so each case runs in a child.
TEST_F(ImageSaveTest, AFullDiskFailsTheSaveAndLeavesNoTornPicture) {
    const struct {
        const char* what;
        rlim_t room;  // bytes the "disk" takes before it is full
        bool earlier;
    } cases[] = {
        {"full from the first byte", 0, false},
        {"full after 64 KiB", 64 * 1024, false},
        {"full after 64 KiB, an earlier picture stays whole", 64 * 1024, true},
    };
    const std::string path = dir + "/screenshot.png";
    for (const auto& c : cases) {
        fs::remove(path);
        if (c.earlier) {
            ASSERT_TRUE(noise(8, 8, 1).savePng(path));
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{c.room, c.room};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::string error;
            bool saved = noise(256, 256, 2).savePng(path, &error);
            // 0: refused as it should be, with the reason.
            _exit(!saved && error.find("cannot write") == 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << ": the save reported success";
        if (c.earlier) {
            EXPECT_TRUE(decodesWhole(path, 8, 8)) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(path)) << c.what;
        }
        EXPECT_FALSE(fs::exists(path + ".saving")) << c.what << ": the temporary file stays";
    }
}

TEST_F(ImageSaveTest, AnUnwritableFolderIsReported) {
    std::string error;
    EXPECT_FALSE(noise(4, 4, 3).savePng(dir + "/missing/screenshot.png", &error));
    EXPECT_EQ(error.rfind("cannot create", 0), 0u) << error;
    EXPECT_FALSE(Image{}.savePng(dir + "/empty.png", &error));
    EXPECT_FALSE(fs::exists(dir + "/empty.png"));
}

// Killed at random moments while saving over and over: whatever moment it
// died, the name holds a whole picture (the first or a later one).
TEST_F(ImageSaveTest, KilledMidSaveLeavesTheOldOrTheWholeNewPicture) {
    const std::string path = dir + "/screenshot.png";
    ASSERT_TRUE(noise(200, 200, 4).savePng(path));
    std::mt19937 gen(5);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Image img = noise(200, 200, 6);
            for (;;) img.savePng(path);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(gen));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(decodesWhole(path, 200, 200)) << "round " << round;
    }
}

}  // namespace
