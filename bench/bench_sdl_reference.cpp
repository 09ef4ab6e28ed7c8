// Our frame against SDL2's own renderer drawing the same draw list, headless at
// 640 × 960 on the same Mesa, in one process (the states and how they are
// reached: ScreenPlay.h).
//
// - One frame of the state is recorded as the game's renderer receives it
//   (DrawList.h) and drawn again by our renderer and by SDL's (SdlReplay.h),
//   from the very textures the game drew from (atlas pages, trimmed pictures):
//   the same pixels. SDL also draws the list of the same state played with
//   whole pictures (no trimming, no atlas): what an engine without either sends.
// - Timed in turn, round after round: 8 frames of the game (AppEntry::frame,
//   as the screens' rows time it), 8 of our renderer drawing its list, 8 of
//   SDL drawing it, 8 of SDL drawing the whole pictures' list, and empty frames
//   of both (clear and finish); each frame ends with glFinish. Medians over the
//   rounds; the ratios taken round by round, so a machine whose speed drifts
//   moves both sides alike.
// - Every replay is read back and compared with the recorded frame.
//
// Without EGL or a display for SDL every row is skipped with the reason.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/DrawList.h"
#include "bench/ScreenPlay.h"
#include "bench/SdlReplay.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

using drawlist::DrawList;
using drawlist::SdlReplay;
using screenplay::kFrame;

constexpr int kRounds = 15, kFramesPerRound = 8;
// Frames after the state is reached: the bursts of the last stroke or placement
// burn out, so what the game draws while timed is the list recorded.
constexpr int kSettle = 300;
const char* const kStates[] = {"title", "style1_mid", "style1_decorated"};

std::unique_ptr<SdlReplay> sdlReplay;  // one for the run, gone before main returns
SdlReplay& sdl() {
    return *sdlReplay;
}

// --- the rows --------------------------------------------------------------------------------

struct Difference {
    int max = 0;       // the largest channel difference
    double share = 0;  // of pixels with a channel more than 1 apart
};
Difference compare(const engine::Image& a, const engine::Image& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return {255, 1};
    Difference d;
    size_t off = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int m = 0;
        for (int c = 0; c < 4; ++c) m = std::max(m, std::abs(int(a.rgba[i + c]) - b.rgba[i + c]));
        d.max = std::max(d.max, m);
        off += m > 1;
    }
    d.share = double(off) / double(a.rgba.size() / 4);
    return d;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <class F>
double msPerFrame(F&& drawOne) {
    const auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRound; ++i) drawOne();
    return drawlist::msSince(t) / kFramesPerRound;
}

// One frame of the running game, recorded as drawn, and its picture.
struct Capture {
    DrawList list;
    engine::Image picture;
    int drawCalls = 0;
};
void record(engine::GLES2Renderer& gl, Capture& out) {
    drawlist::DrawRecorder recorder(gl, out.list);
    HostServices swap;
    swap.renderer = &recorder;
    AppEntry::start(std::move(swap));
    AppEntry::frame(kFrame);
    HostServices back;
    back.renderer = &gl;
    AppEntry::start(std::move(back));
    out.drawCalls = gl.lastFrameStats().drawCalls;
    gl.readScreen(out.picture);
}

// The state on a fresh game, with the game's pictures (trimmed, on atlas pages)
// or whole (each picture its own texture and its full rectangle, as an engine
// without either, SDL's, would send it). The same draws of lrand48 both times.
// Why not, or "".
std::string reach(screenplay::Game& game, const screenplay::State& s, bool trimmed) {
    engine::Texture::setTrimming(trimmed);
    engine::TextureCache::instance().setAtlas(trimmed);
    ::srand48(1);
    if (!game.start(true, s.screen, {})) return "the game has no GLES2 through EGL";
    if (!s.reach())
        return trimmed ? "the state was not reached" : "not reached with whole pictures";
    screenplay::frames(kSettle);
    return "";
}

