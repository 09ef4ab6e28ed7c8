// The hand-off from a styling screen: the picture file, its two log lines, the
// failure path and the change to the make-up screen. Pixel checks need the real
// renderer and skip without it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/DecoratingScreen.h"
#include "tests/support/ReadOnlyFolder.h"

using decorating::DecoratingScreen;
using decorating::DecoratingTest;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const kCreating = "File doest not exist at path......creating it...";
const char* const kReplacing = "File alreay exist deleting previous first";

class HairSnapshotTest : public DecoratingTest {
protected:
    void SetUp() override {
        DecoratingTest::SetUp();
        engine::Director::instance().setSceneObserver(
            [this](const std::string& name, float seconds) {
                changes_.push_back({name, seconds, logLines().size()});
            });
    }
    void TearDown() override {
        engine::Director::instance().setSceneObserver(nullptr);
        DecoratingTest::TearDown();
    }

    void tapNext() {
        Vec2 p = screen()->nextButton->position();
        tap(p.x, p.y);
    }
    std::string snapshotPath() const { return writableDir() + "/screenshot.png"; }
    bool snapshotExists() const { return std::filesystem::exists(snapshotPath()); }
    std::string runningScreen() const {
        engine::Scene* s = engine::Director::instance().runningScene();
        return s && !s->children().empty() ? s->children().front()->typeName() : "";
    }

    struct Change {
        std::string name;
        float seconds;
        size_t linesBefore;  // engine log lines written before it was asked for
    };
    std::vector<Change> changes_;
};

// Nodes hidden before the hand-off (the zoom bar and delete button until a grid
// opens; pin slots and tools on the real screens) used to flash up in the fade.
TEST_F(HairSnapshotTest, LeadsToTheMakeUpScreenAndShowsAgainOnlyWhatItHid) {
    start();
    DecoratingScreen* s = screen();
    ASSERT_FALSE(s->tray.zoomBar()->isVisible());
    s->tray.rotateClockWiseButton()->setVisible(true);
    int clicks = countEffects("btnclick.wav");
    tapNext();

    EXPECT_EQ(countEffects("btnclick.wav"), clicks + 1);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_EQ(changes_[0].name, "MakeUpScene");
    EXPECT_FLOAT_EQ(changes_[0].seconds, 0.5f);
    // The picture's line first, then the change (the screen itself is built later).
    ASSERT_EQ(countLogged(kCreating), 1);
    size_t line = 0;
    while (logLines()[line] != kCreating) ++line;
    EXPECT_LT(line, changes_[0].linesBefore);
    // The outgoing screen is still drawn while the fade darkens: back as it was, but the hair.
    EXPECT_FALSE(s->hairStart->isVisible());
    for (engine::Node* n :
         {(engine::Node*)s->background, (engine::Node*)s->body, (engine::Node*)s->railButton,
          (engine::Node*)s->nextButton, (engine::Node*)s->tray.rotateClockWiseButton()}) {
        EXPECT_TRUE(n->isVisible()) << n->name();
    }
    for (engine::Node* n : {(engine::Node*)s->tray.zoomBar(), (engine::Node*)s->tray.deleteButton(),
                            (engine::Node*)s->tray.rotateAntiClockWiseButton()}) {
        EXPECT_FALSE(n->isVisible()) << n->name() << " was hidden before the hand-off";
    }
    frames(40);
    EXPECT_EQ(runningScreen(), "MakeUpScene");
}

// When no picture can even be begun, the earlier one must still be gone, or the
// showcase shows an earlier play-through's hair.
TEST_F(HairSnapshotTest, AnEarlierPictureIsGoneEvenWhenNoTargetCanBeMade) {
    std::ofstream(snapshotPath()) << "the picture of an earlier play-through";
    start();
    engine::Director& director = engine::Director::instance();
    director.setDesignResolution(0, 0, 0);
    screen()->handOff();
    director.setDesignResolution(640, 960, 0);
    EXPECT_EQ(countLogged(kReplacing), 1);
    EXPECT_EQ(countLogged("Could not make a 0x0 picture for " + snapshotPath()), 1);
    EXPECT_FALSE(snapshotExists());
    frames(40);
    EXPECT_EQ(runningScreen(), "MakeUpScene");
}

// Which of the two lines the hand-off writes depends only on an earlier file,
// also one left by an earlier run; the earlier picture is gone before saving.
struct EarlierFileCase {
    const char* name;
    bool earlierFile;
    const char* line;
    const char* notLine;
};
void PrintTo(const EarlierFileCase& c, std::ostream* os) {
    *os << c.name;
}

