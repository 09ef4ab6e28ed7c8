// The game on a host clock the test controls, stepped as the window and the
// page step it: at 20 frames a second the loading countdown, a fade and the
// parental gate's wait after a wrong answer take their real durations, within
// one host frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Classes/app/AppEntry.h"
#include "engine/bridge/JavaCall.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/common/FrameClock.h"
#include "platform/common/HostOverlay.h"
#include "platform/common/ParentalGate.h"

namespace {

using hostcommon::FrameClock;

// No Java side at all: no advert ever closes, so the loading screen counts down.
struct NoJava : engine::JavaCallFacility {
    std::unique_ptr<engine::JavaStaticMethod> lookup(const std::string&, const std::string&,
                                                     const std::string&) override {
        return nullptr;
    }
};

class RealTimeTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tressoria-realtime-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable = pattern;
        HostServices s;
        s.log = [](const std::string&) {};
        s.assetRoot = TRESSORIA_ASSET_DIR;
        s.writablePath = writable;
        s.bridge = std::make_unique<NoJava>();
        s.renderer = &renderer;
        s.sceneChanged = [this](const std::string& name, float) {
            if (name == "CharacterSelectionScene") changedAt = now;
        };
        s.firstScreen = "LoadingScene";
        s.statics = {{"LoadingScene::sceneNum", "1"}};
        std::string error;
        ASSERT_TRUE(AppEntry::start(std::move(s), &error)) << error;
        AppEntry::rendererInit(640, 960);
        overlay = std::make_unique<hostui::HostOverlay>();
    }
    void TearDown() override {
        overlay.reset();
        AppEntry::stop();
        std::filesystem::remove_all(writable);
    }
    // One host frame at the test's rate, as a real host runs it.
    void hostFrame() {
        now += 1.0 / GetParam();
        AppEntry::frames(clock.advance(now), float(FrameClock::kStep));
    }
    // Host frames until `done`; the host time it took.
    double until(const std::function<bool()>& done) {
        const double from = now;
        for (int i = 0; i < 100000 && !done(); ++i) hostFrame();
        return now - from;
    }
    void tap(engine::Vec2 design) {
        const engine::Vec2 view = engine::Director::instance().convertToView(design);
        overlay->touch(engine::TouchPhase::Began, 1, view);
        overlay->touch(engine::TouchPhase::Ended, 1, view);
    }
    void answerWrong(hostui::ParentalGate& gate) {
        for (char d : std::to_string(gate.task().answer() + 1))
            tap(hostui::ParentalGate::digitAt(d - '0'));
        tap(hostui::ParentalGate::okAt());
    }

    engine::NullRenderer renderer;
    std::unique_ptr<hostui::HostOverlay> overlay;
    std::string writable;
    FrameClock clock;
    double now = 1000;
    double changedAt = -1;
};

TEST_P(RealTimeTest, CountdownFadeAndGateTakeRealSeconds) {
    // One host frame, or one step where frames are shorter: the first frame
    // plays a step at once.
    const double frame = std::max(1.0 / GetParam(), FrameClock::kStep) + 1e-9;
    const double started = now;
    AppEntry::frames(clock.advance(now), float(FrameClock::kStep));
    // 801 progress ticks, one a step (Part of the loading screen's design).
    const double countdown = 801 * FrameClock::kStep;
    until([&] { return changedAt >= 0; });
    EXPECT_NEAR(changedAt - started, countdown, frame) << "the loading countdown";

    engine::Director& director = engine::Director::instance();
    EXPECT_NEAR(until([&] { return !director.isTransitioning(); }), 0.1, frame)
        << "the loading screen's fade";
    director.replaceScene(engine::Scene::create(), 0.5f);
    EXPECT_NEAR(until([&] { return !director.isTransitioning(); }), 0.5, frame)
        << "a fade of 0.5 s";

    overlay->showParentalGate([] {});
    auto* gate = static_cast<hostui::ParentalGate*>(overlay->root()->children().back());
    answerWrong(*gate);
    EXPECT_NEAR(until([&] { return !gate->showingWrong(); }), hostui::ParentalGate::kWrongSeconds,
                frame)
        << "a wrong answer shows";
    answerWrong(*gate);
    EXPECT_NEAR(until([&] { return !overlay->isOpen(); }), hostui::ParentalGate::kWrongSeconds,
                frame)
        << "the second wrong answer closes the gate";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, RealTimeTest, ::testing::Values(20.0, 30.0, 60.0, 144.0),
                         [](const auto& info) { return std::to_string(int(info.param)) + "fps"; });

}  // namespace
