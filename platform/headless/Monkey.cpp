/*
 * Drives the game with seeded random events to bring out crashes and error lines. Monkey::run
 * calls event once per step; event rolls a kind of input, sends it through the touch dispatcher,
 * application, host or bridge, and usually steps the director by some frames. Log lines passed to
 * logged are checked for faults and counted in errors_, which decides the result of run. The index
 * of the current event is also kept outside the class, where the crash hooks installed by
 * watchForCrashes can read it. The random draws share one generator, so adding, removing or
 * reordering a draw changes what a given seed replays.
 */
#include "platform/headless/Monkey.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/base/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/StateDump.h"

namespace headless {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Index of the event being run, or -1 outside the event loop, which keeps reportCrash silent.
long inFlight = -1;

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The world points of a node's content corners, boxed.
engine::Rect worldBox(const engine::Node* node) {
    // All four corners are needed because rotation can make any of them the extreme: a 100 x 50
    // node turned by 90 degrees gets a box of 50 x 100.
    engine::Size s = node->contentSize();
    engine::Vec2 c[4] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                         node->convertToWorldSpace(engine::Vec2(s.width, 0)),
                         node->convertToWorldSpace(engine::Vec2(0, s.height)),
                         node->convertToWorldSpace(engine::Vec2(s.width, s.height))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const engine::Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

engine::Vec2 centreOf(const engine::Node* node) {
    engine::Size s = node->contentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// Looks at direct children only, so a guide's markers are not confused with those of another guide
// deeper in the tree.
engine::Node* childNamed(engine::Node* node, const std::string& name) {
    for (engine::Node* c : node->children())
        if (c->name() == name) return c;
    return nullptr;
}

// Depth first, the node itself before its children, and the first match wins. Visibility is not
// considered, so callers that care also ask shown.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (engine::Node* c : node->children())
        if (engine::Node* found = findNamed(c, name)) return found;
    return nullptr;
}

// A node counts as shown when it and all its ancestors are visible, since hiding a parent hides
// what is below it.
bool shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

long monkeyEventInFlight() {
    return inFlight;
}

namespace {
unsigned long long crashSeed = 0;

// Signal-safe: formats by hand and writes once.
void reportCrash() {
    if (inFlight < 0) return;
    char line[160];
    char* p = line;
    // Stops one short of the buffer's end, cutting an overlong line instead of overrunning it.
    auto put = [&p, &line](const char* text) {
        while (*text && p < line + sizeof line - 1) *p++ = *text++;
    };
    // Digits come out last first, so 120 is collected as 0, 2, 1 and then reversed. The do loop
    // runs at least once, which prints 0 as "0".
    auto number = [&put](unsigned long long n) {
        char digits[24];
        int k = 0;
        do digits[k++] = char('0' + n % 10);
        while ((n /= 10) && k < 23);
        char out[24];
        for (int i = 0; i < k; ++i) out[i] = digits[k - 1 - i];
        out[k] = 0;
        put(out);
    };
    put("\n[monkey] failed at event ");
    number(static_cast<unsigned long long>(inFlight));
    put(" of seed ");
    number(crashSeed);
    put(": replay with --monkey ");
    // An index turned into a count: reaching event 41, counted from 0, takes 42 events.
    number(static_cast<unsigned long long>(inFlight) + 1);
    put(" --seed ");
    number(crashSeed);
    put("\n");
    ssize_t ignored = ::write(STDOUT_FILENO, line, size_t(p - line));
    (void)ignored;
}

void onFatalSignal(int sig) {
    reportCrash();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
}  // namespace

}  // namespace headless

// The sanitizers call this before they end the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace headless {

// The seed is stored before a hook is installed, so a report cannot show an old one. The weak
// symbol is null when no sanitizer is linked in, and then plain signal handlers are used.
void watchForCrashes(unsigned long long seed) {
    crashSeed = seed;
    if (__sanitizer_set_death_callback) {
        // The sanitizers keep their own signal handlers and report first.
        __sanitizer_set_death_callback(reportCrash);
        return;
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, onFatalSignal);
}

Monkey::Monkey(Host host, uint64_t seed) : host_(std::move(host)), seed_(seed), random_(seed) {
    engine::Size frame = engine::Director::instance().frameSize();
    // The starting size is kept as the base for later resizes, so the director must already know
    // its frame size. The floor of 16 avoids an empty surface.
    startW_ = std::max(16, int(frame.width));
    startH_ = std::max(16, int(frame.height));
}

// A case-sensitive search for fragments anywhere in the line. New log wording that contains one of
// them counts as an error in a run.
bool Monkey::isErrorLine(const std::string& line) {
    static const char* const kFaults[] = {"missing:",  "cannot",     "malformed",    "unusable",
                                          "Could not", "incomplete", "no flag slot", "refused"};
    for (const char* f : kFaults)
        if (line.find(f) != std::string::npos) return true;
    return false;
}

void Monkey::logged(const std::string& line) {
    if (!isErrorLine(line)) return;
    // A file the game writes and reads back (the snapshot) is missing when the
    // run started past the screen that writes it; the game leaves it out.
    const std::string& writable = engine::FileSystem::writablePath();
    // The check for an empty path matters: without it the search would be for "/" alone, and a
    // missing asset with a slash in its path would be forgiven. Other faults on writable files
    // still count.
    if (!writable.empty() && line.find(writable + "/") != std::string::npos &&
        line.find("missing") != std::string::npos)
        return;
    ++errors_;
    // sent_ rises after an event finishes, so during an event it is that event's own index, the
    // same number reportCrash prints.
    std::cout << "[monkey] error line at event " << sent_ << " of seed " << seed_ << ": " << line
              << "\n";
}

bool Monkey::run(long events) {
    // The result covers this call alone, while errors_, sent_ and visited_ carry on over repeated
    // runs.
    long before = errors_;
    std::string name = runningScreenName();
    if (!name.empty()) visited_.insert(name);
    for (long i = 0; i < events; ++i) {
        inFlight = sent_;
        event();
        ++sent_;
        // Screens are sampled between events, so one that comes and goes within a single event is
        // not listed.
        name = runningScreenName();
        if (!name.empty()) visited_.insert(name);
    }
    inFlight = -1;
    // Let the last changes finish, so their faults show too.
    frames(60);
    return errors_ == before;
}

std::string Monkey::summary() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::string screens;
    for (const std::string& s : visited_) screens += (screens.empty() ? "" : ",") + s;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "[monkey] events %ld, screens %zu (%s), peak memory %ld KiB, errors %ld, seed %llu", sent_,
        visited_.size(), screens.c_str(), long(usage.ru_maxrss), errors_,
        static_cast<unsigned long long>(seed_));
    return line;
}

