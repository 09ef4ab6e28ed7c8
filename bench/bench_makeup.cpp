// Frames of the make-up screen after 1, 10 and 30 shade choices, each followed
// by a stroke, through the real renderer headless at 640 × 960 (GLES2 on
// Mesa's EGL, llvmpipe). Reports the time per frame (each frame ends with
// glFinish) and, as counters, the make-up pictures drawn per frame, how many
// of them are drawn over a whole screen, the screens' worth they are drawn
// over, the megabytes all make-up targets hold and those of every texture.
//
// Arg 0: choices made; arg 1: 1 folds layers that can no longer be painted
// (the game), 0 keeps every layer on the screen (the naive stack); arg 2: 0
// cheek shades only, 1 a cheek shade and a lipstick by turns (the other
// tool's layer stays paintable, kept as the box of its reach).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "Classes/makeup/PaintStack.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "bench/MakeUpPlay.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/ObjectList.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/headless/HeadlessGraphics.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

using namespace engine;

namespace {

void touch(TouchPhase phase, Vec2 p) {
    TouchDispatcher::instance().dispatch(phase, {{0, Director::instance().convertToView(p)}});
}

void BM_MakeUpFrame(benchmark::State& state) {
    const int choices = int(state.range(0));
    const bool folding = state.range(1) != 0;
    const bool mixed = state.range(2) != 0;
    std::unique_ptr<Renderer> owned = headless::createRenderer(640, 960);
    auto* gl = dynamic_cast<GLES2Renderer*>(owned.get());
    if (!gl) {
        state.SkipWithError("GLES2 through EGL cannot start on this machine");
        return;
    }
    setLogSink([](const std::string&) {});
    std::filesystem::path writable = std::filesystem::temp_directory_path() / "tressoria-bench";
    std::filesystem::create_directories(writable);
    FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
    FileSystem::setWritablePath(writable.string());
    Director& director = Director::instance();
    director.reset();
    director.setView(640, 960);
    director.setDesignResolution(640, 960, 0);
    director.setRenderer(gl);

    CharacterSelectionScene::charSelected = 1;
    Scene* scene = MakeUpScene::scene();
    auto* screen = static_cast<MakeUpScene*>(scene->children().front());
    director.runWithScene(scene);
    // On no screen the stack folds nothing: the naive stack.
    if (!folding) screen->paint.attach(nullptr, 0, nullptr);
    director.mainLoop(1.0f / 60.0f);
    if (screen->nextArrow->contentSize().width <= 0) {
        state.SkipWithError("no asset pack at " TRESSORIA_ASSET_DIR);
        director.reset();
        director.setRenderer(nullptr);
        setLogSink(nullptr);
        return;
    }
    for (int i = 0; i < choices; ++i) {
        makeupplay::chooseAndStroke(screen, i, mixed, touch);
        director.mainLoop(1.0f / 60.0f);
    }
    // Until the bursts and puffs of the last choice have run out.
    for (int i = 0; i < 240; ++i) director.mainLoop(1.0f / 60.0f);
    glFinish();

    long frames = 0;
    for (auto _ : state) {
        director.mainLoop(1.0f / 60.0f);
        glFinish();
        ++frames;
    }
    // Make-up pictures on the screen: the folded picture and the layers.
    state.counters["makeup_passes"] = benchmark::Counter(double(screen->paint.drawnCount()));
    state.counters["screen_sized"] = benchmark::Counter(double(screen->paint.screenSizedCount()));
    state.counters["target_MB"] = benchmark::Counter(double(screen->paint.targetBytes()) / 1e6);
    state.counters["drawn_screens"] =
        benchmark::Counter(screen->paint.drawnArea() / (640.0 * 960.0));
    state.counters["texture_MB"] =
        benchmark::Counter(double(gl->lastFrameStats().textureBytes) / 1e6);
    state.counters["frames_per_s"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate);

    director.reset();
    director.setRenderer(nullptr);
    setLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_MakeUpFrame)
    ->ArgNames({"choices", "folding", "mixed"})
    ->ArgsProduct({{1, 10, 30}, {1}, {0, 1}})
    ->ArgsProduct({{1, 10, 30}, {0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
