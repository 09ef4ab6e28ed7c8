// The game's own screens, headless at 640 × 960, frame by frame: with GLES2 on
// Mesa's software GL (each frame finished, as the driver's frame end does) and
// with the null renderer. Each state is reached by playing the game in-process
// (strokes follow the live guides and comb), then frames are timed.
//
// Counters: draw calls and texture bytes (every picture and target the GPU
// holds) of the last frame; `opaque_screens`, the pixels with alpha above 0 of
// every picture drawn (sprites and particles), in screens' worth (640 × 960).
// The bound draws that many screens of an opaque picture in full-screen passes:
// the cost of shading only what can be seen. It is timed in the state's own
// process, in turn with the state's frames (`vs_bound_paired`), never apart.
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

#include "Classes/app/AppEntry.h"
#include "Classes/screens/HairStyle2Scene.h"
#include "Classes/screens/HairStyle3Scene.h"
#include "Classes/screens/HairStyleScene.h"
#include "Classes/screens/MakeUpScene.h"
#include "bench/MakeUpPlay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/HeadlessGraphics.h"

#ifndef TRESSORIA_ASSET_DIR
#define TRESSORIA_ASSET_DIR "assets"
#endif

using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
std::string recordDir;  // --record

// What the player did, as driver commands.
std::ostringstream script;

void frames(int n) {
    for (int i = 0; i < n; ++i) AppEntry::frame(kFrame);
    if (n > 0) script << "frames " << n << "\n";
}

void touch(engine::TouchPhase phase, Vec2 p) {
    engine::Vec2 view = engine::Director::instance().convertToView(p);
    engine::TouchDispatcher::instance().dispatch(phase, {{0, view}});
    AppEntry::frame(kFrame);
    const char* verb = phase == engine::TouchPhase::Began   ? "down"
                       : phase == engine::TouchPhase::Moved ? "move"
                                                            : "up";
    char line[64];
    std::snprintf(line, sizeof line, "%s %.3f %.3f\n", verb, p.x, p.y);
    script << line;
}
void tap(Vec2 p) {
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
}
Vec2 centreOf(const engine::Node* n) {
    return n->convertToWorldSpace(Vec2(n->contentSize().width / 2, n->contentSize().height / 2));
}

// --- the game, started as a host starts it --------------------------------------------------

struct Game {
    std::unique_ptr<engine::Renderer> renderer;
    std::string writable;

    bool start(bool gl, const std::string& first,
               const std::vector<std::pair<std::string, std::string>>& statics) {
        char pattern[] = "/tmp/tressoria-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return false;
        writable = pattern;
        HostServices s;
        s.log = [](const std::string&) {};
        s.assetRoot = TRESSORIA_ASSET_DIR;
        s.writablePath = writable;
        s.audio = std::make_unique<engine::RecordingAudio>();
        s.bridge = std::make_unique<headless::HeadlessBridge>([](const std::string&) {});
        s.firstScreen = first;
        s.statics = statics;
        std::string error;
        if (!AppEntry::start(std::move(s), &error)) return false;
        if (gl) {
            renderer = headless::createRenderer(640, 960);
            if (!dynamic_cast<engine::GLES2Renderer*>(renderer.get())) return false;
        } else {
            renderer = std::make_unique<engine::NullRenderer>();
        }
        HostServices drawing;
        engine::Renderer* r = renderer.get();
        drawing.renderer = r;
        drawing.frameEnd = [r] { headless::finishFrame(*r); };
        AppEntry::start(std::move(drawing));
        AppEntry::rendererInit(640, 960);
        script.str("");
        frames(2);
        return true;
    }
    ~Game() {
        AppEntry::stop();
        renderer.reset();
        std::string rm = "rm -rf '" + writable + "'";
        if (!writable.empty() && std::system(rm.c_str()) != 0)
            std::fprintf(stderr, "cannot remove %s\n", writable.c_str());
    }
};

engine::Node* screen() {
    engine::Scene* s = engine::Director::instance().runningScene();
    return s && !s->children().empty() ? s->children().front() : nullptr;
}

// --- playing a styling screen ---------------------------------------------------------------

// The touch that puts the comb's tip on a point of a guide's arrow.
Vec2 touchFor(const Comb& comb, const StrokeGuide& guide, Vec2 arrowPoint) {
    Vec2 target = guide.arrow->convertToWorldSpace(arrowPoint);
    Vec2 tipInParent = comb.comb->nodeToParentTransform().apply(comb.combTip->position());
    Vec2 combAt =
        comb.comb->parent()->convertToNodeSpace(target) - (tipInParent - comb.comb->position());
    return Vec2(combAt.x - 50, combAt.y);
}

void stroke(StylingShell& s, int n) {
    const StrokeGuide& g = s.guide(n);
    std::vector<Vec2> path{touchFor(s.combing, g, g.startMarker->position())};
    for (int i = 0; i < StrokeGuide::kDots; ++i)
        path.push_back(touchFor(s.combing, g, g.dot(i)->position()));
    path.push_back(touchFor(s.combing, g, g.endMarker->position()));
    touch(engine::TouchPhase::Began, s.combing.comb->position());
    for (Vec2 p : path) touch(engine::TouchPhase::Moved, p);
    touch(engine::TouchPhase::Ended, path.back());
}

