#pragma once
// The command line every host program reads: one table of options, each with its
// value's name and one line of help, from which the parser, the usage line and
// `--help` are all made, so they cannot disagree.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hostcommon {

struct Option {
    std::string flag;   // "--assets"
    std::string value;  // the value's name in the help ("DIR"); empty: a switch
    std::string help;   // one line
    bool repeatable = false;
    // Takes the value ("" for a switch); false with `error` set when it is bad.
    std::function<bool(const std::string& value, std::string& error)> take;
};

class OptionParser {
public:
    enum class Outcome { Run, Help, Error };
    using Row = std::pair<std::string, std::string>;  // what to type, what it does

    explicit OptionParser(std::string program) : program_(std::move(program)) {}

    // Options are listed in the order they are added.
    OptionParser& add(Option option);
    // A table printed after the options by --help (the script commands).
    OptionParser& addSection(std::string heading, std::vector<Row> rows);

    // Help as soon as --help is seen; Error with `error` on an unknown option, a
    // missing or empty value, or a value an option refuses. An option given twice
    // keeps its last value unless it is repeatable.
    Outcome parse(const std::vector<std::string>& args, std::string& error) const;

    // "usage: PROGRAM [--assets DIR] ... | --help"
    std::string usage() const;
    // The usage line, every option with its help, then every section.
    std::string help() const;
    const std::string& program() const { return program_; }

private:
    struct Section {
        std::string heading;
        std::vector<Row> rows;
    };
    std::string program_;
    std::vector<Option> options_;
    std::vector<Section> sections_;
};

// An option whose value is stored as given.
Option textOption(std::string flag, std::string value, std::string help, std::string& target);

// The options every host takes, with the same names and words everywhere.
using Assignment = std::pair<std::string, std::string>;  // NAME, VALUE
Option assetsOption(std::string& target);
Option writableOption(std::string& target);
Option startOption(std::string& target);
Option setOption(std::vector<Assignment>& target);  // repeatable --set NAME=VALUE

// $XDG_DATA_HOME/tressoria, else ~/.local/share/tressoria.
std::string defaultWritableDir();
// Creates `path` and its parents; false when one cannot be made.
bool makeDirs(const std::string& path);

}  // namespace hostcommon
