// The game's own screens, headless at 640 × 960, frame by frame: with GLES2 on
// Mesa's software GL (each frame finished, as the driver's frame end does) and
// with the null renderer. Each state is reached by playing the game in-process
// (strokes follow the live guides and comb), then frames are timed.
//
// Counters: draw calls and texture bytes (every picture and target the GPU
// holds) of the last frame; `opaque_screens`, the pixels with alpha above 0 of
// every picture drawn (sprites, particles, the make-up paint), clipped to the
// screen, counted exactly on the GPU before each timed round, in screens' worth
// (640 × 960; the median of the rounds is reported). The bound draws that many
// screens of an opaque picture in full-screen passes, with no covers, so all
// of it is shaded: the cost of shading every pixel with alpha above 0 once,
// each the cheapest way the renderer has for its quad (`cheapest_share` of
// them one to one, white and opaque; the rest the general way).
// The frame leaves out what a later opaque picture covers, so it may come in
// under the bound (below 1.0). `vs_cheapest_bound_paired` is the same frames
// against passes all shaded the cheapest way. Both are timed in the state's
// own process, in turn with the state's frames (`vs_bound_paired`), never
// apart; a painted make-up screen also against its frames with the paint
// hidden (`vs_unpainted_paired`).
//
// BM_Snapshot times the frame that runs the hand-off (a touch on the next
// button of a decorated screen), the frames just before it, and the touch to
// the picture in place.
//
// With --record DIR, writes DIR/lesson.script: the whole first lesson, the
// decorating and the hand-off as driver commands, for whole-run measures.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/RelayRenderer.h"
#include "bench/ScreenPlay.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ExactShading.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;
using namespace screenplay;

