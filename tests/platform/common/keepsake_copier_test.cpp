// A copy of a keepsake outside the game: whole, and never over a file of the
// grown-up's that happens to bear the name.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "platform/common/KeepsakeCopier.h"

namespace {

namespace fs = std::filesystem;

// Copies a small file into a folder through hostui::copyKeepsake and compares the bytes and the
// returned path. The steps share one temporary folder and build on each other, so their order
// matters. The helpers read and write plain bytes, so text can stand in for a picture.
void write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string read(const std::string& path) {
    std::vector<unsigned char> b;
    engine::FileSystem::readFile(path, b);
    return std::string(b.begin(), b.end());
}

TEST(KeepsakeCopier, CopiesWholeAndLeavesOtherFilesOfTheNameAlone) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("tressoria-copier-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    const std::string keepsake = (dir / "game" / "005.png").string();
    write(keepsake, "her picture");
    const std::string pictures = (dir / "Pictures").string();
    std::string why;

    struct Step {
        const char* what;
        std::string before;  // what lies at Tressoria-005.png first ("" nothing)
        const char* expected;
    };
    // The first copy has to create Pictures, the second finds its own bytes there and reuses the
    // name, and the third finds other bytes and moves on to "-2".
    const Step steps[] = {
        {"a new folder", "", "Tressoria-005.png"},
        {"the same picture again", "", "Tressoria-005.png"},
        {"another picture of that name", "a parent's photo", "Tressoria-005-2.png"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (!s.before.empty()) write(pictures + "/Tressoria-005.png", s.before);
        const std::string kept = hostui::copyKeepsake(keepsake, pictures, "Tressoria-005.png", why);
        EXPECT_EQ(kept, pictures + "/" + s.expected) << why;
        EXPECT_EQ(read(kept), "her picture");
        if (!s.before.empty()) EXPECT_EQ(read(pictures + "/Tressoria-005.png"), s.before);
    }
    // A source that is not there gives an empty path, with the reason in the last argument.
    EXPECT_EQ(hostui::copyKeepsake(keepsake + ".gone", pictures, "Tressoria-006.png", why), "");
    EXPECT_NE(why.find("cannot read"), std::string::npos) << why;
    fs::remove_all(dir);
}

}  // namespace
