#pragma once
// Runs the driver's script language one line at a time.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Renderer;
}

namespace headless {

class HeadlessBridge;

class ScriptRunner {
public:
    struct Host {
        HeadlessBridge* bridge = nullptr;
        engine::Renderer* renderer = nullptr;
        std::function<void(int width, int height)> resizeSurface;
        // The host's panels see touches (phase, view point) and the back key first;
        // true keeps them from the game. Empty: the game gets everything.
        std::function<bool(int phase, float viewX, float viewY)> panelTouch;
        std::function<bool()> panelBack;
        // Lines are checked as usual but nothing runs: no frame, touch, surface
        // or file (for the parser's fuzzer).
        bool checkOnly = false;
    };

    enum class Outcome { Continue, Stop };

    explicit ScriptRunner(Host host) : host_(std::move(host)) {}

    // Every command as typed, with what it does, for --help.
    static const std::vector<std::pair<std::string, std::string>>& commands();

    // Runs one line. On a malformed line sets `exitCode` 2 and `error`; on a
    // failed expectation or I/O error 1; on quit 0.
    Outcome run(const std::string& line, int lineNumber);
    int exitCode() const { return exitCode_; }
    const std::string& error() const { return error_; }

private:
    Outcome malformed(int lineNumber, const std::string& what);
    Outcome failed(const std::string& what);
    void frames(long n);
    void touch(int phase, float x, float y);

    Host host_;
    int exitCode_ = 0;
    std::string error_;
    bool frameDrawn_ = false;  // the surface holds the current frame
};

}  // namespace headless
