/*
 * Draws a pack of flat-colour pictures into a temporary directory and builds a small screen from
 * them with an accessory tray on it. SetUp points the asset root at the pack, which packDir()
 * draws on its first call, and resets the feedback log, the jewel flags and the slot count. After
 * start() has built and run the screen, its touch handlers pass each point to the tray, whose
 * callbacks append to feedbackEvents(). The slot count is read while the screen is built, so a
 * test that changes it must do so between SetUp and start().
 */
#include "tests/game/support/DecoratingScreen.h"

#include <stdlib.h>

#include <filesystem>
#include <map>

#include "engine/base/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

using engine::Vec2;

namespace decorating {

std::vector<std::string>& feedbackEvents() {
    static std::vector<std::string> events;
    return events;
}

unsigned char jewelFlagBuffer[8];
size_t jewelFlagSlots = 6;

namespace {
struct Picture {
    std::string path;
    int w, h;
    engine::Color4B colour;
};

// The game pack's sizes; colours far apart so a pixel names its picture.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = [] {
        std::vector<Picture> v = {
            {"hairstyle/bg.png", 640, 960, {200, 200, 200, 255}},
            {"hairstyle/body.png", 300, 500, {230, 180, 150, 255}},
            {"hairstyle/hairstyle1/1.png", 360, 500, {120, 60, 20, 255}},
            {"hairstyle/button/1.png", 100, 100, {0, 0, 255, 255}},
            {"next.png", 110, 110, {0, 200, 100, 255}},
            {"hairstyle/zoom/bgBar.png", 33, 254, {90, 90, 90, 255}},
            {"hairstyle/zoom/up.png", 13, 248, {255, 255, 0, 255}},
            {"hairstyle/zoom/up1.png", 60, 60, {0, 255, 255, 255}},
            {"hairstyle/zoom/down1.png", 60, 60, {255, 0, 255, 255}},
            {"hairstyle/zoom/wheel.png", 36, 24, {10, 10, 10, 255}},
            {"hairstyle/zoom/r1.png", 76, 76, {255, 128, 0, 255}},
            {"hairstyle/zoom/r2.png", 76, 76, {128, 255, 0, 255}},
            {"hairstyle/zoom/delet.png", 76, 76, {255, 0, 0, 255}},
            {"hairstyle/clip.png", 130, 90, {250, 100, 180, 255}},
            {"hairstyle/catcher/grid/grid.png", 600, 390, {180, 160, 220, 255}},
            {"makeup scene/bg.png", 640, 960, {50, 50, 50, 255}},
        };
        static std::vector<std::string> names;  // keeps the built paths alive
        names.reserve(20);
        for (int n = 1; n <= 5; ++n) {
            // Steps of 40 keep the five red values apart and inside a byte (40, 80, 120, 160,
            // 200). The green and blue values tell the four families apart: for n = 3 the diamond
            // is (120, 0, 200) and its grid picture (120, 0, 100).
            unsigned char k = static_cast<unsigned char>(40 * n);
            names.push_back("hairstyle/diamond/" + std::to_string(n) + ".png");
            v.push_back({names.back().c_str(), 120, 120, {k, 0, 200, 255}});
            names.push_back("hairstyle/diamond/grid/" + std::to_string(n) + ".png");
            v.push_back({names.back().c_str(), 110, 110, {k, 0, 100, 255}});
            names.push_back("hairstyle/catcher/" + std::to_string(n) + ".png");
            v.push_back({names.back().c_str(), 130, 120, {k, 200, 0, 255}});
            names.push_back("hairstyle/catcher/grid/" + std::to_string(n) + ".png");
            v.push_back({names.back().c_str(), 120, 110, {k, 100, 0, 255}});
        }
        return v;
    }();
    return list;
}