class EarlierFileTest : public HairSnapshotTest,
                        public ::testing::WithParamInterface<EarlierFileCase> {};

TEST_P(EarlierFileTest, LogsOneOfTheTwoLines) {
    const EarlierFileCase& c = GetParam();
    if (c.earlierFile) std::ofstream(snapshotPath()) << "the picture of an earlier play-through";
    start();
    tapNext();
    HairSnapshot::waitForPicture();
    EXPECT_EQ(countLogged(c.line), 1);
    EXPECT_EQ(countLogged(c.notLine), 0);
    // Either a new picture replaced the old one or (no read-back here) none is left.
    std::vector<unsigned char> bytes;
    if (engine::FileSystem::readFile(snapshotPath(), bytes)) {
        engine::Image image;
        EXPECT_TRUE(engine::Image::decode(bytes.data(), bytes.size(), image, nullptr));
    }
    EXPECT_FALSE(std::filesystem::exists(writableDir() + "/screenshot.png.saving"));
}

INSTANTIATE_TEST_SUITE_P(
    Snapshot, EarlierFileTest,
    ::testing::Values(EarlierFileCase{"FirstEver", false, kCreating, kReplacing},
                      EarlierFileCase{"AfterAnEarlierRun", true, kReplacing, kCreating}),
    [](const auto& info) { return std::string(info.param.name); });

// An unwritable directory (a missing one, one under a regular file, one the game
// may not write in) is logged and the player still moves on; an earlier picture
// that cannot be deleted stays whole.
struct FailedSaveCase {
    const char* name;
    const char* below;  // under the test's writable directory
    bool makeFile;      // the first part of `below` is a regular file
    bool readOnly;      // `below` exists, and nothing may be written in it
    bool earlier;       // an earlier picture is there before the hand-off
};
void PrintTo(const FailedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveTest : public HairSnapshotTest,
                       public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, IsLoggedAndStillLeavesForMakeUp) {
    const FailedSaveCase& c = GetParam();
    if (c.makeFile) std::ofstream(writableDir() + "/plain") << "not a directory";
    const std::string dir = writableDir() + c.below;
    const std::string earlier = "the picture of an earlier play-through";
    if (c.readOnly) std::filesystem::create_directories(dir);
    if (c.earlier) std::ofstream(dir + "/screenshot.png") << earlier;
    engine::FileSystem::setWritablePath(dir);
    useRealRenderer();  // so the write itself is what fails where EGL works
    start();
    std::optional<testenv::ReadOnlyFolder> locked;
    if (c.readOnly) {
        locked.emplace(dir);
        ASSERT_TRUE(locked->holds()) << "the folder could not be made read-only";
    }
    tapNext();
    // The write goes on off the frame: it must meet the folder still locked.
    HairSnapshot::waitForPicture();
    locked.reset();

    EXPECT_EQ(countLogged(c.earlier ? kReplacing : kCreating), 1);
    int named = 0;
    for (const std::string& line : logLines())
        named += line.rfind("Could not save the hair picture " + dir + "/screenshot.png (", 0) == 0;
    EXPECT_EQ(named, 1);
    if (c.earlier) {
        std::ifstream in(dir + "/screenshot.png");
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, earlier);
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir + "/screenshot.png"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/screenshot.png.saving"));
    frames(40);
    EXPECT_EQ(runningScreen(), "MakeUpScene");
}

