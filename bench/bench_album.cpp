// Her album with 30 keepsakes, through the real renderer headless at 640 × 960
// (GLES2 on Mesa's EGL, each frame finished):
//
// BM_AlbumFromTheTitle: the frame of the tap on the title's album button (the
// album is built in it and drawn as the fade begins), timed by hand; counters:
// `all_thumbnails_ms`, from the tap until the 30th thumbnail is in the grid;
// `grid_MiB`, the thumbnails' pixels; `open_MiB`, what opening one adds;
// `open_frame_ms`, the frame of the tap that opens it. Goals: the first frame
// at most 100 ms, the grid at most 8 MiB, the open picture at most 3 MiB more.
//
// BM_ShowcaseFrames: the showcase's first 90 frames (the keepsake is saved in
// them), with the thumbnail made on the side (1) and not at all (0): time per
// frame and the slowest frame, which making the thumbnail must leave as it was.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Classes/app/ScreenRegistry.h"
#include "Classes/screens/AlbumScene.h"
#include "Classes/screens/CharacterSelectionScene.h"
#include "Classes/screens/HairSelectionScene.h"
#include "Classes/screens/LastScene.h"
#include "Classes/screens/MainScene.h"
#include "Classes/services/KeepsakeAlbum.h"
#include "Classes/services/Keepsakes.h"
#include "Classes/services/ThumbnailLoader.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/headless/HeadlessGraphics.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const Vec2 kAlbumButton(575, 62);
const Vec2 kFirstThumbnail(110, 720);

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void frame() {
    Director::instance().mainLoop(kFrame);
    glFinish();
}

void tap(Vec2 p) {
    Vec2 view = Director::instance().convertToView(p);
    TouchDispatcher::instance().dispatch(TouchPhase::Began, {{0, view}});
    TouchDispatcher::instance().dispatch(TouchPhase::Ended, {{0, view}});
    frame();
}

AlbumScene* runningAlbum() {
    Scene* s = Director::instance().runningScene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<AlbumScene*>(s->children().front());
}

// A renderer, the pack, a fresh writable folder; null (and the state skipped)
// when GL cannot start.
struct Stage {
    std::unique_ptr<Renderer> owned;
    GLES2Renderer* gl = nullptr;
    explicit Stage(benchmark::State& state, const char* name) {
        owned = headless::createRenderer(640, 960);
        gl = dynamic_cast<GLES2Renderer*>(owned.get());
        if (!gl) {
            state.SkipWithError("GLES2 through EGL cannot start on this machine");
            return;
        }
        setLogSink([](const std::string&) {});
        fs::path writable = fs::temp_directory_path() / name;
        fs::remove_all(writable);
        fs::create_directories(writable);
        FileSystem::setAssetRoot(TRESSORIA_ASSET_DIR);
        FileSystem::setWritablePath(writable.string());
        ScreenRegistry::install();
        Director& director = Director::instance();
        director.reset();
        director.setView(640, 960);
        director.setDesignResolution(640, 960, 0);
        director.setRenderer(gl);
    }
    ~Stage() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
        setLogSink(nullptr);
    }
};

// Thirty showcase-sized keepsakes with their thumbnails, as thirty showcases leave them.
void fillAlbum() {
    fs::create_directories(Keepsakes::folder());
    for (int n = 1; n <= AlbumScene::kShown; ++n) {
        Image img;
        img.width = 640;
        img.height = 960;
        img.rgba.resize(size_t(img.width) * img.height * 4);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                unsigned char* p = &img.rgba[(size_t(y) * img.width + x) * 4];
                p[0] = static_cast<unsigned char>(x * 255 / 640);
                p[1] = static_cast<unsigned char>((y + n * 30) % 256);
                p[2] = static_cast<unsigned char>((x ^ y) & 0xff);
                p[3] = 255;
            }
        char name[32];
        std::snprintf(name, sizeof name, "/%03d.png", n);
        img.savePng(Keepsakes::folder() + name);
    }
    for (const KeepsakeAlbum::Keepsake& k : KeepsakeAlbum::list()) KeepsakeAlbum::thumbnailOf(k);
}

void BM_AlbumFromTheTitle(benchmark::State& state) {
    Stage stage(state, "tressoria-bench-album");
    if (!stage.gl) return;
    fillAlbum();
    double allMs = 0, openMs = 0, gridBytes = 0, openBytes = 0;
    for (auto _ : state) {
        Director::instance().reset();
        Director::instance().runWithScene(MainScene::scene());
        for (int i = 0; i < 3; ++i) frame();
        const Clock::time_point tapped = Clock::now();
        tap(kAlbumButton);
        state.SetIterationTime(msSince(tapped) / 1000);
        for (int i = 0; i < 600; ++i) {
            AlbumScene* album = runningAlbum();
            if (album && album->shownCount() == AlbumScene::kShown) break;
            frame();
        }
        allMs = msSince(tapped);
        AlbumScene* album = runningAlbum();
        if (!album || album->shownCount() != AlbumScene::kShown) {
            state.SkipWithError("the album did not fill");
            return;
        }
        gridBytes = double(album->gridTextureBytes());
        for (int i = 0; i < 120 && Director::instance().isTransitioning(); ++i) frame();
        const Clock::time_point opening = Clock::now();
        tap(kFirstThumbnail);
        openMs = msSince(opening);
        openBytes = double(album->openTextureBytes());
    }
    const double MiB = 1024.0 * 1024.0;
    state.counters["all_thumbnails_ms"] = allMs;
    state.counters["grid_MiB"] = gridBytes / MiB;
    state.counters["open_MiB"] = openBytes / MiB;
    state.counters["open_frame_ms"] = openMs;
}

void BM_ShowcaseFrames(benchmark::State& state) {
    Stage stage(state, "tressoria-bench-showcase");
    if (!stage.gl) return;
    ThumbnailLoader::makesSoon = state.range(0) != 0;
    CharacterSelectionScene::charSelected = 1;
    HairSelectionScene::HairSelected = 1;
    double slowest = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        Director::instance().reset();
        Director::instance().runWithScene(LastScene::scene());
        for (int i = 0; i < 90; ++i) {
            const Clock::time_point t = Clock::now();
            frame();
            const double ms = msSince(t);
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
        ThumbnailLoader::waitForSoon();
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frame_ms"] = total / double(std::max(1L, frames));
    ThumbnailLoader::makesSoon = true;
}

}  // namespace

BENCHMARK(BM_AlbumFromTheTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ShowcaseFrames)
    ->ArgNames({"thumbnail"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