// Plays the lesson: strokes what is shown, pins where the ring is, starts every
// comb stage; `maxStrokes` < 0 plays it to the end (decorating open).
template <class Screen>
bool playLesson(int maxStrokes) {
    auto* s = dynamic_cast<Screen*>(screen());
    if (!s) return false;
    int strokes = 0, waits = 0;
    for (int guard = 0; guard < 3000; ++guard) {
        int shown = 0;
        for (int n = 1; n <= Screen::kGuides && !shown; ++n)
            if (s->guide(n).isShown()) shown = n;
        if (shown) {
            if (maxStrokes >= 0 && strokes >= maxStrokes) return true;
            stroke(*s, shown);
            ++strokes;
        } else if (s->rail.isEnabled(4)) {
            tap(centreOf(s->rail.button(4)));
            engine::Sprite* slot = s->pins.slot(s->pins.pinStage);
            if (!slot) return false;
            Vec2 home = s->pins.hairpin->position(), to = slot->position();
            touch(engine::TouchPhase::Began, home);
            touch(engine::TouchPhase::Moved, to);
            touch(engine::TouchPhase::Ended, to);
        } else if (s->rail.isEnabled(1)) {
            tap(centreOf(s->rail.button(1)));
        } else if (!s->rail.isEnabled(6) && ++waits < 5) {
            frames(30);  // a stage may end after an animation
        } else {
            if (!s->rail.isEnabled(6)) {
                std::fprintf(stderr, "lesson stuck after %d strokes, stage %d, pin stage %d, rails",
                             strokes, s->combStage, s->pins.pinStage);
                for (int r = 1; r <= 6; ++r) std::fprintf(stderr, " %d", int(s->rail.isEnabled(r)));
                std::fprintf(stderr, " comb %d\n", int(s->combing.comb->isVisible()));
            }
            return s->rail.isEnabled(6);
        }
    }
    std::fprintf(stderr, "lesson did not end after %d strokes\n", strokes);
    return false;
}

// The tools open: a jewel, a catcher and the clip on the hair.
template <class Screen>
bool decorate() {
    auto* s = dynamic_cast<Screen*>(screen());
    if (!s) {
        std::fprintf(stderr, "not the styling screen\n");
        return false;
    }
    for (int n : {6, 5}) {
        s->rail.enable(n);
        tap(centreOf(s->rail.button(n)));
        frames(70);
        engine::ObjectList* items = n == 6 ? s->tray.jewelItems() : s->tray.catcherItems();
        if (!items || items->count() < 3) {
            std::fprintf(stderr, "grid %d has %zu items\n", n, items ? items->count() : 0);
            return false;
        }
        tap(centreOf(items->itemAt<engine::Sprite>(2)));
        frames(10);
        touch(engine::TouchPhase::Began, Vec2(320, 480));
        touch(engine::TouchPhase::Moved, Vec2(n == 6 ? 400.0f : 250.0f, 640));
        touch(engine::TouchPhase::Ended, Vec2(n == 6 ? 400.0f : 250.0f, 640));
    }
    s->rail.enable(3);
    tap(centreOf(s->rail.button(3)));
    frames(60);
    return true;
}

// Shades chosen and rubbed on, then the bursts of the last one burnt out.
bool paintMakeUp(int choices) {
    auto* s = dynamic_cast<MakeUpScene*>(screen());
    if (!s || s->nextArrow->contentSize().width <= 0) return false;
    for (int i = 0; i < choices; ++i) makeupplay::chooseAndStroke(s, i, false, touch);
    frames(240);
    return s->paint.drawnCount() > 0;
}

// --- states and the frame loop --------------------------------------------------------------

struct State {
    const char* name;
    const char* screen;
    std::function<bool()> reach;
};

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"title", "", [] { return frames(30), true; }},
        {"style1_start", "HairStyleScene", [] { return playLesson<HairStyleScene>(0); }},
        {"style1_mid", "HairStyleScene", [] { return playLesson<HairStyleScene>(60); }},
        {"style1_decorated", "HairStyleScene",
         [] { return playLesson<HairStyleScene>(-1) && decorate<HairStyleScene>(); }},
        {"style2_start", "HairStyle2Scene", [] { return playLesson<HairStyle2Scene>(0); }},
        {"style2_mid", "HairStyle2Scene", [] { return playLesson<HairStyle2Scene>(40); }},
        {"style2_decorated", "HairStyle2Scene",
         [] { return playLesson<HairStyle2Scene>(-1) && decorate<HairStyle2Scene>(); }},
        {"style3_start", "HairStyle3Scene", [] { return playLesson<HairStyle3Scene>(0); }},
        {"style3_mid", "HairStyle3Scene", [] { return playLesson<HairStyle3Scene>(40); }},
        {"style3_decorated", "HairStyle3Scene",
         [] { return playLesson<HairStyle3Scene>(-1) && decorate<HairStyle3Scene>(); }},
        {"makeup", "MakeUpScene", [] { return frames(30), true; }},
        {"makeup_1_shade", "MakeUpScene", [] { return paintMakeUp(1); }},
        {"makeup_30_shades", "MakeUpScene", [] { return paintMakeUp(30); }},
        {"showcase", "LastScene", [] { return frames(60), true; }},
    };
    return all;
}

