/*
 * Fills DesktopOptions by binding each option of the shared parser to a field, then checks the one
 * rule that spans two options. The same table yields the usage and help texts, so an option added
 * in parser() shows up in all three.
 */
#include "platform/desktop/DesktopOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace desktop {

std::string defaultWritableDir() {
    return hostcommon::defaultWritableDir();
}

namespace {

bool parseCount(const std::string& text, int& out) {
    // strtol would accept a leading sign, so it is refused here.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // errno catches numbers too big for long, *end catches trailing text such as "12x", and
    // INT_MAX matters where long is wider than int. Zero is refused because frames == 0 means no
    // limit.
    if (errno != 0 || *end != '\0' || v <= 0 || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// The table of options, bound to `out`.
hostcommon::OptionParser parser(DesktopOptions& out) {
    hostcommon::OptionParser p("tressoria");
    hostcommon::Option frames;
    frames.flag = "--frames";
    frames.value = "N";
    frames.help = "quits after N frames (for checks and screenshots)";
    // Captures `out` by reference, so the parser must not outlive the options it fills.
    frames.take = [&out](const std::string& v, std::string& error) {
        if (parseCount(v, out.frames)) return true;
        error = "--frames takes a positive whole number, not " + v;
        return false;
    };
    p.add(hostcommon::assetsOption(out.assets))
        .add(hostcommon::writableOption(out.writable))
        .add(hostcommon::startOption(out.start))
        .add(hostcommon::setOption(out.sets))
        .add(frames)
        .add(hostcommon::textOption("--screenshot", "FILE",
                                    "with --frames: writes the last frame as PNG", out.screenshot))
        .addSection("keys", {{"Escape", "the back key"}});
    return p;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets,
                  DesktopOptions& out, std::string& error) {
    // Starts from a clean value and sets the defaults before parsing, so that given options
    // replace them.
    out = DesktopOptions{};
    out.assets = defaultAssets;
    out.writable = defaultWritableDir();
    switch (parser(out).parse(args, error)) {
        // Help succeeds at once, skipping the screenshot check below.
        case hostcommon::OptionParser::Outcome::Help:
            out.help = true;
            return true;
        case hostcommon::OptionParser::Outcome::Error:
            return false;
        case hostcommon::OptionParser::Outcome::Run:
            break;
    }
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames";
        return false;
    }
    return true;
}

std::string usageText() {
    // The table needs something to bind to, but nothing is parsed into it here.
    DesktopOptions scratch;
    return parser(scratch).usage();
}

std::string helpText() {
    DesktopOptions scratch;
    return parser(scratch).help();
}

}  // namespace desktop
