/*
 * Turns a line of text into calls on the game: run() cuts off the comment, splits the rest into
 * words, checks the arguments and acts on the first word. Touch commands go through touch(), which
 * ends in frames(), and frames() steps the game by a fixed 1/60 s. malformed() and failed() store
 * the exit code and the message and give back Stop, which run() returns at once. frameDrawn_ ties
 * frames, surface and shot together: it tells shot whether it must draw before it reads the
 * pixels.
 */
#include "platform/headless/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "Classes/app/AppEntry.h"
#include "engine/app/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/headless/HeadlessBridge.h"
#include "platform/headless/StateDump.h"

namespace headless {

namespace {
// Fixed, not measured: wait 2 is 120 steps however long they take to compute.
constexpr float kFrame = 1.0f / 60.0f;
// The script has one finger: down, move and up share this id, so they form one gesture.
constexpr int kTouchId = 0;

// Any run of whitespace separates words and there is no quoting, so a file name in a script cannot
// contain a space.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word is the number: a NUL byte inside it ends the C string early.
bool toFloat(const std::string& s, float& out) {
    errno = 0;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof takes inf and nan as whole words without setting errno, so isfinite is what refuses
    // them. 1e99 sets ERANGE, and 3x leaves end before the last character.
    return !s.empty() && errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

bool toCount(const std::string& s, long& out) {
    // strtol sets errno on overflow but does not clear it on success, so an old value would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && errno == 0 && end == s.c_str() + s.size() && out >= 0;
}

// A year: far beyond any script, and a frame count a long always holds. Every
// count is held to it, so no line runs for ever.
constexpr long kMaxWaitSeconds = 365L * 24 * 3600;
// 31,536,000 s x 60 = 1,892,160,000, which fits even a 32-bit long (2,147,483,647 at most).
constexpr long kMaxFrames = kMaxWaitSeconds * 60;

bool toFrameCount(const std::string& s, long& out) {
    return toCount(s, out) && out <= kMaxFrames;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& ScriptRunner::commands() {
    // run() does not read this table, so a new command needs a row here and a branch there.
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"frames N", "runs N frames of 1/60 s"},
        {"wait S", "runs ceil(S x 60) frames"},
        {"down|move|up X Y", "that touch at design point (X, Y), then one frame"},
        {"tap X Y", "down, then up"},
        {"drag X1 Y1 X2 Y2 [STEPS]", "down, STEPS moves (10) evenly, up"},
        {"back", "the back key"},
        {"background", "the app enters the background"},
        {"foreground", "the app will enter the foreground"},
        {"surface W H", "the drawing surface is re-created at W x H pixels"},
        {"bridge METHOD ANSWER", "the Java side answers true|false, or is missing|present"},
        {"set NAME VALUE", "writes a shared static member"},
        {"dump FILE|-", "the state as JSON"},
        {"shot FILE", "the current frame as PNG"},
        {"expect-scene NAME", "exit 1 unless NAME is the running screen"},
        {"quit", "stops at once, exit 0"},
    };
    return rows;
}

ScriptRunner::Outcome ScriptRunner::malformed(int lineNumber, const std::string& what) {
    exitCode_ = 2;
    error_ = "script:" + std::to_string(lineNumber) + ": " + what;
    return Outcome::Stop;
}

ScriptRunner::Outcome ScriptRunner::failed(const std::string& what) {
    exitCode_ = 1;
    error_ = what;
    return Outcome::Stop;
}

void ScriptRunner::frames(long n) {
    if (host_.checkOnly) return;
    for (long i = 0; i < n; ++i) AppEntry::frame(kFrame);
    // With n of 0 nothing was drawn, so the flag keeps its value.
    if (n > 0) frameDrawn_ = true;
}

void ScriptRunner::touch(int phase, float x, float y) {
    if (host_.checkOnly) return;
    engine::Vec2 view = engine::Director::instance().convertToView(engine::Vec2(x, y));
    // The panels are asked in view points, after the conversion. With no panelTouch set the first
    // test already holds and the touch goes to the game.
    if (!host_.panelTouch || !host_.panelTouch(phase, view.x, view.y))
        engine::TouchDispatcher::instance().dispatch(static_cast<engine::TouchPhase>(phase),
                                                     {{kTouchId, view}});
    // The frame runs even when a panel kept the touch, so a script's timing does not depend on who
    // took it. A tap costs 2 frames and a drag with the default 10 steps costs 12.
    frames(1);
}

ScriptRunner::Outcome ScriptRunner::run(const std::string& rawLine, int lineNumber) {
    // Without a # find gives npos and substr keeps the whole line. A # inside a word cuts there
    // too, so no argument can contain one.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    // A C string ends at a NUL: the name or number after it would not be the one written.
    if (line.find('\0') != std::string::npos)
        return malformed(lineNumber, "a NUL byte in the line");
    std::vector<std::string> w = split(line);
    if (w.empty()) return Outcome::Continue;
    const std::string& cmd = w[0];
    // w[0] is the command itself, so n arguments make n + 1 words.
    auto args = [&](size_t n) { return w.size() == n + 1; };

    if (cmd == "frames") {
        long n;
        if (!args(1) || !toFrameCount(w[1], n))
            return malformed(lineNumber, "frames takes a frame count (at most a year of frames)");
        frames(n);
    } else if (cmd == "wait") {
        float s;
        if (!args(1) || !toFloat(w[1], s) || s < 0 || s > float(kMaxWaitSeconds))
            return malformed(lineNumber, "wait takes seconds (at most a year)");
        // A part of a frame counts as a whole one: 0.5 gives 30 frames and 0.51 gives 31. For 0
        // the ceiling of -1e-9 is 0, so no frame runs.
        frames(static_cast<long>(std::ceil(double(s) * 60.0 - 1e-9)));
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        float x, y;
        if (!args(2) || !toFloat(w[1], x) || !toFloat(w[2], y))
            return malformed(lineNumber, cmd + " takes a design point X Y");
        // tap passes the first and the last of these tests, so it begins and ends at the same
        // point, one frame apart.
        if (cmd == "down" || cmd == "tap") touch(int(engine::TouchPhase::Began), x, y);
        if (cmd == "move") touch(int(engine::TouchPhase::Moved), x, y);
        if (cmd == "up" || cmd == "tap") touch(int(engine::TouchPhase::Ended), x, y);
    } else if (cmd == "drag") {
        float p[4];
        long steps = 10;
        bool ok = (w.size() == 5 || w.size() == 6);
        for (int i = 0; ok && i < 4; ++i) ok = toFloat(w[1 + i], p[i]);
        if (ok && w.size() == 6) ok = toFrameCount(w[5], steps) && steps > 0;
        if (!ok)
            return malformed(lineNumber,
                             "drag takes X1 Y1 X2 Y2 [STEPS] (a year of steps at most)");
        touch(int(engine::TouchPhase::Began), p[0], p[1]);
        // checkOnly ends the loop at once; otherwise a line with a huge STEPS would spin through
        // touches that do nothing.
        for (long i = 1; i <= steps && !host_.checkOnly; ++i) {
            // Counting from 1 puts the last move on the end point: drag 0 0 100 0 4 has t = 0.25,
            // 0.5, 0.75, 1 and moves to x = 25, 50, 75, 100, then lifts at 100.
            float t = float(i) / float(steps);
            touch(int(engine::TouchPhase::Moved), p[0] + (p[2] - p[0]) * t,
                  p[1] + (p[3] - p[1]) * t);
        }
        touch(int(engine::TouchPhase::Ended), p[2], p[3]);
    } else if (cmd == "back") {
        if (!args(0)) return malformed(lineNumber, "back takes no argument");
        // An unset panelBack counts as not handled, so the game gets the key. Unlike a touch, the
        // key is not followed by a frame here.
        if (!host_.checkOnly && !(host_.panelBack && host_.panelBack()))
            engine::TouchDispatcher::instance().dispatchBackKey();
    } else if (cmd == "background" || cmd == "foreground") {
        if (!args(0)) return malformed(lineNumber, cmd + " takes no argument");
        // With no shared application yet the line is accepted and does nothing.
        if (engine::Application* app = engine::Application::shared()) {
            if (cmd == "background")
                app->applicationDidEnterBackground();
            else
                app->applicationWillEnterForeground();
        }
    } else if (cmd == "surface") {
        long width, height;
        // toCount already refuses negative sizes, and the limit of 16384 keeps the casts to int
        // below exact.
        if (!args(2) || !toCount(w[1], width) || !toCount(w[2], height) || width == 0 ||
            height == 0 || width > 16384 || height > 16384)
            return malformed(lineNumber, "surface takes a size W H in pixels");
        if (host_.checkOnly) return Outcome::Continue;
        // The host changes its surface first, so that rendererInit runs with the new one in place.
        if (host_.resizeSurface) host_.resizeSurface(int(width), int(height));
        AppEntry::rendererInit(int(width), int(height));
        frameDrawn_ = false;  // the new surface holds nothing yet
    } else if (cmd == "bridge") {
        if (!args(2)) return malformed(lineNumber, "bridge takes METHOD ANSWER");
        const std::string& method = w[1];
        const std::string& answer = w[2];
        if (!HeadlessBridge::isMethod(method))
            return malformed(lineNumber, "unknown bridge method " + method);
        if (answer == "present" || answer == "missing") {
            // Needs host_.bridge to be set, also under checkOnly.
            host_.bridge->setPresent(method, answer == "present");
        } else if ((answer == "true" || answer == "false") && HeadlessBridge::isQuery(method)) {
            host_.bridge->setAnswer(method, answer == "true");
        } else {
            // Also reached by true or false for a method that is not a query, since such a method
            // can only be present or missing.
            return malformed(lineNumber, "bad answer " + answer + " for " + method);
        }
    } else if (cmd == "set") {
        if (!args(2)) return malformed(lineNumber, "set takes NAME VALUE");
        if (!AppEntry::setStatic(w[1], w[2]))
            return malformed(lineNumber, "cannot set " + w[1] + " to " + w[2]);
    } else if (cmd == "dump") {
        if (!args(1)) return malformed(lineNumber, "dump takes FILE or -");
        if (host_.checkOnly) return Outcome::Continue;
        std::string json = dumpState();
        if (w[1] == "-") {
            std::cout << json << "\n";
        } else {
            std::ofstream out(w[1], std::ios::binary | std::ios::trunc);
            out << json << "\n";
            // A file that could not be opened leaves the stream failed, so this one test after the
            // write covers that case too.
            if (!out) return failed("cannot write " + w[1]);
        }
    } else if (cmd == "shot") {
        if (!args(1)) return malformed(lineNumber, "shot takes FILE");
        if (host_.checkOnly) return Outcome::Continue;
        // The current frame, drawn first if the surface holds none yet (at the
        // start, or right after `surface`); drawing does not advance the game.
        if (!frameDrawn_) {
            engine::Director::instance().drawScene();
            frameDrawn_ = true;
        }
        engine::Image image;
        // A renderer that draws nothing has no pixels to give, so shot ends the script with exit
        // code 1 there.
        if (!host_.renderer || !host_.renderer->readScreen(image))
            return failed("shot: no frame to read");
        std::string error;
        if (!image.savePng(w[1], &error))
            return failed("shot: cannot write " + w[1] + " (" + error + ")");
    } else if (cmd == "expect-scene") {
        if (!args(1)) return malformed(lineNumber, "expect-scene takes NAME");
        std::string now = runningScreenName();
        // A wrong screen is a failed expectation (1), not a malformed line (2); an empty name is
        // reported as none.
        if (now != w[1])
            return failed("expected scene " + w[1] + ", running " + (now.empty() ? "none" : now));
    } else if (cmd == "quit") {
        if (!args(0)) return malformed(lineNumber, "quit takes no argument");
        exitCode_ = 0;
        return Outcome::Stop;
    } else {
        return malformed(lineNumber, "unknown command " + cmd);
    }
    // Pushes out what dump - wrote before the next line runs, so a program reading the output
    // through a pipe gets it without waiting for the exit.
    std::cout.flush();
    return Outcome::Continue;
}

}  // namespace headless
