// Keepsakes on disk: numbered after the newest one, only the newest 30 kept, the
// file whole or absent, and nothing left behind when the picture cannot be made.

#include "Classes/app/Keepsakes.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/scene/Sprite.h"
#include "tests/support/GameTestEnv.h"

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
    EXPECT_FALSE(fs::exists(Keepsakes::folder() + "/saving.tmp"));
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
    EXPECT_TRUE(logged("keepsake: cannot save " + Keepsakes::folder() + "/001.png"));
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

}  // namespace
