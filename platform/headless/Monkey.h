#pragma once
// Random play for the headless driver: touches with up to three fingers (most
// of them on what the screen shows), taps, drags along the shown guides, the
// back key, trips to the background, surface re-creations at random sizes and
// changing bridge answers. The same seed gives the same events, so a failure
// replays from its seed and event number. Its own generator: the game's
// lrand48 sequence is left as it would be.

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace headless {

class HeadlessBridge;

class Monkey {
public:
    struct Host {
        HeadlessBridge* bridge = nullptr;
        std::function<void(int width, int height)> resizeSurface;
    };

    Monkey(Host host, uint64_t seed);

    // Sends `events` events; false when an error line was logged meanwhile.
    bool run(long events);
    // Hand every engine log line here: error lines are counted and reported.
    void logged(const std::string& line);
    // "[monkey] events ..., screens ..., peak memory ... KiB, errors ..., seed ...".
    std::string summary() const;

    // True for a log line that reports a fault (a missing or broken file, a
    // failed save, a renderer that cannot go on).
    static bool isErrorLine(const std::string& line);

private:
    void event();
    void frames(int n);
    void touches(int phase, const std::vector<int>& ids, const std::vector<engine::Vec2>& at);
    engine::Vec2 somewhere();
    void tap();
    void fingers();
    void dragAlongGuide();
    void collect(engine::Node* node, std::vector<engine::Rect>& boxes,
                 std::vector<engine::Node*>& guides) const;

    Host host_;
    uint64_t seed_;
    std::mt19937_64 random_;
    long sent_ = 0;
    long errors_ = 0;
    std::set<std::string> visited_;
    int startW_ = 640, startH_ = 960;  // the surface the run began with
    int surfaceW_ = 640, surfaceH_ = 960;
};

// The event now being sent; -1 when idle.
long monkeyEventInFlight();
// From now on a crash during an event prints the seed and the event number
// that replay it.
void watchForCrashes(unsigned long long seed);

}  // namespace headless