// Removed when the test process ends (ctest runs each test in its own process).
struct PackDir {
    std::string path;
    ~PackDir() {
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, because an exception
        // leaving a destructor would end the process.
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& packDir() {
    // A function-local static runs the lambda once, so later tests in the same process reuse the
    // directory and pay nothing for the drawing.
    static const PackDir dir{[] {
        char pattern[] = "/tmp/tressoria-decorating-pack-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array and
        // not a pointer to a literal.
        std::string d = ::mkdtemp(pattern);
        for (const Picture& p : pictures()) {
            std::filesystem::path file = std::filesystem::path(d) / p.path;
            std::filesystem::create_directories(file.parent_path());
            engine::Image image;
            image.width = p.w;
            image.height = p.h;
            // Appends one RGBA quad per pixel, so the buffer ends at w * h * 4 bytes: 40,000 for a
            // 100 × 100 button.
            for (int i = 0; i < p.w * p.h; ++i) {
                image.rgba.insert(image.rgba.end(),
                                  {p.colour.r, p.colour.g, p.colour.b, p.colour.a});
            }
            image.savePng(file.string());
        }
        return d;
    }()};
    return dir.path;
}
}  // namespace

// Matches the whole path exactly; a path outside the pack gives a default-constructed colour, not
// a failure.
engine::Color4B pictureColour(const std::string& path) {
    for (const Picture& p : pictures()) {
        if (path == p.path) return p.colour;
    }
    return {};
}

bool DecoratingScreen::buildScreen() {
    Vec2 centre(winSize.width / 2, winSize.height / 2);
    background = engine::Sprite::create("hairstyle/bg.png");
    background->setPosition(centre);
    addChild(background, 0);
    body = engine::Sprite::create("hairstyle/body.png");
    body->setPosition(318, 308.45068f);
    addChild(body, 1);
    hairStart = engine::Sprite::create("hairstyle/hairstyle1/1.png");
    hairStart->setPosition(326, 401.40845f);
    addChild(hairStart, 2);
    railButton = engine::Sprite::create("hairstyle/button/1.png");
    railButton->setPosition(66, 766.90137f);
    addChild(railButton, 2);

    AccessoryTray::Feedback feedback;
    // The callbacks capture nothing and write to the process-wide log, so they hold no pointer to
    // this screen.
    feedback.showParticle = [] { feedbackEvents().push_back("particle"); };
    feedback.playSound = [] { feedbackEvents().push_back("voice"); };
    // With 6 slots the tray gets the address of element 1, and its indexes 0 to 5 land on elements
    // 1 to 6. A write one step outside that range changes element 0 or 7, where a test can see it.
    // More than 6 slots would take in the upper guard.
    tray.attach(this, winSize, feedback, jewelFlagSlots ? jewelFlagBuffer + 1 : nullptr,
                jewelFlagSlots);
    tray.createControls();
    tray.createGrids();
    tray.createClip();

    nextButton = engine::Sprite::create("next.png");
    nextButton->setPosition(70, 149.15489f);
    addChild(nextButton, 10);
    snapshot.makeTargetAhead(this);  // as the styling screens do
    return true;
}

void DecoratingScreen::handOff() {
    snapshot.handOff({hairStart, background, tray.zoomBar(), tray.deleteButton(),
                      tray.rotateAntiClockWiseButton(), tray.rotateClockWiseButton(), railButton,
                      body, nextButton},
                     hairStart);
}

// The same point is offered to every handler in turn, with no early return, so each one must
// decide for itself whether the touch is its own. The next button comes first: a touch on it runs
// the hand-off before the tray sees the point.
void DecoratingScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    Vec2 p = touchLocation(touches);
    if (nextButton->isVisible() && nextButton->boundingBox().containsPoint(p)) handOff();
    tray.touchBeganClip(p);
    tray.touchBeganZoom(p);
    tray.touchBeganRotate(p);
    tray.touchBeganDelete(p);
    tray.touchBeganGrids(p);
    tray.touchBeganSelection(p);
}

void DecoratingScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    tray.touchMoved(touchLocation(touches));
}

// The end position is ignored. Both ended calls come before clearHolds(), so they run before the
// holds are dropped.
void DecoratingScreen::onTouchesEnded(const std::vector<engine::Touch*>&) {
    tray.touchEndedClip();
    tray.touchEndedAccessory();
    tray.clearHolds();
}

// --- fixture ---------------------------------------------------------------------------

void DecoratingTest::SetUp() {
    testenv::GameTestEnv::SetUp();
    engine::FileSystem::setAssetRoot(packDir());
    // The log and flags outlive a test, so they are emptied here; otherwise counts and flags from
    // an earlier test in the process would carry over.
    feedbackEvents().clear();
    for (unsigned char& f : jewelFlagBuffer) f = 0;
    jewelFlagSlots = 6;
}

void DecoratingTest::TearDown() {
    screen_ = nullptr;
    testenv::GameTestEnv::TearDown();
}

DecoratingScreen* DecoratingTest::start() {
    engine::Scene* scene = DecoratingScreen::scene();
    // The cast is unchecked and relies on the screen being the first child of the scene that
    // scene() builds.
    screen_ = static_cast<DecoratingScreen*>(scene->children().front());
    // Also a second visit: the running screen (if any) is replaced at once.
    engine::Director::instance().replaceScene(scene, 0);
    frames(1);
    return screen_;
}

// Going through world space takes the node's own position, scale and turn into account, and those
// of its parents. For the 130 × 90 clip the local point is (65, 45).
Vec2 DecoratingTest::centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void DecoratingTest::openJewels() {
    tray().openJewels();
    frames(70);
}

void DecoratingTest::openCatchers() {
    tray().openCatchers();
    frames(70);
}

// Each exact match adds 1. The count runs from the last time the log was cleared, so it spans a
// second start() in the same test.
int DecoratingTest::countFeedback(const std::string& what) const {
    int n = 0;
    for (const std::string& e : feedbackEvents()) n += (e == what);
    return n;
}

}  // namespace decorating