struct Row {
    std::string state, skipped;
    // Medians of a frame, ms: the game's whole frame; our renderer, SDL's and
    // SDL's on whole pictures drawing the list; our renderer's and SDL's empty
    // frame (clear and finish).
    double frame = 0, replay = 0, sdl = 0, sdlWhole = 0, emptyOurs = 0, emptySdl = 0;
    // Of those, until the GL has every call: our renderer's and SDL's.
    double submitOurs = 0, submitSdl = 0;
    double vsSdl = 0, replayVsSdl = 0, vsWhole = 0;  // medians of the rounds' ratios
    int drawCalls = 0, listCalls = 0, quads = 0, issuedQuads = 0, quadsAtEnd = 0, targets = 0,
        masked = 0;
    drawlist::Coverage cover;  // of our list as our renderer issues it
    double listed = 0;         // screens our list sends before the covers cut it
    double sentWhole = 0;      // screens the whole pictures' list sends
    Difference replayDiff, sdlDiff, wholeDiff, wholeGameDiff;
};
std::vector<Row> rows;

void measure(const screenplay::State& s, Row& row) {
    auto skip = [&](const std::string& why) { row.skipped = why; };
    if (sdl().failed()) return skip(sdl().why());
    // The whole pictures first: their list goes to SDL and their game ends.
    std::unique_ptr<SdlReplay::List> whole;
    engine::Image wholeGamePicture;
    {
        screenplay::Game game;
        if (std::string why = reach(game, s, false); !why.empty()) return skip(why);
        auto* gl = dynamic_cast<engine::GLES2Renderer*>(game.renderer.get());
        const drawlist::GameContext ctx = drawlist::GameContext::current();
        const bool ready = sdl().ready();
        ctx.makeCurrent();
        if (!ready) return skip(sdl().why());
        Capture c;
        record(*gl, c);
        const drawlist::TexturePixels pixels = drawlist::readTextures(c.list);
        row.sentWhole = drawlist::coverage(c.list, pixels).sent;
        wholeGamePicture = std::move(c.picture);
        sdl().makeCurrent();
        whole = sdl().load(c.list, pixels);
        ctx.makeCurrent();
    }
    screenplay::Game game;
    if (std::string why = reach(game, s, true); !why.empty()) return skip(why);
    auto* gl = dynamic_cast<engine::GLES2Renderer*>(game.renderer.get());
    const drawlist::GameContext ours = drawlist::GameContext::current();
    Capture c;
    record(*gl, c);
    const DrawList& list = c.list;
    const drawlist::TexturePixels pixels = drawlist::readTextures(list);
    const DrawList empty = list.emptied();
    row.drawCalls = c.drawCalls;
    row.listCalls = list.drawCount();
    row.quads = int(list.quads.size());
    row.targets = list.targets;
    row.masked = list.maskedDraws;
    const DrawList cut = drawlist::issued(list);
    row.issuedQuads = int(cut.quads.size());
    row.cover = drawlist::coverage(cut, pixels);
    row.listed = drawlist::coverage(list, pixels).sent;
    row.wholeGameDiff = compare(c.picture, wholeGamePicture);
    engine::Image replayed;
    drawlist::replay(*gl, list);
    gl->readScreen(replayed);
    row.replayDiff = compare(c.picture, replayed);

    sdl().makeCurrent();
    std::unique_ptr<SdlReplay::List> same = sdl().load(list, pixels);
    const SdlReplay::List none;
    sdl().frame(*same);
    row.sdlDiff = compare(c.picture, sdl().read());
    sdl().frame(*whole);
    row.wholeDiff = compare(c.picture, sdl().read());

    std::vector<double> frame, replay, bySdl, byWhole, emptyOurs, emptySdl, vs, replayVs, vsWhole;
    std::vector<double> submitOurs, submitSdl;
    for (int round = 0; round < kRounds; ++round) {
        ours.makeCurrent();
        const double f = msPerFrame([] { AppEntry::frame(kFrame); });
        const double r = msPerFrame([&] { submitOurs.push_back(drawlist::replay(*gl, list)); });
        emptyOurs.push_back(msPerFrame([&] { drawlist::replay(*gl, empty); }));
        sdl().makeCurrent();
        const double b = msPerFrame([&] { submitSdl.push_back(sdl().frame(*same)); });
        const double w = msPerFrame([&] { sdl().frame(*whole); });
        emptySdl.push_back(msPerFrame([&] { sdl().frame(none); }));
        frame.push_back(f), replay.push_back(r), bySdl.push_back(b), byWhole.push_back(w);
        vs.push_back(f / b), replayVs.push_back(r / b), vsWhole.push_back(f / w);
    }
    // SDL's textures go while its context is current, before the game's ends.
    whole.reset();
    same.reset();
    ours.makeCurrent();
    // The game went on meanwhile: what it draws now.
    Capture atEnd;
    record(*gl, atEnd);
    row.quadsAtEnd = int(atEnd.list.quads.size());
    row.submitOurs = median(submitOurs), row.submitSdl = median(submitSdl);
    row.frame = median(frame), row.replay = median(replay), row.sdl = median(bySdl);
    row.sdlWhole = median(byWhole), row.emptyOurs = median(emptyOurs);
    row.emptySdl = median(emptySdl);
    row.vsSdl = median(vs), row.replayVsSdl = median(replayVs), row.vsWhole = median(vsWhole);
}

