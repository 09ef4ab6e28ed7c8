// The host's panels over a running game: what a press does, which touches the
// game still gets, and that the game goes on behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/common/ExitDialogue.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/ParentalGate.h"

using engine::TouchPhase;
using engine::Vec2;
using hostui::ExitDialogue;
using hostui::HostOverlay;
using hostui::ParentalGate;

namespace {

// Every timing below counts in these steps: 60 frames make one second, 180 make three.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the game and counts the touches that get past the overlay. It adds the size of
// each batch, so two fingers arriving in one call count as two.
class GameLayer : public engine::Layer {
public:
    GameLayer() {
        init();
        // The layer has to be listening for touches, or a count of zero would prove nothing about
        // the overlay.
        setTouchEnabled(true);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { began += int(t.size()); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { ended += int(t.size()); }
    int began = 0, ended = 0;
};

// A 320 x 480 view of the design space, with or without the picture pack: the
// panels must work the same when their pictures are missing.
class HostOverlayTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::FileSystem::setAssetRoot(GetParam() ? TRESSORIA_ASSET_DIR : "/nonexistent");
        engine::Director& d = engine::Director::instance();
        d.reset();
        // The view is half the design in both directions, so a design x of 320 lies at view x 160.
        // Tests speak in design points and touch() converts them.
        d.setView(320, 480);
        d.setDesignResolution(640, 960, 0);
        d.setRenderer(&renderer);
        engine::Scene* scene = engine::Scene::create();
        game = new GameLayer();
        game->autorelease();
        scene->addChild(game);
        d.runWithScene(scene);
        // clicks() casts the current backend to RecordingAudio, so it relies on that being the one
        // in place after this call.
        engine::Audio::setBackend(nullptr);
        overlay = std::make_unique<HostOverlay>();
    }
    void TearDown() override {
        // The overlay goes while the director is still set up. The renderer is a member of this
        // fixture, so the director has to let go of it before the fixture is destroyed.
        overlay.reset();
        engine::Director::instance().setRenderer(nullptr);
        engine::Director::instance().reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kFrame);
    }
    // A touch at a design point, first to the overlay and, when it declines, to
    // the game, as a host routes it.
    void touch(TouchPhase phase, int id, Vec2 design) {
        Vec2 view = engine::Director::instance().convertToView(design);
        if (!overlay->touch(phase, id, view))
            engine::TouchDispatcher::instance().dispatch(phase, {{id, view}});
    }
    // A frame runs after the press and another after the release, so work that is left to the main
    // loop is done before the caller checks.
    void tap(Vec2 design, int id = 0) {
        touch(TouchPhase::Began, id, design);
        frames(1);
        touch(TouchPhase::Ended, id, design);
        frames(1);
    }
    int clicks() const {
        auto& rec = static_cast<engine::RecordingAudio&>(engine::Audio::backend());
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const std::string& c : rec.calls) n += c == "effect btnclick.wav";
        return n;
    }

    engine::NullRenderer renderer;
    GameLayer* game = nullptr;
    std::unique_ptr<HostOverlay> overlay;
};

// A button acts only when the press both begins on it and ends on it without leaving. In the slid
// off case the finger returns to the leave button before lifting, and that still does not count.
TEST_P(HostOverlayTest, ExitDialogueButtonsStayLeaveOrDoNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, Vec2>> steps;
        int leaves;
        bool stillOpen;
    };
    const Vec2 leave = ExitDialogue::leaveAt(), stay = ExitDialogue::stayAt();
    const Case cases[] = {
        {"stay", {{TouchPhase::Began, stay}, {TouchPhase::Ended, stay}}, 0, false},
        {"leave", {{TouchPhase::Began, leave}, {TouchPhase::Ended, leave}}, 1, false},
        {"slid off leave",
         {{TouchPhase::Began, leave}, {TouchPhase::Moved, {320, 800}}, {TouchPhase::Ended, leave}},
         0,
         true},
        {"pressed elsewhere, released on leave",
         {{TouchPhase::Began, {320, 800}}, {TouchPhase::Ended, leave}},
         0,
         true},
        {"cancelled on leave",
         {{TouchPhase::Began, leave}, {TouchPhase::Cancelled, leave}},
         0,
         true},
    };
    for (const Case& c : cases) {
        int leaves = 0;
        overlay->showExitDialogue([&] { ++leaves; });
        for (const auto& [phase, at] : c.steps) {
            touch(phase, 3, at);
            frames(1);
        }
        EXPECT_EQ(leaves, c.leaves) << c.name;
        EXPECT_EQ(overlay->isOpen(), c.stillOpen) << c.name;
        // Three of the cases leave the dialogue open, and the next case must begin with a new one
        // and its own callback.
        overlay->close();
    }
    EXPECT_EQ(game->began, 0) << "no touch on the dialogue reached the game";
    // Just the stay and leave cases complete a press, one click each; the three abandoned presses
    // are silent.
    EXPECT_EQ(clicks(), 2);
}

TEST_P(HostOverlayTest, BackKeyClosesAPanelAndOtherwiseIsTheGames) {
    EXPECT_FALSE(overlay->backKey());
    int leaves = 0;
    overlay->showExitDialogue([&] { ++leaves; });
    // The different weight would show which callback had run: 1 for the first, 10 for the second.
    // The final zero shows that the back key ran neither.
    overlay->showExitDialogue([&] { leaves += 10; });  // asked again: the same dialogue
    EXPECT_STREQ(overlay->openPanel(), "ExitDialogue");
    EXPECT_TRUE(overlay->backKey());
    EXPECT_FALSE(overlay->isOpen());
    overlay->showParentalGate([] {});
    EXPECT_TRUE(overlay->backKey());
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_EQ(leaves, 0);
}

