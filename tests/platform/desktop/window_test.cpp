// The desktop binary end to end on a virtual X display: it opens its window,
// shows the first screen and saves a frame the size of the window; the terminal
// gets one line and the game's log file the rest.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "platform/desktop/WindowGeometry.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the child the
// variables set just before the call.
extern char** environ;

namespace {

// The status stays -1 when the program could not be started or was ended by a signal, so it cannot
// be mistaken for an exit code.
struct Outcome {
    int status = -1;
    std::string output;
};

// argv runs under xvfb-run with its output captured in `log`; `audioDriver`
// empty lets SDL pick the machine's own.
Outcome runUnderXvfb(const std::vector<std::string>& args, const std::string& log,
                     const char* audioDriver = "dummy", const char* debug = nullptr) {
    std::vector<std::string> all = {XVFB_RUN, "-a", "-s", "-screen 0 600x1000x24"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (*audioDriver)
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    if (debug)
        setenv("TRESSORIA_DEBUG", debug, 1);
    else
        unsetenv("TRESSORIA_DEBUG");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // NOTE: in the sanitizer build the child still checks memory errors, but not
    // leaks: SDL unloads the X11 and Mesa libraries before exit, and what they
    // keep through their own globals is then reported as leaked, in no library a
    // suppression can name. Our own code's leaks are checked by the in-process suites.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    Outcome run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// A file that cannot be opened gives an empty string, which parsePlace refuses, so a missing file
// shows up as a failed parse.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own log, in its writable directory.
std::string gameLog(const std::string& data) {
    return readFile(data + "/tressoria.log");
}

TEST(DesktopWindow, ShowsTheTitleScreenAndSavesAFrameOfTheWindowSize) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string shot = dir + "/shot.png";

    Outcome run = runUnderXvfb({TRESSORIA_DESKTOP_BIN, "--writable", dir + "/data", "--frames",
                                "30", "--screenshot", shot},
                               dir + "/log");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = gameLog(dir + "/data");
    const desktop::PixelSize window = desktop::initialWindowSize({600, 1000});
    EXPECT_NE(
        log.find("[window] " + std::to_string(window.width) + "x" + std::to_string(window.height)),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("[scene] MainScene"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));

    std::ifstream in(shot, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::Image::decode(bytes.data(), bytes.size(), image, &error)) << error;
    EXPECT_EQ(image.width, window.width);
    EXPECT_EQ(image.height, window.height);

    // Not blank: the title screen has many colours, and is opaque all over.
    std::set<unsigned> colours;
    size_t transparent = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
        transparent += image.rgba[i + 3] != 255;
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_EQ(transparent, 0u);
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, OpensWhereItWasLeftWhenThatStillFitsAndRemembersItsPlace) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const desktop::PixelSize fresh = desktop::initialWindowSize({600, 1000});
    struct Case {
        const char* remembered;  // null: no file
        int width, height;       // the window it opens
        const char* logs;        // a line it says, or ""
    };
    const std::string freshW = std::to_string(fresh.width), freshH = std::to_string(fresh.height);
    const Case cases[] = {
        {nullptr, fresh.width, fresh.height, ""},
        {"20 30 400 500 0\n", 400, 500, ""},
        {"5000 5000 400 500 0\n", fresh.width, fresh.height, ""},  // off every display
        {"0 0 4000 5000 0\n", fresh.width, fresh.height, ""},      // larger than any
        {"twenty 30 400 500\n", fresh.width, fresh.height, "is not a window place"},
    };
    for (const Case& c : cases) {
        const std::string data = dir + "/data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (c.remembered) std::ofstream(data + "/window.txt") << c.remembered;
        Outcome run = runUnderXvfb({TRESSORIA_DESKTOP_BIN, "--writable", data, "--frames", "5"},
                                   dir + "/log");
        const std::string said = c.remembered ? c.remembered : "none";
        ASSERT_EQ(run.status, 0) << said << run.output;
        const std::string log = gameLog(data);
        EXPECT_NE(log.find("[window] " + std::to_string(c.width) + "x" + std::to_string(c.height)),
                  std::string::npos)
            << said << log;
        if (*c.logs) {
            EXPECT_NE(log.find(c.logs), std::string::npos) << said << log;
        }
        desktop::WindowPlace saved;
        ASSERT_TRUE(desktop::parsePlace(readFile(data + "/window.txt"), saved)) << said;
        EXPECT_EQ(saved.width, c.width) << said;
        EXPECT_EQ(saved.height, c.height) << said;
        EXPECT_FALSE(saved.fullscreen) << said;
    }
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, OpensExactlyWhereItWasLeftUnderADecoratingWindowManager) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::string(OPENBOX).empty()) GTEST_SKIP() << "openbox is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, data = dir + "/data";
    std::filesystem::create_directories(data);
    // Left there by a run before; the manager draws a title bar above it and a
    // border around it, both outside the client area that is remembered.
    const std::string left = "301 220 400 600 0";
    std::ofstream(data + "/window.txt") << left << "\n";
    const int starts = 5;
    Outcome run = runUnderXvfb({"/bin/bash", WINDOW_MANAGER_STARTS, OPENBOX, TRESSORIA_DESKTOP_BIN,
                                data, std::to_string(starts)},
                               dir + "/out");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("[wm] running"), std::string::npos) << run.output;
    std::istringstream lines(run.output);
    int places = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[place] ", 0) != 0) continue;
        ++places;
        EXPECT_EQ(line.substr(8), left) << "start " << places;
    }
    EXPECT_EQ(places, starts) << run.output;
    EXPECT_EQ(gameLog(data).find("not at"), std::string::npos) << gameLog(data);
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, TheAudioDriversOwnMessagesStayOffTheTerminal) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // The machine's own driver: on a box without sound ALSA has much to say.
    Outcome run = runUnderXvfb(
        {TRESSORIA_DESKTOP_BIN, "--writable", dir + "/data", "--frames", "5"}, dir + "/log", "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[debug]"), std::string::npos) << run.output;
    EXPECT_NE(gameLog(dir + "/data").find("[scene] MainScene"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, TheTerminalGetsOneLineAndTheLogFileTheRest) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, data = dir + "/data";
    // Play on the title and on through the loading screen: the game logs as it goes.
    const std::vector<std::string> args = {
        TRESSORIA_DESKTOP_BIN,      "--writable", data, "--start", "LoadingScene", "--set",
        "LoadingScene::sceneNum=1", "--frames",   "90"};
    Outcome quiet = runUnderXvfb(args, dir + "/out");
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "tressoria: log in " + data + "/tressoria.log; keepsakes in " + data +
                                "/keepsakes\n");
    const std::string log = gameLog(data);
    for (const char* line : {"[keepsakes] ", "[window] ", "[scene] LoadingScene\n",
                             "[scene] CharacterSelectionScene fade 0.1\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;

    // Debugging shows every line on the terminal too; the file keeps growing.
    Outcome loud = runUnderXvfb(args, dir + "/out", "dummy", "1");
    ASSERT_EQ(loud.status, 0) << loud.output;
    EXPECT_NE(loud.output.find("[scene] CharacterSelectionScene fade 0.1\n"), std::string::npos)
        << loud.output;
    EXPECT_GT(gameLog(data).size(), log.size());
    std::filesystem::remove_all(dir);
}

TEST(DesktopWindow, BadCommandLinesStopBeforeAnyWindow) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed";
    char pattern[] = "/tmp/tressoria-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // One value that names no known screen and one option that lacks its partner; both must be
    // caught while the command line is still being checked.
    const Case cases[] = {
        {{"--start", "NoSuchScene"}, "unknown screen NoSuchScene"},
        {{"--screenshot", dir + "/x.png"}, "--screenshot needs --frames"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {TRESSORIA_DESKTOP_BIN};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = runUnderXvfb(args, dir + "/log");
        // Status 2 sets a refused command line apart from success and from the -1 of a failed
        // start. The missing "[window]" line shows that it stopped before a window opened.
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[window]"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