void Monkey::frames(int n) {
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < n; ++i) director.mainLoop(kFrame);
}

// ids and at run in parallel, one point per finger. Points are in world coordinates and are
// converted to view coordinates for the dispatcher.
void Monkey::touches(int phase, const std::vector<int>& ids, const std::vector<engine::Vec2>& at) {
    std::vector<engine::TouchInput> set;
    engine::Director& director = engine::Director::instance();
    for (size_t i = 0; i < ids.size(); ++i) set.push_back({ids[i], director.convertToView(at[i])});
    engine::TouchDispatcher::instance().dispatch(static_cast<engine::TouchPhase>(phase), set);
}

void Monkey::collect(engine::Node* node, std::vector<engine::Rect>& boxes,
                     std::vector<engine::Node*>& guides) const {
    // A hidden node ends the walk for its whole subtree.
    if (!node->isVisible()) return;
    engine::Size s = node->contentSize();
    // Nodes without an area, or 2000 units and more on a side, give no box to aim at, but their
    // children are still visited.
    if (s.width > 0 && s.height > 0 && s.width < 2000 && s.height < 2000)
        boxes.push_back(worldBox(node));
    // The start marker tells a usable guide from other nodes whose names merely begin with
    // "guide".
    if (startsWith(node->name(), "guide") && childNamed(node, "startMarker"))
        guides.push_back(node);
    for (engine::Node* c : node->children()) collect(c, boxes, guides);
}