INSTANTIATE_TEST_SUITE_P(
    Snapshot, FailedSaveTest,
    ::testing::Values(FailedSaveCase{"MissingDirectory", "/missing/dir", false, false, false},
                      FailedSaveCase{"ParentIsAFile", "/plain/dir", true, false, false},
                      FailedSaveCase{"ReadOnlyDirectory", "/locked", false, true, false},
                      FailedSaveCase{"ReadOnlyDirectoryWithAnEarlierPicture", "/locked", false,
                                     true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk (a file-size limit stands in: writes past it fail as with no
// space left) used to leave a cut picture renamed into place, with no line.
TEST_F(HairSnapshotTest, AFullDiskLeavesNoPictureOneLineAndStillLeavesForMakeUp) {
    if (!useRealRenderer()) GTEST_SKIP() << "no GLES2 renderer on this machine (EGL did not start)";
    start();
    for (rlim_t room : {rlim_t(0), rlim_t(100)}) {
        SCOPED_TRACE(room);
        std::ofstream(snapshotPath()) << "the picture of an earlier play-through";
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit full{room, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        HairSnapshot::writePicture();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(snapshotExists()) << "neither the old picture nor a cut one";
        EXPECT_FALSE(std::filesystem::exists(snapshotPath() + ".saving"));
        int named = 0;
        for (const std::string& line : logLines())
            named +=
                line.rfind("Could not save the hair picture " + snapshotPath() + " (cannot write",
                           0) == 0;
        EXPECT_GE(named, 1);
    }
    tapNext();
    frames(40);
    EXPECT_EQ(runningScreen(), "MakeUpScene");
}

// --- the picture ----------------------------------------------------------------------------

class SnapshotPictureTest : public HairSnapshotTest {
protected:
    void SetUp() override {
        HairSnapshotTest::SetUp();
        if (!useRealRenderer())
            GTEST_SKIP() << "no GLES2 renderer on this machine (EGL did not start)";
        start();
    }

    engine::Image handOffAndRead() {
        tapNext();
        HairSnapshot::waitForPicture();
        engine::Image image;
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(engine::FileSystem::readFile(snapshotPath(), bytes)) << snapshotPath();
        std::string error;
        EXPECT_TRUE(engine::Image::decode(bytes.data(), bytes.size(), image, &error)) << error;
        return image;
    }

    // The pixel under design point (x, y): the picture is upright, one pixel a point.
    static const unsigned char* at(const engine::Image& image, int x, int y) {
        int row = image.height - 1 - y;
        return &image.rgba[(size_t(row) * image.width + x) * 4];
    }
};

TEST_F(SnapshotPictureTest, NothingPlacedGivesAFullyTransparentPicture) {
    engine::Image image = handOffAndRead();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 960);
    size_t drawn = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) drawn += image.rgba[i] != 0;
    EXPECT_EQ(drawn, 0u);
}

// Accessories moved and scaled as a player would, plus the dropped clip, appear
// where they are on screen and nothing else does: no girl, hair, rail or background.
TEST_F(SnapshotPictureTest, ShowsThePlacedAccessoriesWhereTheyAreAndNothingElse) {
    AccessoryTray& t = tray();
    t.showDiamonds(2);
    Sprite* jewel = t.placedAccessories()->itemAt<Sprite>(0);
    drag(Vec2(320, 480), Vec2(200, 800));  // near the top: an upside-down picture shows it low
    t.showcatchers(4);
    Sprite* catcher = t.placedAccessories()->itemAt<Sprite>(1);
    catcher->setScale(0.8f);
    t.showClip();
    drag(t.clip()->position(), Vec2(480, 150));
    frames(1);

    struct Shown {
        const Sprite* sprite;
        engine::Color4B colour;
    };
    const std::vector<Shown> shown = {
        {jewel, decorating::pictureColour("hairstyle/diamond/2.png")},
        {catcher, decorating::pictureColour("hairstyle/catcher/4.png")},
        {t.clip(), decorating::pictureColour("hairstyle/clip.png")}};
    engine::Image image = handOffAndRead();
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 960);

    for (const Shown& s : shown) {
        engine::Rect box = s.sprite->boundingBox();
        SCOPED_TRACE(s.sprite->name());
        const int inside[4][2] = {{int(box.minX()) + 2, int(box.minY()) + 2},
                                  {int(box.maxX()) - 3, int(box.maxY()) - 3},
                                  {int(box.minX()) + 2, int(box.maxY()) - 3},
                                  {int(box.maxX()) - 3, int(box.minY()) + 2}};
        for (const auto& p : inside) {
            const unsigned char* px = at(image, p[0], p[1]);
            EXPECT_EQ(px[3], 255) << p[0] << "," << p[1];
            EXPECT_NEAR(px[0], s.colour.r, 2) << p[0] << "," << p[1];
            EXPECT_NEAR(px[1], s.colour.g, 2) << p[0] << "," << p[1];
            EXPECT_NEAR(px[2], s.colour.b, 2) << p[0] << "," << p[1];
        }
    }
    // Everything outside the three boxes (with a pixel for edge sampling) is empty.
    size_t strays = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool covered = false;
            for (const Shown& s : shown) {
                engine::Rect b = s.sprite->boundingBox();
                covered |= x + 1 >= b.minX() - 1 && x <= b.maxX() + 1 && y + 1 >= b.minY() - 1 &&
                           y <= b.maxY() + 1;
            }
            if (!covered && at(image, x, y)[3] != 0) ++strays;
        }
    }
    EXPECT_EQ(strays, 0u);
}