void BM_SdlReference(benchmark::State& st, const screenplay::State& s) {
    Row row;
    row.state = s.name;
    for (auto _ : st) {
        measure(s, row);
        if (!row.skipped.empty()) {
            rows.push_back(row);
            st.SkipWithError(row.skipped.c_str());
            return;
        }
        st.SetIterationTime(row.frame / 1000);
    }
    st.counters["frame_ms"] = row.frame;
    st.counters["replay_ms"] = row.replay;
    st.counters["sdl_ms"] = row.sdl;
    st.counters["sdl_whole_ms"] = row.sdlWhole;
    st.counters["vs_sdl"] = row.vsSdl;
    st.counters["replay_vs_sdl"] = row.replayVsSdl;
    st.counters["vs_sdl_whole"] = row.vsWhole;
    st.counters["draw_calls"] = row.drawCalls;
    st.counters["screens_sent"] = row.cover.sent;
    st.counters["screens_listed"] = row.listed;
    st.counters["screens_shown"] = row.cover.shown;
    st.counters["screens_sent_whole"] = row.sentWhole;
    st.counters["sdl_max_diff"] = row.sdlDiff.max;
    rows.push_back(row);
}

void printTable(const double loadStart[3], const double loadEnd[3]) {
    std::printf("\nour frame against SDL2's own renderer drawing the same draw list\n");
    const std::string how = !sdl().how().empty()   ? sdl().how()
                            : !sdl().why().empty() ? "cannot start: " + sdl().why()
                                                   : "not started (the game drew nothing)";
    std::printf("SDL: %s\n", how.c_str());
    std::printf("load average at the start %.1f %.1f %.1f, at the end %.1f %.1f %.1f\n",
                loadStart[0], loadStart[1], loadStart[2], loadEnd[0], loadEnd[1], loadEnd[2]);
    std::printf("%-17s %8s %9s %7s %7s %9s %9s %9s %6s %6s %9s\n", "state", "frame ms", "replay ms",
                "SDL ms", "vs SDL", "replay vs", "whole ms", "vs whole", "calls", "list",
                "SDL diff");
    for (const Row& r : rows) {
        if (!r.skipped.empty()) {
            std::printf("%-17s skipped: %s\n", r.state.c_str(), r.skipped.c_str());
            continue;
        }
        std::printf("%-17s %8.2f %9.2f %7.2f %7.2f %9.2f %9.2f %9.2f %6d %6d %4d %.2f%%\n",
                    r.state.c_str(), r.frame, r.replay, r.sdl, r.vsSdl, r.replayVsSdl, r.sdlWhole,
                    r.vsWhole, r.drawCalls, r.listCalls, r.sdlDiff.max, 100 * r.sdlDiff.share);
    }
    if (std::all_of(rows.begin(), rows.end(), [](const Row& r) { return !r.skipped.empty(); }))
        return;
    std::printf("\nwhere the time goes (pixels in 640 x 960 screens)\n");
    std::printf("%-17s %6s %5s %7s %5s %5s %6s %6s %7s %7s %7s %7s %7s %6s %6s %6s %11s\n", "state",
                "listed", "sent", "alpha>0", "shown", "whole", "quads", "issued", "submit",
                "SDL sub", "empty", "SDL emp", "ms/scr", "for .6", "@a>0", "@shown", "whole diff");
    for (const Row& r : rows) {
        if (!r.skipped.empty()) continue;
        // Fill: what our renderer's frame costs past an empty one, per screen sent;
        // the screens a frame may send for 0.6 of SDL's on whole pictures.
        const double perScreen = (r.replay - r.emptyOurs) / r.cover.sent;
        const double budget = 0.6 * r.sdlWhole - (r.frame - r.replay) - r.emptyOurs;
        // And "vs whole" were only those with alpha, or only those shown, sent.
        auto at = [&](double screens) {
            return (r.frame - perScreen * (r.cover.sent - screens)) / r.sdlWhole;
        };
        std::printf(
            "%-17s %6.2f %5.2f %7.2f %5.2f %5.2f %6d %6d %7.2f %7.2f %7.2f %7.2f %7.2f %6.2f %6.2f "
            "%6.2f "
            "%5d %.2f%%\n",
            r.state.c_str(), r.listed, r.cover.sent, r.cover.drawn, r.cover.shown, r.sentWhole,
            r.quads, r.issuedQuads, r.submitOurs, r.submitSdl, r.emptyOurs, r.emptySdl, perScreen,
            budget / perScreen, at(r.cover.drawn), at(r.cover.shown), r.wholeDiff.max,
            100 * r.wholeDiff.share);
        auto most = [](const std::vector<std::pair<std::string, double>>& by) {
            std::string line;
            for (size_t i = 0; i < by.size() && i < 4; ++i) {
                char item[160];
                std::snprintf(item, sizeof item, "%s\"%s\" %.2f", i ? ", " : "",
                              by[i].first.c_str(), by[i].second);
                line += item;
            }
            return line;
        };
        if (!r.cover.hidden.empty())
            std::printf("%-17s shaded, not shown: %s\n", "", most(r.cover.hidden).c_str());
        if (!r.cover.clear.empty())
            std::printf("%-17s sent clear: %s\n", "", most(r.cover.clear).c_str());
        if (r.quadsAtEnd != r.quads)
            std::printf("%-17s the game drew %d quads after the rounds\n", "", r.quadsAtEnd);
        if (r.replayDiff.max > 0 || r.wholeGameDiff.max > 2)
            std::printf("%-17s our replay differs from its frame by %d; whole pictures by %d\n", "",
                        r.replayDiff.max, r.wholeGameDiff.max);
        if (r.targets || r.masked)
            std::printf("%-17s %d target passes not replayed, %d draws under a colour mask\n", "",
                        r.targets, r.masked);
    }
    std::printf(
        "(vs SDL: our whole frame / SDL drawing our list; replay vs: our renderer drawing the "
        "list / SDL; vs whole: our frame / SDL drawing whole pictures; calls: our GL draw calls; "
        "list: renderer calls; SDL diff, whole diff: largest channel difference from our frame "
        "and the share of pixels more than 1 apart; listed: pixels the list's quads cover; sent: "
        "those our renderer issues once the covers cut them; quads, issued: the list's and those "
        "issued; alpha>0: of them with alpha, shown: of those, not covered later by an opaque "
        "pixel; submit: ms "
        "until the GL has every call; empty: ms of a frame of a clear and the wait; ms/scr: our "
        "replay past an empty frame per screen sent; for .6: the screens our frame may send for "
        "0.6 of SDL on whole pictures; @a>0, @shown: vs whole were only the pixels with alpha, or "
        "only those shown, sent, at that cost a screen)\n");
}

}  // namespace

int main(int argc, char** argv) {
    double loadStart[3] = {0, 0, 0}, loadEnd[3] = {0, 0, 0};
    getloadavg(loadStart, 3);
    for (const screenplay::State& s : screenplay::states()) {
        if (std::find_if(std::begin(kStates), std::end(kStates), [&](const char* n) {
                return s.name == std::string(n);
            }) == std::end(kStates))
            continue;
        benchmark::RegisterBenchmark((std::string("BM_SdlReference/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { BM_SdlReference(st, s); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    }
    sdlReplay = std::make_unique<SdlReplay>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    getloadavg(loadEnd, 3);
    if (!rows.empty()) printTable(loadStart, loadEnd);
    sdlReplay.reset();
    return 0;
}