// Three times in four a point inside something shown; otherwise anywhere, a
// little beyond the edges too.
engine::Vec2 Monkey::somewhere() {
    std::uniform_real_distribution<float> unit(0, 1);
    if (unit(random_) < 0.75f) {
        std::vector<engine::Rect> boxes;
        std::vector<engine::Node*> guides;
        if (engine::Scene* scene = engine::Director::instance().runningScene())
            collect(scene, boxes, guides);
        if (!boxes.empty()) {
            const engine::Rect& b = boxes[random_() % boxes.size()];
            return engine::Vec2(b.minX() + unit(random_) * b.size.width,
                                b.minY() + unit(random_) * b.size.height);
        }
    }
    // Covers x from -20 to 660 and y from -20 to 980, which is the 640 x 960 design space with a
    // margin of 20. Also reached when nothing shown has a usable box.
    return engine::Vec2(-20 + unit(random_) * 680, -20 + unit(random_) * 1000);
}

void Monkey::tap() {
    engine::Vec2 p = somewhere();
    touches(int(engine::TouchPhase::Began), {0}, {p});
    // Zero to two frames; with zero, the press and release arrive with no frame between them.
    frames(int(random_() % 3));
    touches(int(engine::TouchPhase::Ended), {0}, {p});
    frames(1);
}

// One to three fingers down, wandering, lifted in any order (or cancelled).
void Monkey::fingers() {
    int count = 1 + int(random_() % 3);
    std::vector<int> ids;
    std::vector<engine::Vec2> at;
    for (int i = 0; i < count; ++i) {
        ids.push_back(i);
        at.push_back(somewhere());
    }
    touches(int(engine::TouchPhase::Began), ids, at);
    frames(1);
    int moves = int(random_() % 12);
    for (int m = 0; m < moves; ++m) {
        for (engine::Vec2& p : at) {
            // A step of -40 to 40 units on each axis: a remainder of 0 gives -40 and 80 gives 40.
            p.x += float(int(random_() % 81) - 40);
            p.y += float(int(random_() % 81) - 40);
        }
        touches(int(engine::TouchPhase::Moved), ids, at);
        frames(1);
    }
    // Decided once for the gesture, so the fingers are either all lifted or all cancelled.
    bool cancel = random_() % 10 == 0;
    while (!ids.empty()) {
        size_t k = random_() % ids.size();
        touches(int(cancel ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended), {ids[k]},
                {at[k]});
        // Both lists lose the same index, which keeps each remaining finger paired with its point.
        ids.erase(ids.begin() + long(k));
        at.erase(at.begin() + long(k));
        frames(int(random_() % 2));
    }
    frames(1);
}