namespace {

std::string recordDir;  // --record

// Keeps the quads a node draws instead of drawing them, so that each is counted
// on its own: a frame shades every particle of a system, however they overlap,
// as it shades overlapping sprites (the pieces of one picture never overlap).
class Collecting : public RelayRenderer {
public:
    explicit Collecting(engine::Renderer& to) : RelayRenderer(to) {}
    struct Drawn {
        engine::Texture* texture;
        engine::Quad quad;
    };
    std::vector<Drawn> drawn;
    void drawQuads(engine::Texture* t, const engine::Quad* q, size_t n,
                   engine::BlendFunc) override {
        for (size_t i = 0; i < n; ++i) drawn.push_back({t, q[i]});
    }
    // Each quad is drawn alone later: a cover belongs to the draw it came with.
    void coverNext(const engine::Rect&) override {}
};

// Screens' worth of pixels with alpha above 0: those whose quad the renderer
// can shade its cheapest way (opaque white, texels one to one on the pixels)
// and the rest, which need its general shading.
struct Covered {
    double cheapest = 0, general = 0;
    double screens() const { return cheapest + general; }
};

// The pixels with alpha above 0 of every picture the frame draws (each node's
// own drawing: sprites, each particle, the make-up paint), clipped to the
// screen and to the scroll windows, counted exactly: each quad drawn alone, at
// full opacity, in the normal blend and as it is placed, into a clear
// screen-sized target, and the rows it touches read back.
class Coverage {
public:
    explicit Coverage(engine::Renderer& gl) : gl_(gl), collecting_(gl) {
        target_.reset(engine::Texture::createTarget(kTargetWidth, int(kTargetHeight)));
    }
    Covered screens(engine::Node* root) {
        covered_ = {};
        walk(root, engine::Affine::identity(), 1);
        const double screen = double(kTargetWidth) * kTargetHeight;
        return {covered_.cheapest / screen, covered_.general / screen};
    }

private:
    void walk(engine::Node* n, const engine::Affine& parent, float opacity) {
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return;
        const engine::Affine w = parent * n->nodeToParentTransform();
        const float o = opacity * float(n->opacity()) / 255.0f;
        auto* scroll = dynamic_cast<engine::ScrollView*>(n);
        if (scroll) {
            const engine::Size v = scroll->viewSize();
            clips_.push_back(w.applyToRect(engine::Rect(0, 0, v.width, v.height)));
        }
        if (o > 0) count(n, w, o);
        for (engine::Node* c : n->children()) walk(c, w, o);
        if (scroll) clips_.pop_back();
    }
    // The renderer's own test, quad by quad (it takes whole runs): a bound
    // may shade each pixel its quad's cheapest way.
    static bool cheapest(const Collecting::Drawn& d, float opacity) {
        if (!d.texture || opacity < 1) return false;
        const engine::Texture* uploaded = d.texture->page() ? d.texture->page() : d.texture;
        return engine::allOpaqueWhite(d.quad.v, 1) &&
               engine::texelsOnPixels(d.quad.v, 1, Vec2(1, 1), uploaded->keptWidth(),
                                      uploaded->keptHeight());
    }
    void count(engine::Node* n, const engine::Affine& w, float opacity) {
        collecting_.drawn.clear();
        n->draw(collecting_, w, 1.0f);
        const float clear[4] = {0, 0, 0, 0};
        for (const Collecting::Drawn& d : collecting_.drawn) {
            float low = kTargetHeight, high = 0;
            for (const engine::QuadVertex& v : d.quad.v) {
                low = std::min(low, v.pos.y);
                high = std::max(high, v.pos.y);
            }
            const int first = std::max(0, int(std::floor(low)));
            const int rows = std::min(int(kTargetHeight), int(std::ceil(high))) - first;
            if (rows <= 0) continue;
            gl_.beginTarget(target_.get(), clear);
            for (const engine::Rect& c : clips_) gl_.pushClip(c);
            gl_.drawQuad(d.texture, d.quad, engine::BlendFunc::normal());
            for (size_t i = 0; i < clips_.size(); ++i) gl_.popClip();
            gl_.endTarget();
            rows_.resize(size_t(rows) * kTargetWidth * 4);
            if (!gl_.readTargetRows(target_.get(), first, rows, rows_.data())) continue;
            double& total = cheapest(d, opacity) ? covered_.cheapest : covered_.general;
            for (size_t i = 3; i < rows_.size(); i += 4) total += rows_[i] > 0;
        }
    }
    static constexpr int kTargetWidth = 640;
    static constexpr float kTargetHeight = 960;
    engine::Renderer& gl_;
    Collecting collecting_;
    std::vector<unsigned char> rows_;
    engine::RefPtr<engine::Texture> target_;
    std::vector<engine::Rect> clips_;
    Covered covered_;
};

// Frames of full-screen passes of an opaque picture, as many screens' worth as
// the frame's pixels with alpha above 0: what shading each of them once costs.
// The passes say nothing covers anything (no coverNext), so the renderer
// shades them all. Those the renderer could shade its cheapest way are drawn
// so (white, one to one), the rest its general way (tinted, between texels,
// so the multiply and the filter both run), each from a picture of its own so
// the two go out as runs of their own. `allCheapest` draws every pass the
// cheapest way: a yardstick no frame with turned or tinted pictures can reach.
class OpaqueBound {
public:
    explicit OpaqueBound(engine::GLES2Renderer* gl) : gl_(gl) {
        engine::Image img;
        img.width = kWidth;
        img.height = kHeight;
        img.rgba.resize(size_t(kWidth) * kHeight * 4);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = static_cast<unsigned char>(i / 4 % kWidth / 3);
            img.rgba[i + 1] = static_cast<unsigned char>(i / 4 / kWidth / 4);
            img.rgba[i + 2] = 128;
            img.rgba[i + 3] = 255;
        }
        general_.reset(engine::Texture::createFromImage(img, "bound"));
        cheapest_.reset(engine::Texture::createFromImage(img, "bound, cheapest"));
    }
    void frame(const Covered& covered, bool allCheapest = false) {
        gl_->beginFrame(kWidth, kHeight, engine::Size(kWidth, kHeight));
        if (allCheapest) {
            passes(covered.screens(), true);
        } else {
            passes(covered.general, false);
            passes(covered.cheapest, true);
        }
        gl_->endFrame();
        glFinish();
    }

private:
    static constexpr int kWidth = 640, kHeight = 960;
    void passes(double screens, bool cheapest) {
        for (; screens >= 1; screens -= 1) pass(kHeight, cheapest);
        if (screens > 0) pass(float(kHeight * screens), cheapest);
    }
    void pass(float height, bool cheapest) {
        // Half a texel off samples between texels, where the filter reads four.
        const float du = cheapest ? 0 : 0.5f / kWidth, dv = cheapest ? 0 : 0.5f / kHeight;
        const engine::Color4B colour =
            cheapest ? engine::Color4B{255, 255, 255, 255} : engine::Color4B{254, 254, 254, 255};
        const float w = float(kWidth), top = 1 - height / kHeight;
        const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, height}, {w, height}};
        const Vec2 uvs[4] = {{du, 1 - dv}, {1 - du, 1 - dv}, {du, top + dv}, {1 - du, top + dv}};
        engine::Quad q;
        for (int i = 0; i < 4; ++i) {
            q.v[i].pos = corners[i];
            q.v[i].uv = uvs[i];
            q.v[i].color = colour;
        }
        gl_->drawQuad((cheapest ? cheapest_ : general_).get(), q, engine::BlendFunc::normal());
    }
    engine::GLES2Renderer* gl_;
    engine::RefPtr<engine::Texture> general_, cheapest_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void BM_Screen(benchmark::State& st, const State& s, bool gl) {
    Game game;
    if (!game.start(gl, s.screen, {})) return st.SkipWithError("the game cannot start");
    if (!s.reach()) return st.SkipWithError("the state was not reached");
    frames(5);
    for (auto _ : st) AppEntry::frame(kFrame);
    engine::RenderStats stats = game.renderer->lastFrameStats();
    st.counters["draw_calls"] = stats.drawCalls;
    st.counters["texture_bytes"] = double(stats.textureBytes);
    if (gl && std::string(s.name) == "style1_decorated" && !recordDir.empty()) {
        std::ofstream(recordDir + "/decorated.script") << script.str();
    }
    // The frame against the bound, paired: frames of the state and of the
    // bound in turn, the ratio taken pair by pair, so a machine whose speed
    // drifts moves both alike. A painted make-up screen is paired too with
    // its own frames with the paint hidden: the screen as before any choice.
    auto* renderer = dynamic_cast<engine::GLES2Renderer*>(game.renderer.get());
    if (!gl || !renderer) return;
    // Counted afresh each round: what a screen shows moves (the showcase's
    // mirror lights blink), and each round's bound is what that round shows.
    auto coverage = [renderer] {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene ? Coverage(*renderer).screens(scene) : Covered{};
    };
    std::vector<engine::Node*> paint;
    if (auto* m = dynamic_cast<MakeUpScene*>(screen()); m && m->paint.drawnCount() > 0)
        for (engine::Node* c : m->children())
            if (std::string(c->typeName()) == "MaskLayer" || c->name() == "paintFolded")
                paint.push_back(c);
    auto showPaint = [&paint](bool on) {
        for (engine::Node* n : paint) n->setVisible(on);
    };
    OpaqueBound bound(renderer);
    std::vector<double> ratios, bounds, cheapest, unpainted, covered, cheapShare;
    for (int round = 0; round < 15; ++round) {
        const Covered screens = coverage();
        covered.push_back(screens.screens());
        cheapShare.push_back(screens.screens() > 0 ? screens.cheapest / screens.screens() : 0);
        // The count leaves the caches full of its own work: untimed frames first.
        for (int i = 0; i < 2; ++i) AppEntry::frame(kFrame);
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) AppEntry::frame(kFrame);
        const double frame = msSince(t);
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) bound.frame(screens);
        const double b = msSince(t);
        ratios.push_back(frame / b);
        bounds.push_back(b / 8);
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) bound.frame(screens, true);
        cheapest.push_back(frame / msSince(t));
        if (paint.empty()) continue;
        showPaint(false);
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) AppEntry::frame(kFrame);
        unpainted.push_back(frame / msSince(t));
        showPaint(true);
    }
    st.counters["opaque_screens"] = median(covered);
    st.counters["cheapest_share"] = median(cheapShare);
    st.counters["vs_bound_paired"] = median(ratios);
    st.counters["bound_ms_paired"] = median(bounds);
    st.counters["vs_cheapest_bound_paired"] = median(cheapest);
    if (!unpainted.empty()) st.counters["vs_unpainted_paired"] = median(unpainted);
}

