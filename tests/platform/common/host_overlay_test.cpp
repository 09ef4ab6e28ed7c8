// The host's panels over a running game: what a press does, which touches the
// game still gets, and that the game goes on behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/common/ExitDialogue.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/ParentalGate.h"

using engine::TouchPhase;
using engine::Vec2;
using hostui::ExitDialogue;
using hostui::GateTask;
using hostui::HostOverlay;
using hostui::ParentalGate;

namespace {

// Drives the overlay as a host does: it opens a panel, sends touches in design coordinates, steps
// the director and checks what the panel and the game layer beneath received. Each touch is
// offered to the overlay first and goes to the game just when declined, so the layer's counters
// reveal a touch that leaked. The fixture builds a fresh scene and overlay for each test over the
// shared director and audio. Each test runs once with the pictures and once without.
constexpr float kFrame = 1.0f / 60.0f;

class GameLayer : public engine::Layer {
public:
    GameLayer() {
        init();
        setTouchEnabled(true);
    }
    // Counts fingers, not calls, since one call can carry several touches.
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { began += int(t.size()); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { ended += int(t.size()); }
    int began = 0, ended = 0;
};

// A 320 x 480 view of the design space, with or without the picture pack: the
// panels must work the same when their pictures are missing.
class HostOverlayTest : public ::testing::TestWithParam<bool> {
protected:
    // The director is reset before it gets its view, renderer and scene, so nothing carries over
    // from an earlier test. The overlay comes last, when the view it is used with is already in
    // place.
    void SetUp() override {
        engine::FileSystem::setAssetRoot(GetParam() ? TRESSORIA_ASSET_DIR : "/nonexistent");
        engine::Director& d = engine::Director::instance();
        d.reset();
        // The view is half the design size each way, so a test that mixed up the two coordinate
        // spaces would miss the buttons.
        d.setView(320, 480);
        d.setDesignResolution(640, 960, 0);
        d.setRenderer(&renderer);
        engine::Scene* scene = engine::Scene::create();
        game = new GameLayer();
        // After this the fixture holds no reference of its own; the game pointer is good only as
        // long as the scene keeps its child.
        game->autorelease();
        scene->addChild(game);
        d.runWithScene(scene);
        // clicks() casts the backend to RecordingAudio, so it depends on a null backend leaving
        // that recorder in place.
        engine::Audio::setBackend(nullptr);
        overlay = std::make_unique<HostOverlay>();
    }
    void TearDown() override {
        // Members are destroyed only after TearDown, so the overlay is dropped by hand here, while
        // the director still has its scene.
        overlay.reset();
        // The director outlives the fixture, so it must let go of the renderer, which is a member
        // of this object.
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
    // A frame runs after the press and another after the release, so the panel is stepped in both
    // states.
    void tap(Vec2 design, int id = 0) {
        touch(TouchPhase::Began, id, design);
        frames(1);
        touch(TouchPhase::Ended, id, design);
        frames(1);
    }
    // Counts over the whole test, as nothing here clears the recorded calls.
    int clicks() const {
        auto& rec = static_cast<engine::RecordingAudio&>(engine::Audio::backend());
        int n = 0;
        for (const std::string& c : rec.calls) n += c == "effect btnclick.wav";
        return n;
    }

    engine::NullRenderer renderer;
    GameLayer* game = nullptr;
    std::unique_ptr<HostOverlay> overlay;
};

TEST_P(HostOverlayTest, ExitDialogueButtonsStayLeaveOrDoNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, Vec2>> steps;
        int leaves;
        bool stillOpen;
    };
    const Vec2 leave = ExitDialogue::leaveAt(), stay = ExitDialogue::stayAt();
    // A button acts when the finger both begins and ends on it without leaving it. In "slid off
    // leave" the finger comes back before it lifts, and the press still counts for nothing.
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
        // The callback refers to this round's counter, so the dialogue must not stay open past the
        // round; the close() below sees to that.
        overlay->showExitDialogue([&] { ++leaves; });
        for (const auto& [phase, at] : c.steps) {
            touch(phase, 3, at);
            frames(1);
        }
        EXPECT_EQ(leaves, c.leaves) << c.name;
        EXPECT_EQ(overlay->isOpen(), c.stillOpen) << c.name;
        overlay->close();
    }
    EXPECT_EQ(game->began, 0) << "no touch on the dialogue reached the game";
    // One click each for "stay" and "leave"; the three presses that came to nothing are silent.
    EXPECT_EQ(clicks(), 2);
}

TEST_P(HostOverlayTest, BackKeyClosesAPanelAndOtherwiseIsTheGames) {
    // With no panel open the overlay declines the key, which leaves it for the game.
    EXPECT_FALSE(overlay->backKey());
    int leaves = 0;
    overlay->showExitDialogue([&] { ++leaves; });
    overlay->showExitDialogue([&] { leaves += 10; });  // asked again: the same dialogue
    EXPECT_STREQ(overlay->openPanel(), "ExitDialogue");
    EXPECT_TRUE(overlay->backKey());
    EXPECT_FALSE(overlay->isOpen());
    overlay->showParentalGate([] {});
    EXPECT_TRUE(overlay->backKey());
    EXPECT_FALSE(overlay->isOpen());
    // The back key closes the dialogue without leaving, so neither callback ran.
    EXPECT_EQ(leaves, 0);
}

TEST_P(HostOverlayTest, TouchesBelongToWhereTheyBegan) {
    // A finger down in the game when the dialogue opens ends in the game; one
    // that begins on the dialogue stays the dialogue's after it closes.
    touch(TouchPhase::Began, 1, {100, 100});
    overlay->showExitDialogue([] {});
    touch(TouchPhase::Began, 2, ExitDialogue::stayAt());
    touch(TouchPhase::Ended, 2, ExitDialogue::stayAt());
    EXPECT_FALSE(overlay->isOpen());
    touch(TouchPhase::Ended, 1, {100, 100});
    EXPECT_EQ(game->began, 1);
    EXPECT_EQ(game->ended, 1);

    overlay->showExitDialogue([] {});
    touch(TouchPhase::Began, 4, {320, 900});
    // Closed with finger 4 still down: its release must be swallowed, as the game never saw it
    // begin.
    overlay->close();
    touch(TouchPhase::Ended, 4, {320, 900});
    tap({200, 200}, 5);
    // Fingers 1 and 5 make two of each. Had the release of finger 4 leaked through, ended would be
    // 3.
    EXPECT_EQ(game->began, 2);
    EXPECT_EQ(game->ended, 2);
}

TEST_P(HostOverlayTest, TheGameKeepsRunningAndTheDialogueIsDrawnOverIt) {
    int ticks = 0;
    game->schedule([&](float) { ++ticks; }, 0, "tick");
    frames(1);
    // The game's own quads, taken before the dialogue opens, are the baseline for both later
    // comparisons.
    const int gameQuads = renderer.lastFrameStats().quads;
    overlay->showExitDialogue([] {});
    frames(30);
    // An interval of 0 ticks once a frame: 1 frame before the dialogue and 30 behind it.
    EXPECT_EQ(ticks, 31);
    if (GetParam()) {
        EXPECT_GT(renderer.lastFrameStats().quads, gameQuads);
    }
    overlay->close();
    frames(1);
    EXPECT_EQ(renderer.lastFrameStats().quads, gameQuads);
}

// Takes the newest child of the overlay's root as the gate, by an unchecked cast, so a panel must
// be added last. The counter is held by reference and must outlive the gate.
ParentalGate* openGate(HostOverlay& overlay, int& passes) {
    overlay.showParentalGate([&passes] { ++passes; });
    return static_cast<ParentalGate*>(overlay.root()->children().back());
}

// Keys by name: digits, 'c' rubs out, 'k' is OK, 'x' closes.
Vec2 keyAt(char key) {
    if (key == 'c') return ParentalGate::clearAt();
    if (key == 'x') return ParentalGate::closeAt();
    if (key == 'k') return ParentalGate::okAt();
    return ParentalGate::digitAt(key - '0');
}

TEST_P(HostOverlayTest, GatePassesOnlyTheRightProduct) {
    // "R" types the right answer, "W" a wrong one (one more than right).
    struct Case {
        const char* name;
        std::string keys;
        int passes;
        bool stillOpen;
        int wrongs;
    };
    // With the answer 42, "R9k" taps 4, 2, 9 and OK, and passes because the 9 is dropped. A '.'
    // waits until the wrong answer has gone; without it, as in "WkRk", the second answer is
    // ignored.
    const Case cases[] = {
        {"right, then OK", "Rk", 1, false, 0},
        {"right without OK passes nothing", "R", 0, true, 0},
        {"OK with nothing typed", "kkk", 0, true, 0},
        {"a wrong digit rubbed out", "9cRk", 1, false, 0},
        {"a third digit is ignored", "R9k", 1, false, 0},
        {"a leading zero is ignored", "0Rk", 1, false, 0},
        {"wrong, then right on the new task", "Wk.Rk", 1, false, 1},
        {"two wrong close the gate", "Wk.Wk.", 0, false, 2},
        {"keys wait while a wrong answer shows", "WkRk", 0, true, 1},
        {"closing does not wait", "Wkx", 0, false, 1},
    };
    // A known sequence of tasks, so every run types the same numbers.
    overlay->seedGateTasks(1);
    for (const Case& c : cases) {
        int passes = 0;
        ParentalGate* gate = openGate(*overlay, passes);
        // A pass or a second wrong answer closes the gate, but its count of wrong answers is read
        // afterwards, so a reference keeps it alive.
        engine::RefPtr<ParentalGate> keep(gate);
        // The factors run from 3 to 9, so 3 x 3 = 9 is the one single-digit answer; there the
        // extra 9 would be a second digit and make 99.
        if (c.keys.find("R9") != std::string::npos)
            ASSERT_GE(gate->task().answer(), 10) << "a third digit needs a two-digit answer";
        for (char k : c.keys) {
            if (k == '.') {
                // The cast rounds down, so two more frames make sure the wait is over.
                frames(int(ParentalGate::kWrongSeconds * 60) + 2);
                continue;
            }
            std::string typed(1, k);
            // The answer is read when its key comes up, not before the loop, because a wrong
            // answer brings a new task.
            if (k == 'R') typed = std::to_string(gate->task().answer());
            // At most 9 x 9 + 1 = 82, so a wrong answer still fits in two digits.
            if (k == 'W') typed = std::to_string(gate->task().answer() + 1);
            for (char t : typed) tap(keyAt(t));
        }
        EXPECT_EQ(passes, c.passes) << c.name;
        EXPECT_EQ(overlay->isOpen(), c.stillOpen) << c.name;
        EXPECT_EQ(gate->wrongAnswers(), c.wrongs) << c.name;
        overlay->close();
    }
    EXPECT_EQ(game->began, 0) << "no touch on the gate reached the game";
}

TEST_P(HostOverlayTest, GateShowsTheTaskAndTheAnswerInDigits) {
    int passes = 0;
    ParentalGate* gate = openGate(*overlay, passes);
    const GateTask task = gate->task();
    const std::string typed = std::to_string(task.answer());
    for (char t : typed) tap(keyAt(t));
    EXPECT_EQ(gate->typed(), typed);
    // The task row spells "a x b =", the field the digits typed.
    std::vector<std::string> row;
    for (engine::Node* part : gate->children())
        if (part->name() == "task")
            for (engine::Node* n : part->children())
                row.push_back(static_cast<engine::Sprite*>(n)->picturePath());
    // For 3 x 4 this is the digit 3, the times sign, the digit 4 and the equals sign, in the order
    // of the children.
    const std::vector<std::string> want = {
        "host/gate-digit-" + std::to_string(task.a) + ".png", "host/gate-times.png",
        "host/gate-digit-" + std::to_string(task.b) + ".png", "host/gate-equals.png"};
    if (GetParam()) {
        EXPECT_EQ(row, want);
    } else {
        EXPECT_EQ(row.size(), want.size()) << "missing pictures keep their places";
    }
    EXPECT_EQ(gate->summary(),
              "ParentalGate " + std::to_string(task.a) + " x " + std::to_string(task.b));
}

TEST_P(HostOverlayTest, GateTasksAreNewEachTimeAndLeaveTheGamesRandomAlone) {
    unsigned short state[3] = {1, 2, 3};
    // Puts the C library's generator in a known state, so that a single draw by any gate would
    // shift the next number.
    seed48(state);
    GateTask last;
    int passes = 0;
    std::set<int> factors;
    for (int i = 0; i < 200; ++i) {
        ParentalGate* gate = openGate(*overlay, passes);
        const GateTask t = gate->task();
        EXPECT_FALSE(t == last) << "the same task twice in a row, at " << i;
        factors.insert(t.a);
        factors.insert(t.b);
        last = t;
        overlay->close();
    }
    // 200 gates give 400 factors, plenty for each of the seven values to turn up, and no other
    // value may.
    EXPECT_EQ(factors, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
    const long afterGates = lrand48();
    // Starting again from the same state must give the number drawn after the gates.
    seed48(state);
    EXPECT_EQ(lrand48(), afterGates) << "the gate drew from the game's generator";

    // A known seed replays the same tasks, whichever task was shown last.
    std::vector<int> a, b;
    for (std::vector<int>* into : {&a, &b}) {
        // Each round first shows a gate from a different seed, so the two rounds reach seed 7 with
        // different histories. Since a task is never repeated at once, a remembered last task
        // could otherwise change the first one drawn.
        overlay->seedGateTasks(into == &a ? 1 : 2);
        openGate(*overlay, passes);
        overlay->close();
        overlay->seedGateTasks(7);
        for (int i = 0; i < 5; ++i) {
            into->push_back(openGate(*overlay, passes)->task().answer());
            overlay->close();
        }
    }
    EXPECT_EQ(a, b);
}

TEST_P(HostOverlayTest, GateCloseButtonAndSlidingOffGiveNothing) {
    int passes = 0;
    ParentalGate* gate = openGate(*overlay, passes);
    // The right answer is typed first, so that only the OK press itself stands between the gate
    // and a pass.
    const std::string right = std::to_string(gate->task().answer());
    for (char t : right) tap(keyAt(t));
    // Pressed on OK, slid away and let go: no answer.
    touch(TouchPhase::Began, 1, ParentalGate::okAt());
    touch(TouchPhase::Moved, 1, {320, 900});
    touch(TouchPhase::Ended, 1, {320, 900});
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(overlay->isOpen());
    tap(ParentalGate::closeAt());
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(game->began, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, HostOverlayTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithPack" : "WithoutPack"; });

}  // namespace
