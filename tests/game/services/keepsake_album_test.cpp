// The album's reading of the keepsake folder: newest first whatever else lies
// there, thumbnails that are whole and current or made again, shrinking that
// lends clear pixels no colour, and a keepsake let go that comes back whole.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/services/KeepsakeAlbum.h"
#include "Classes/services/Keepsakes.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "tests/support/GameTestEnv.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;

// Four bytes a pixel, row after row, so pixel i starts at byte i * 4; the tests index the pixels
// that way.
Image flat(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, a});
    return img;
}

class KeepsakeAlbumTest : public testenv::GameTestEnv {
protected:
    std::string path(const std::string& name) const { return Keepsakes::folder() + "/" + name; }
    // Puts down raw bytes under any name and replaces what was there, which is how the tests break
    // a picture. The folder is made first, as fopen does not make it.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(Keepsakes::folder());
        std::FILE* f = std::fopen(path(name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A real PNG, for tests that decode. The ASSERT ends this helper only, not the test that
    // called it.
    void picture(const std::string& name, const Image& img) {
        fs::create_directories(Keepsakes::folder());
        ASSERT_TRUE(img.savePng(path(name)));
    }
    // Bare names, sorted by the set. The iterator throws when the folder is missing, so the folder
    // must outlive its last file for an empty result.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& f : fs::directory_iterator(Keepsakes::folder()))
            out.insert(f.path().filename().string());
        return out;
    }
};

TEST_F(KeepsakeAlbumTest, ListsKeepsakesNewestFirstAndNamesWhatElseLiesThere) {
    // One byte is no PNG, yet all four must be listed: the list goes by name and does not decode.
    for (const char* n : {"002.png", "010.png", "001.png", "1000.png"}) write(n, "x");
    write("010.thumb.png", "x");
    write("004.thumb.png", "x");  // its keepsake went: removed
    write("notes.txt", "x");
    write("010.png.saving", "x");  // a write in progress: not ours to name
    write("abc.png", "x");
    std::vector<std::string> foreign;
    std::vector<KeepsakeAlbum::Keepsake> found = KeepsakeAlbum::list(&foreign);
    std::vector<long> numbers;
    for (const auto& k : found) numbers.push_back(k.number);
    EXPECT_EQ(numbers, (std::vector<long>{1000, 10, 2, 1}));
    EXPECT_EQ(found[1].thumbnail, path("010.thumb.png"));
    EXPECT_EQ(foreign, (std::vector<std::string>{path("abc.png"), path("notes.txt")}));
    // Listing also tidies: the call above deleted the thumbnail that had no keepsake.
    EXPECT_FALSE(files().count("004.thumb.png"));
    EXPECT_TRUE(files().count("010.png.saving"));
}

TEST_F(KeepsakeAlbumTest, ShrinkingAveragesBlocksWithoutTheColourOfClearPixels) {
    Image img = flat(4, 2, 0, 0, 0, 0);
    // Left block: two opaque red pixels and two clear green ones.
    for (int i : {0, 4}) {
        // The rows are 4 pixels wide, so the left block is pixels 0, 1, 4 and 5. Pixel 4 has its
        // red at byte 16 and its alpha at byte 19.
        img.rgba[i * 4 + 0] = 255;
        img.rgba[i * 4 + 3] = 255;
    }
    for (int i : {1, 5}) img.rgba[i * 4 + 1] = 255;
    Image small = KeepsakeAlbum::shrink(img, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    // Alpha is the plain mean, (255 + 255 + 0 + 0) / 4 = 127.5, cut to 127. Colour is weighted by
    // alpha, so red stays 255 and the clear green counts for nothing; an unweighted mean would
    // give 127 of each.
    EXPECT_EQ(std::vector<unsigned char>(small.rgba.begin(), small.rgba.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 127}));
    // Alpha of the second pixel. Its block is wholly clear, so the weights add up to 0 and there
    // is nothing to divide by.
    EXPECT_EQ(small.rgba[7], 0);
}

TEST_F(KeepsakeAlbumTest, AThumbnailIsUsedOnlyWhenWholeAndNoOlderThanItsKeepsake) {
    picture("001.png", flat(40, 60, 200, 10, 10, 255));
    KeepsakeAlbum::Keepsake k = KeepsakeAlbum::list().front();
    struct Case {
        const char* what;
        bool brokenThumbnail;
        bool olderThumbnail;
        bool madeAgain;
    };
    // The rows build on each other: the first call makes the thumbnail that the second finds
    // whole, and the later rows spoil it.
    const Case cases[] = {
        {"none yet", false, false, false},
        {"whole and current", false, false, false},
        {"broken", true, false, true},
        {"older than the keepsake", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.brokenThumbnail) write("001.thumb.png", "junk");
        if (c.olderThumbnail) {
            // Blue, but of the right size, so only its age can rule it out. Its red is 0 where the
            // keepsake has 200, which shows which of the two was used.
            picture("001.thumb.png", flat(10, 15, 0, 0, 255, 255));
            // Sets the time back a full hour, so the result does not hang on how finely the disk
            // keeps time.
            fs::last_write_time(path("001.thumb.png"),
                                fs::last_write_time(path("001.png")) - std::chrono::hours(1));
        }
        KeepsakeAlbum::Thumbnail t = KeepsakeAlbum::thumbnailOf(k);
        // A quarter of the keepsake each way: 40 x 60 becomes 10 x 15.
        ASSERT_EQ(t.image.width, 10);
        ASSERT_EQ(t.image.height, 15);
        EXPECT_EQ(t.image.rgba[0], 200) << "made from the keepsake";
        // Only a thumbnail that was there and was turned down is reported; making the first one is
        // silent.
        EXPECT_EQ(t.problem.find("made again") != std::string::npos, c.madeAgain) << t.problem;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(engine::FileSystem::readFile(k.thumbnail, bytes));
        Image onDisk;
        EXPECT_TRUE(Image::decode(bytes.data(), bytes.size(), onDisk, nullptr));
    }
    // With both files broken there is nothing to make a thumbnail from: the image comes back empty
    // and the problem names the keepsake.
    write("001.png", "truncated");
    write("001.thumb.png", "junk");
    KeepsakeAlbum::Thumbnail broken = KeepsakeAlbum::thumbnailOf(k);
    EXPECT_TRUE(broken.image.empty());
    EXPECT_NE(broken.problem.find("keepsake cannot be shown: " + path("001.png")),
              std::string::npos);
}

TEST_F(KeepsakeAlbumTest, AKeepsakeLetGoLeavesTheDiskAndComesBackWhole) {
    picture("003.png", flat(40, 60, 1, 2, 3, 255));
    KeepsakeAlbum::Keepsake k = KeepsakeAlbum::list().front();
    // Called for its file: the thumbnail must be on disk so that letting go has two files to take
    // and bring back.
    KeepsakeAlbum::thumbnailOf(k);
    std::vector<unsigned char> before;
    ASSERT_TRUE(engine::FileSystem::readFile(k.picture, before));

    KeepsakeAlbum::Removed removed;
    std::string why;
    ASSERT_TRUE(KeepsakeAlbum::remove(k, removed, &why)) << why;
    EXPECT_TRUE(files().empty());
    // Passes the same record that restore uses next, so a failed removal must leave what it holds
    // untouched.
    EXPECT_FALSE(KeepsakeAlbum::remove(k, removed, &why)) << "gone already";

    ASSERT_TRUE(KeepsakeAlbum::restore(removed, &why)) << why;
    EXPECT_EQ(files(), (std::set<std::string>{"003.png", "003.thumb.png"}));
    std::vector<unsigned char> after;
    ASSERT_TRUE(engine::FileSystem::readFile(k.picture, after));
    EXPECT_EQ(after, before);
    // Holds only if the restored thumbnail is not older than its keepsake; otherwise it would be
    // made again and a problem reported.
    EXPECT_TRUE(KeepsakeAlbum::thumbnailOf(k).problem.empty()) << "the thumbnail still counts";
}

}  // namespace