// The share of a picture's pixels with alpha above 0; 0 for none to draw.
double opaqueShare(const engine::Texture* t) {
    if (!t || t->pixelWidth() <= 0 || t->pixelHeight() <= 0) return 0;
    return double(t->opaquePixels()) / (double(t->pixelWidth()) * t->pixelHeight());
}

// Opaque pixels of every picture drawn this frame, in design points.
double opaquePixels(const engine::Node* n, const engine::Affine& parent, float opacity) {
    if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return 0;
    engine::Affine w = parent * n->nodeToParentTransform();
    float o = opacity * n->opacity() / 255.0f;
    // The opaque share over the area (in the node's space) it covers on screen.
    const double scale = std::fabs(w.a * w.d - w.b * w.c);
    double sum = 0;
    if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && o > 0) {
        const engine::Texture* t = s->texture();
        const engine::Rect r = s->textureRect();
        double share = opaqueShare(t);
        if (t && r.size.width > 0 && r.size.width < t->pixelWidth())
            share = 1;  // a part: assume full
        const engine::Size size = s->contentSize();
        sum += share * double(size.width) * size.height * scale;
    } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(n); p && o > 0) {
        sum += opaqueShare(p->texture()) * p->particleArea() * scale;
    }
    for (const engine::Node* c : n->children()) sum += opaquePixels(c, w, o);
    return sum;
}

// Frames of full-screen passes of an opaque picture, `screens` screens' worth:
// what shading only the opaque pixels of a frame costs.
class OpaqueBound {
public:
    explicit OpaqueBound(engine::GLES2Renderer* gl) : gl_(gl) {
        engine::Image img;
        img.width = 640;
        img.height = 960;
        img.rgba.resize(size_t(640) * 960 * 4);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = static_cast<unsigned char>(i / 4 % 640 / 3);
            img.rgba[i + 1] = static_cast<unsigned char>(i / 4 / 640 / 4);
            img.rgba[i + 2] = 128;
            img.rgba[i + 3] = 255;
        }
        tex_.reset(engine::Texture::createFromImage(img, "bound"));
    }
    void frame(double screens) {
        gl_->beginFrame(640, 960, engine::Size(640, 960));
        double left = screens;
        for (; left >= 1; left -= 1) pass(960);
        if (left > 0) pass(float(960 * left));
        gl_->endFrame();
        glFinish();
    }

private:
    void pass(float height) {
        engine::Quad q;
        const Vec2 corners[4] = {{0, 0}, {640, 0}, {0, height}, {640, height}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 1 - height / 960}, {1, 1 - height / 960}};
        for (int i = 0; i < 4; ++i) {
            q.v[i].pos = corners[i];
            q.v[i].uv = uvs[i];
            q.v[i].color = engine::Color4B{255, 255, 255, 255};
        }
        gl_->drawQuad(tex_.get(), q, engine::BlendFunc::normal());
    }
    engine::GLES2Renderer* gl_;
    engine::RefPtr<engine::Texture> tex_;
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
    engine::Scene* scene = engine::Director::instance().runningScene();
    const double screens =
        scene ? opaquePixels(scene, engine::Affine::identity(), 1) / (640.0 * 960.0) : 0;
    st.counters["opaque_screens"] = screens;
    if (gl && std::string(s.name) == "style1_decorated" && !recordDir.empty()) {
        std::ofstream(recordDir + "/decorated.script") << script.str();
    }
    // The frame against the bound, paired: frames of the state and of the
    // bound in turn, the ratio taken pair by pair, so a machine whose speed
    // drifts moves both alike.
    auto* renderer = dynamic_cast<engine::GLES2Renderer*>(game.renderer.get());
    if (!gl || !renderer) return;
    OpaqueBound bound(renderer);
    std::vector<double> ratios, bounds;
    for (int round = 0; round < 15; ++round) {
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) AppEntry::frame(kFrame);
        const double frame = msSince(t);
        t = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) bound.frame(screens);
        const double b = msSince(t);
        ratios.push_back(frame / b);
        bounds.push_back(b / 8);
    }
    st.counters["vs_bound_paired"] = median(ratios);
    st.counters["bound_ms_paired"] = median(bounds);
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
// the picture is still being read back), "in_place_ms" the median from the
// touch to the picture renamed into place, frames running back to back (one slow run on a shared
// machine must not move them).
void BM_Snapshot(benchmark::State& st) {
    std::vector<double> inPlace, frame, normal, after;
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
