/*
 * Checks that command-line words end up in variables the caller owns, and that a bad line is
 * refused with a message naming the culprit. parserFor binds a fresh parser to one Parsed, so a
 * test fills in arguments, parses, and then reads the struct, the error text or the outcome. Words
 * are taken from left to right, and the first one that asks for help or cannot be accepted decides
 * the outcome. The last test is separate and works on real directories under the test temp folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/HostOptions.h"

using hostcommon::OptionParser;

namespace {

struct Parsed {
    // A non-empty default, so a test can tell an option that was not given from one that was.
    std::string assets = "/pack";
    std::string start;
    std::vector<hostcommon::Assignment> sets;
    bool loud = false;
};

// The options write into out through references, so out must outlive the returned parser.
OptionParser parserFor(Parsed& out) {
    OptionParser p("prog");
    hostcommon::Option loud;
    loud.flag = "--loud";
    loud.help = "a switch";
    // The assignment's own value, true, doubles as the handler's return value.
    loud.take = [&out](const std::string&, std::string&) { return out.loud = true; };
    p.add(hostcommon::assetsOption(out.assets))
        .add(hostcommon::startOption(out.start))
        .add(hostcommon::setOption(out.sets))
        .add(loud)
        .addSection("commands", {{"tap X Y", "a tap"}, {"quit", "stops"}});
    return p;
}

TEST(OptionParser, ReadsValuesSwitchesAndRepeats) {
    Parsed out;
    std::string error;
    ASSERT_EQ(parserFor(out).parse({"--assets", "/a", "--assets", "/b", "--loud", "--set", "A::x=1",
                                    "--set", "B::y=2,0", "--set", "C::z="},
                                   error),
              OptionParser::Outcome::Run)
        << error;
    EXPECT_EQ(out.assets, "/b");  // the last one given
    EXPECT_TRUE(out.loud);
    // Order is kept, a comma stays part of the value, and nothing after the equals sign means an
    // empty value. An empty name, as in =3, is refused in the next test.
    EXPECT_EQ(out.sets,
              (std::vector<hostcommon::Assignment>{{"A::x", "1"}, {"B::y", "2,0"}, {"C::z", ""}}));
    Parsed untouched;
    ASSERT_EQ(parserFor(untouched).parse({}, error), OptionParser::Outcome::Run);
    EXPECT_EQ(untouched.assets, "/pack");
}

TEST(OptionParser, RefusesBadLinesWithAMessageNamingTheProblem) {
    const struct {
        std::vector<std::string> args;
        const char* errorHas;
    } cases[] = {
        {{"--size", "10x10"}, "unknown option --size"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unknown option stray"},
        {{"--assets"}, "--assets needs a value (DIR)"},
        {{"--start", ""}, "--start needs a value"},
        {{"--set", "noequals"}, "--set takes NAME=VALUE"},
        {{"--set", "=3"}, "--set takes NAME=VALUE"},
        {{"--loud", "--bogus", "--help"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        Parsed out;
        std::string error;
        EXPECT_EQ(parserFor(out).parse(c.args, error), OptionParser::Outcome::Error)
            << c.args.front();
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

TEST(OptionParser, HelpWinsOverWhatFollowsAndListsEveryOptionAndSection) {
    Parsed out;
    std::string error;
    // Here --help comes before --bogus, so the bad word is not reported. With --bogus first, as in
    // the refusal cases, the result is an error.
    EXPECT_EQ(parserFor(out).parse({"--start", "S", "--help", "--bogus"}, error),
              OptionParser::Outcome::Help);
    EXPECT_EQ(parserFor(out).parse({"-h"}, error), OptionParser::Outcome::Help);

    OptionParser p = parserFor(out);
    EXPECT_EQ(
        p.usage(),
        "usage: prog [--assets DIR] [--start SCREEN] [--set NAME=VALUE]... [--loud] | --help");
    std::string help = p.help();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // help begins with the usage line.
    EXPECT_EQ(help.rfind(p.usage() + "\n", 0), 0u) << help;
    for (const char* line : {"  --assets DIR ", "  --start SCREEN ", "  --set NAME=VALUE ",
                             "  --loud ", "  --help ", "commands:\n", "  tap X Y ", "  quit "})
        EXPECT_NE(help.find(line), std::string::npos) << line << " not in\n" << help;
}

TEST(HostDirectories, MakeDirsCreatesParentsAndRefusesAFileInTheWay) {
    std::string root = ::testing::TempDir() + "host-options-dirs";
    std::string deep = root + "/a/b/c";
    EXPECT_TRUE(hostcommon::makeDirs(deep));
    EXPECT_TRUE(hostcommon::makeDirs(deep));  // already there
    std::string file = root + "/plain";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Something existing at the path is not enough: it must be a directory. The next check puts
    // the file in the place of a parent.
    EXPECT_FALSE(hostcommon::makeDirs(file));
    EXPECT_FALSE(hostcommon::makeDirs(file + "/below"));
    std::remove(file.c_str());
}

}  // namespace