// The hand-off draws the picture in the tap's frame, into the target made when
// the screen came in, reads it back in the frames after and leaves the rest to
// a worker: the file must be the very one written all in the frame, byte for
// byte, a faded jewel (where un-premultiplying rounds) included, whether the
// frames after read it or none ran before it was waited for, and also when the
// target is made in the frame (none was made ahead).
TEST_F(SnapshotPictureTest, WrittenOffTheFrameItIsTheFileWrittenInIt) {
    auto readFile = [this] {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(engine::FileSystem::readFile(snapshotPath(), bytes));
        return bytes;
    };
    std::vector<unsigned char> offTheFrame;
    struct Case {
        int framesAfter;
        bool madeAhead;
    };
    bool first = true;
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{3, true}, Case{1, false}}) {
        const int framesAfter = c.framesAfter;
        SCOPED_TRACE(std::to_string(framesAfter) + (c.madeAhead ? " made ahead" : " made then"));
        if (!first) start();
        first = false;
        AccessoryTray& t = tray();
        t.showDiamonds(3);
        t.placedAccessories()->itemAt<Sprite>(0)->setScale(0.7f);
        t.placedAccessories()->itemAt<Sprite>(0)->setOpacity(97);
        t.showcatchers(2);
        drag(Vec2(320, 480), Vec2(250, 700));
        t.placedAccessories()->itemAt<Sprite>(1)->setRotation(33);
        t.showClip();
        frames(1);

        // What the hand-off hides, hidden by hand for the picture written in the frame.
        DecoratingScreen* s = screen();
        const std::vector<engine::Node*> hidden = {s->hairStart, s->background, s->railButton,
                                                   s->body, s->nextButton};
        for (engine::Node* n : hidden) n->setVisible(false);
        ASSERT_TRUE(HairSnapshot::writePicture());
        for (engine::Node* n : hidden) n->setVisible(true);
        const std::vector<unsigned char> inTheFrame = readFile();
        // The frames after the tap (sparkles, the fade) must not reach the picture.
        if (c.madeAhead) {
            tapNext();
        } else {
            for (engine::Node* n : hidden) n->setVisible(false);
            ASSERT_TRUE(HairSnapshot::startWritingPicture());
            for (engine::Node* n : hidden) n->setVisible(true);
            frames(1);
        }
        frames(framesAfter);
        ASSERT_TRUE(HairSnapshot::waitForPicture());
        offTheFrame = readFile();
        EXPECT_TRUE(inTheFrame == offTheFrame)
            << inTheFrame.size() << " bytes in the frame, " << offTheFrame.size() << " off it";
        frames(40);
    }

    engine::Image image;
    ASSERT_TRUE(engine::Image::decode(offTheFrame.data(), offTheFrame.size(), image, nullptr));
    size_t partial = 0, clear = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        partial += image.rgba[i] > 0 && image.rgba[i] < 255;
        clear += image.rgba[i] == 0;
    }
    EXPECT_GT(clear, image.rgba.size() / 8) << "the girl and the background were left out";
    EXPECT_GT(partial, 100u) << "pixels where alpha is neither 0 nor 255";
}

// A later hand-off, and the showcase, wait for a write still going: the file is
// whole and is the later picture, never one renamed in after it.
TEST_F(SnapshotPictureTest, LaterHandOffsReplaceTheEarlierPicture) {
    engine::Image first = handOffAndRead();
    EXPECT_EQ(countLogged(kCreating), 1);
    frames(40);
    start();
    tray().showDiamonds(1);
    engine::Image second = handOffAndRead();
    EXPECT_EQ(countLogged(kReplacing), 1);
    EXPECT_EQ(at(first, 320, 480)[3], 0);
    EXPECT_EQ(at(second, 320, 480)[3], 255);

    // Two hand-offs with nothing waited for between them: the second replaces the
    // first once it has landed, and its lines come in their order.
    frames(40);
    start();
    tapNext();
    frames(40);
    start();
    tray().showDiamonds(1);
    tapNext();
    HairSnapshot::waitForPicture();
    EXPECT_EQ(countLogged(kReplacing), 3);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::FileSystem::readFile(snapshotPath(), bytes));
    engine::Image last;
    ASSERT_TRUE(engine::Image::decode(bytes.data(), bytes.size(), last, nullptr));
    EXPECT_EQ(at(last, 320, 480)[3], 255);
}

}  // namespace