TEST_P(HostOverlayTest, TouchesBelongToWhereTheyBegan) {
    // A finger down in the game when the dialogue opens ends in the game; one
    // that begins on the dialogue stays the dialogue's after it closes.
    touch(TouchPhase::Began, 1, {100, 100});
    overlay->showExitDialogue([] {});
    touch(TouchPhase::Began, 2, ExitDialogue::stayAt());
    // Lifting finger 2 on the stay button closes the dialogue while finger 1 is still down in the
    // game.
    touch(TouchPhase::Ended, 2, ExitDialogue::stayAt());
    EXPECT_FALSE(overlay->isOpen());
    touch(TouchPhase::Ended, 1, {100, 100});
    // Finger 1 accounts for both counts; finger 2 reached the game neither on its way down nor on
    // its way up.
    EXPECT_EQ(game->began, 1);
    EXPECT_EQ(game->ended, 1);

    overlay->showExitDialogue([] {});
    touch(TouchPhase::Began, 4, {320, 900});
    // Closing from code while finger 4 is down leaves a release with no panel to go to. It must be
    // swallowed, so the tap by finger 5 alone takes both counts from 1 to 2.
    overlay->close();
    touch(TouchPhase::Ended, 4, {320, 900});
    tap({200, 200}, 5);
    EXPECT_EQ(game->began, 2);
    EXPECT_EQ(game->ended, 2);
}

TEST_P(HostOverlayTest, TheGameKeepsRunningAndTheDialogueIsDrawnOverIt) {
    int ticks = 0;
    game->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(1);
    // The baseline is taken with no panel open, and the count must return to exactly this once the
    // dialogue has closed.
    const int gameQuads = renderer.lastFrameStats().quads;
    overlay->showExitDialogue([] {});
    frames(30);
    // One frame before the dialogue and 30 behind it: an interval of 0 ticks on every frame, and
    // the dialogue does not stop it.
    EXPECT_EQ(ticks, 31);
    // Without the pack the dialogue's pictures are missing, so a rise in quads is demanded only
    // when they are there.
    if (GetParam()) {
        EXPECT_GT(renderer.lastFrameStats().quads, gameQuads);
    }
    overlay->close();
    frames(1);
    EXPECT_EQ(renderer.lastFrameStats().quads, gameQuads);
}

// Each case holds for one second first, then for the rest of its time: 180 - 60 leaves 120 frames,
// and 178 - 60 leaves 118, which ends just under three seconds.
TEST_P(HostOverlayTest, GateOpensOnlyAfterAFullThreeSecondHold) {
    const Vec2 lock = ParentalGate::holdAt();
    struct Case {
        const char* name;
        int heldFrames;
        bool slideOff;
        bool passes;
    };
    const Case cases[] = {
        {"three seconds", 180, false, true},
        {"let go just before", 178, false, false},
        {"slid off the lock", 180, true, false},
    };
    for (const Case& c : cases) {
        int passes = 0;
        overlay->showParentalGate([&] { ++passes; });
        // The newest panel is the last child of the overlay's root. The pointer is good only while
        // that panel is open, which is why litDots() is not read after a case that passes.
        auto* gate = static_cast<ParentalGate*>(overlay->root()->children().back());
        touch(TouchPhase::Began, 1, lock);
        frames(60);
        EXPECT_EQ(gate->litDots(), 4) << c.name << ": one dot a quarter second";
        if (c.slideOff) {
            touch(TouchPhase::Moved, 1, {lock.x, lock.y + 200});
            // Sliding off clears the dots at once, with no frame run in between, and the 120
            // frames that follow with the finger away do not bring the gate any closer to opening.
            EXPECT_EQ(gate->litDots(), 0) << c.name;
        }
        frames(c.heldFrames - 60);
        EXPECT_EQ(passes, c.passes ? 1 : 0) << c.name;
        EXPECT_EQ(overlay->isOpen(), !c.passes) << c.name;
        touch(TouchPhase::Ended, 1, lock);
        frames(5);
        EXPECT_EQ(passes, c.passes ? 1 : 0) << c.name << ": letting go after adds nothing";
        if (!c.passes) {
            EXPECT_EQ(gate->litDots(), 0) << c.name << ": starts over";
        }
        overlay->close();
    }
}

TEST_P(HostOverlayTest, GateCloseButtonGivesUpAndAHoldStartsOver) {
    int passes = 0;
    overlay->showParentalGate([&] { ++passes; });
    tap(ParentalGate::closeAt());
    EXPECT_FALSE(overlay->isOpen());

    // Two short holds never add up to one long one.
    overlay->showParentalGate([&] { ++passes; });
    // Each hold lasts 120 frames, two seconds. Together they make four, more than the three
    // required, so a timer that survived the release would open the gate.
    for (int i = 0; i < 2; ++i) {
        touch(TouchPhase::Began, 1, ParentalGate::holdAt());
        frames(120);
        touch(TouchPhase::Ended, 1, ParentalGate::holdAt());
    }
    EXPECT_TRUE(overlay->isOpen());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(game->began, 0);
}

// Runs every test above twice, once with the picture pack and once with an asset root that does
// not exist.
INSTANTIATE_TEST_SUITE_P(Pictures, HostOverlayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithPack" : "WithoutPack"; });

}  // namespace
