/*
 * Parses command-line flags against a table of options and prints usage and help from that same
 * table. Each option carries a callback that stores its value, and the factory functions here
 * build options whose callbacks write into variables the caller owns. Two directory helpers choose
 * the default writable path and create a path with its parents.
 */
#include "platform/common/HostOptions.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace hostcommon {

OptionParser& OptionParser::add(Option option) {
    options_.push_back(std::move(option));
    return *this;
}

OptionParser& OptionParser::addSection(std::string heading, std::vector<Row> rows) {
    sections_.push_back({std::move(heading), std::move(rows)});
    return *this;
}

// Callbacks run as their flags are met, so values stored before an error or a --help stay stored.
// Help wins over whatever follows it, but not over an error earlier in the list.
OptionParser::Outcome OptionParser::parse(const std::vector<std::string>& args,
                                          std::string& error) const {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") return Outcome::Help;
        // The first option added under a flag is the one used if two share it.
        auto option = std::find_if(options_.begin(), options_.end(),
                                   [&](const Option& o) { return o.flag == flag; });
        if (option == options_.end()) {
            error = "unknown option " + flag;
            return Outcome::Error;
        }
        std::string value;
        // An empty value name marks a plain switch: it consumes no further argument and its
        // callback receives an empty string.
        if (!option->value.empty()) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = flag + " needs a value (" + option->value + ")";
                return Outcome::Error;
            }
            // The next argument is taken whatever it looks like, so "--assets --set" stores
            // "--set" as the directory.
            value = args[++i];
        }
        if (option->take && !option->take(value, error)) {
            // A callback's own message is kept; this general one fills in only when the string is
            // still empty.
            if (error.empty()) error = "bad value for " + flag + ": " + value;
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

std::string OptionParser::usage() const {
    std::string line = "usage: " + program_;
    for (const Option& o : options_) {
        line += " [" + o.flag;
        if (!o.value.empty()) line += " " + o.value;
        line += o.repeatable ? "]..." : "]";
    }
    return line + " | --help";
}

std::string OptionParser::help() const {
    auto table = [](const std::vector<Row>& rows) {
        size_t width = 0;
        for (const Row& r : rows) width = std::max(width, r.first.size());
        std::string out;
        // Pads the first column to its widest entry plus two: beside "--assets DIR" (12
        // characters), "--help" (6) is followed by 8 spaces.
        for (const Row& r : rows)
            out += "  " + r.first + std::string(width - r.first.size() + 2, ' ') + r.second + "\n";
        return out;
    };
    std::vector<Row> options;
    for (const Option& o : options_)
        options.push_back({o.flag + (o.value.empty() ? "" : " " + o.value), o.help});
    options.push_back({"--help", "this text"});
    std::string out = usage() + "\n\noptions:\n" + table(options);
    for (const Section& s : sections_) out += "\n" + s.heading + ":\n" + table(s.rows);
    return out;
}

Option textOption(std::string flag, std::string value, std::string help, std::string& target) {
    Option o;
    o.flag = std::move(flag);
    o.value = std::move(value);
    o.help = std::move(help);
    // Holds a reference, so the target must outlive the parser that keeps this option. A repeated
    // flag overwrites the earlier value.
    o.take = [&target](const std::string& v, std::string&) {
        target = v;
        return true;
    };
    return o;
}

Option assetsOption(std::string& target) {
    return textOption("--assets", "DIR", "the asset root (default: the pack the build generated)",
                      target);
}

Option writableOption(std::string& target) {
    return textOption("--writable", "DIR",
                      "the game's writable directory, created when missing (default: "
                      "$XDG_DATA_HOME/tressoria)",
                      target);
}

Option startOption(std::string& target) {
    return textOption("--start", "SCREEN",
                      "the first screen, by class name (HairStyleScene), in place of the title",
                      target);
}

Option setOption(std::vector<Assignment>& target) {
    Option o;
    o.flag = "--set";
    o.value = "NAME=VALUE";
    o.help =
        "writes a shared static member before the first screen is built "
        "(CharacterSelectionScene::charSelected=3)";
    o.repeatable = true;
    o.take = [&target](const std::string& v, std::string& error) {
        // Splits at the first equals sign: "A=b=c" gives "A" and "b=c", and "A=" gives an empty
        // value, while "=3" is refused for want of a name.
        size_t eq = v.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set takes NAME=VALUE, not " + v;
            return false;
        }
        target.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        return true;
    };
    return o;
}

// An empty variable counts as unset. With neither variable set the result is
// "./.local/share/tressoria"; nothing is created here.
std::string defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tressoria";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tressoria";
}

bool makeDirs(const std::string& path) {
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a", then "/a/b", where
        // no further slash is found and the loop ends.
        pos = path.find('/', pos + 1);
        std::string partial = path.substr(0, pos);
        if (partial.empty()) continue;
        // A component that already exists is fine, which also makes repeated calls harmless.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported for an ordinary file, so the final path is checked to be a
    // directory. An empty path creates nothing and fails here.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace hostcommon