// A shown guide walked from its start marker over its dots to its end marker,
// holding the comb by the point that puts its tip on the path when there is one.
void Monkey::dragAlongGuide() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    std::vector<engine::Rect> boxes;
    std::vector<engine::Node*> guides;
    collect(scene, boxes, guides);
    if (guides.empty()) {
        // Something shown dragged onto something else (a pin to its slot, a jewel).
        engine::Vec2 from = somewhere(), to = somewhere();
        touches(int(engine::TouchPhase::Began), {0}, {from});
        for (int i = 1; i <= 8; ++i) {
            touches(int(engine::TouchPhase::Moved), {0}, {from + (to - from) * (i / 8.0f)});
            frames(1);
        }
        touches(int(engine::TouchPhase::Ended), {0}, {to});
        frames(1);
        return;
    }
    engine::Node* guide = guides[random_() % guides.size()];
    std::vector<engine::Vec2> path;
    const char* const parts[] = {"startMarker", "dot1", "dot2", "dot3", "dot4", "endMarker"};
    // Guides may have fewer dots; absent parts are skipped and the path joins the ones found, in
    // this order.
    for (const char* part : parts)
        if (engine::Node* n = childNamed(guide, part)) path.push_back(centreOf(n));
    if (path.size() < 2) return;
    engine::Vec2 grip = path.front(), offset;
    engine::Node* comb = findNamed(scene, "comb");
    engine::Node* tip = findNamed(scene, "combTip");
    if (comb && shown(comb)) {
        grip = centreOf(comb);
        // The offset keeps the tip on the path if the comb follows the finger. With the comb's
        // centre at (300, 500) and the tip's at (300, 440) it is (0, 60), so path point (100, 200)
        // puts the finger at (100, 260).
        if (tip) offset = grip - centreOf(tip);
    }
    touches(int(engine::TouchPhase::Began), {0}, {grip});
    frames(1);
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Starts at 1 because the segment's first point was the previous one's last. A full guide
        // has six points, so five segments and 20 moves.
        for (int s = 1; s <= 4; ++s) {
            engine::Vec2 p = path[i] + (path[i + 1] - path[i]) * (s / 4.0f) + offset;
            touches(int(engine::TouchPhase::Moved), {0}, {p});
            frames(1);
        }
    }
    touches(int(engine::TouchPhase::Ended), {0}, {path.back() + offset});
    frames(1);
}

void Monkey::event() {
    // The limits are cumulative percentages: 34 taps, 22 finger gestures, 16 drags, 10 short
    // waits, 2 long waits, 4 back keys, 4 trips to the background, 3 resizes and 5 bridge changes.
    // Without a bridge the last 5 do nothing.
    int roll = int(random_() % 100);
    if (roll < 34) {
        tap();
    } else if (roll < 56) {
        fingers();
    } else if (roll < 72) {
        dragAlongGuide();
    } else if (roll < 82) {
        frames(1 + int(random_() % 30));
    } else if (roll < 84) {
        // Long enough for the loading screen's timers and the fades.
        frames(60 + int(random_() % 600));
    } else if (roll < 88) {
        engine::TouchDispatcher::instance().dispatchBackKey();
        frames(1);
    } else if (roll < 92) {
        engine::Application* app = engine::Application::shared();
        if (!app) return;
        app->applicationDidEnterBackground();
        // Up to four frames are stepped while in the background, so the game must cope with frames
        // arriving there.
        frames(int(random_() % 5));
        app->applicationWillEnterForeground();
        frames(1);
    } else if (roll < 95) {
        // Half to twice the size the run started with.
        surfaceW_ = std::max(16, startW_ / 2 + int(random_() % unsigned(startW_ * 3 / 2 + 1)));
        surfaceH_ = std::max(16, startH_ / 2 + int(random_() % unsigned(startH_ * 3 / 2 + 1)));
        // The surface changes before the game is told the new size, so that it does not set up for
        // a screen that is not there yet. From a start width of 640 the new width is 320 plus 0 to
        // 960, so 320 to 1280.
        if (host_.resizeSurface) host_.resizeSurface(surfaceW_, surfaceH_);
        AppEntry::rendererInit(surfaceW_, surfaceH_);
        frames(1);
    } else if (host_.bridge) {
        const std::vector<AppEntry::JavaMethod> methods = AppEntry::javaMethods();
        if (methods.empty()) return;
        const AppEntry::JavaMethod& m = methods[random_() % methods.size()];
        // A query has its answer changed about half the time; otherwise, like other methods, it is
        // made present three times in four. A change of presence shows at the game's next lookup.
        if (HeadlessBridge::isQuery(m.name) && random_() % 2) {
            host_.bridge->setAnswer(m.name, random_() % 2 == 0);
        } else {
            // Mostly present: a missing method is rare on a real phone.
            host_.bridge->setPresent(m.name, random_() % 4 != 0);
        }
        frames(1);
    }
}

}  // namespace headless