// Waits (on its own thread) for the hand-off picture to be renamed into place
// and notes when: the picture counts as in place at that moment.
class RenameWatch {
public:
    RenameWatch(const std::string& dir, const std::string& name) : name_(name) {
        fd_ = inotify_init1(IN_CLOEXEC);
        if (fd_ >= 0 && inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO) >= 0)
            thread_ = std::thread([this] { watch(); });
    }
    ~RenameWatch() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    // Whether the rename has happened yet.
    bool seen() const { return seen_; }
    // After the rename happened: when it did (false if it was not seen).
    bool wait(std::chrono::steady_clock::time_point& at) {
        if (!thread_.joinable()) return false;
        thread_.join();
        at = at_;
        return seen_;
    }

private:
    void watch() {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return;  // a picture never written
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return;
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len && name_ == e->name) {
                    at_ = std::chrono::steady_clock::now();
                    seen_ = true;
                    return;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
    }
    std::string name_;
    int fd_ = -1;
    std::thread thread_;
    std::chrono::steady_clock::time_point at_;
    std::atomic<bool> seen_{false};
};

// The time is the frame that runs the hand-off (the touch on next to the
// frame's end); "frame_ms" its median over the runs, "normal_frame_ms" that of
// the frames just before it, "frame_after_ms" that of the frame after it (when
// the picture is still being read back), "second_frame_after_ms" that of the
// next (when the make-up screen is built), "in_place_ms" the median from the
// touch to the picture renamed into place, frames running back to back (one slow run on a shared
// machine must not move them).
void BM_Snapshot(benchmark::State& st) {
    std::vector<double> inPlace, frame, normal, after, secondAfter;
    for (auto _ : st) {
        st.PauseTiming();
        auto game = std::make_unique<Game>();
        bool ok = game->start(true, "HairStyleScene", {}) && playLesson<HairStyleScene>(-1) &&
                  decorate<HairStyleScene>();
        auto* s = dynamic_cast<HairStyleScene*>(screen());
        if (!ok || !s) {
            st.ResumeTiming();
            st.SkipWithError("the decorated screen was not reached");
            return;
        }
        frames(600);  // sparkles burnt out
        const Vec2 next = s->nextButton->position();
        const std::string file = game->writable + "/screenshot.png";
        st.SetLabel(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        for (int i = 0; i < 9; ++i) {
            const auto t = std::chrono::steady_clock::now();
            frames(1);
            normal.push_back(msSince(t));
        }
        RenameWatch watch(game->writable, "screenshot.png");
        // The touch that begins on the button runs the hand-off, in its frame.
        st.ResumeTiming();
        const auto tapped = std::chrono::steady_clock::now();
        touch(engine::TouchPhase::Began, next);
        st.PauseTiming();
        frame.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tapped)
                .count());
        // The frames go on, back to back as the driver runs them, until the
        // picture is in place: the read-back may take the frames after the tap.
        for (int i = 0; i < 600 && !watch.seen(); ++i) {
            const auto t = std::chrono::steady_clock::now();
            frames(1);
            if (i == 0) after.push_back(msSince(t));
            if (i == 1) secondAfter.push_back(msSince(t));
        }
        std::chrono::steady_clock::time_point renamed;
        if (watch.wait(renamed))
            inPlace.push_back(std::chrono::duration<double, std::milli>(renamed - tapped).count());
        touch(engine::TouchPhase::Ended, next);
        struct stat info;
        if (::stat(file.c_str(), &info) != 0) st.SkipWithError("no picture was written");
        frames(40);
        if (!recordDir.empty()) std::ofstream(recordDir + "/lesson.script") << script.str();
        game.reset();
        st.ResumeTiming();
    }
    st.counters["frame_ms"] = median(frame);
    st.counters["normal_frame_ms"] = median(normal);
    if (!after.empty()) st.counters["frame_after_ms"] = median(after);
    if (!secondAfter.empty()) st.counters["second_frame_after_ms"] = median(secondAfter);
    if (!inPlace.empty()) st.counters["in_place_ms"] = median(inPlace);
}

void registerAll() {
    for (const State& s : states()) {
        for (bool gl : {true, false}) {
            std::string name = std::string("BM_Screen/") + s.name + (gl ? "/gl" : "/null");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&s, gl](benchmark::State& st) { BM_Screen(st, s, gl); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    benchmark::RegisterBenchmark("BM_Snapshot", BM_Snapshot)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            recordDir = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = int(args.size());
    registerAll();
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
