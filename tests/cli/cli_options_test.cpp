/*
 * Runs argument lists through ParseCliOptions and compares the returned CliOptions with expected
 * values. One table checks how words, options and ports are separated; a second checks help
 * requests and the exact refusal texts. In both, a non-empty error marks a refused list, and the
 * remaining fields are compared only when no error is expected. A last test checks that a refusal
 * doesn't echo a password.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    std::string command;
    std::vector<std::string> words;
    std::vector<std::string> ports;
    // When true, command, words and ports are not compared, so refused rows leave them empty.
    bool error;
};

// GoogleTest finds this overload by argument type and prints the row's name in place of the raw
// struct.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

// The table's tests run as Cases/CliOptionsTest, so the plain TESTs below can share the name
// without a fixture clash.
class CliOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(CliOptionsTest, SplitsCommandWordsAndOptions) {
    const OptionsCase& c = GetParam();
    const CliOptions o = ParseCliOptions(c.args);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
    if (c.error) return;
    EXPECT_EQ(o.command, c.command);
    EXPECT_EQ(o.args, c.words);
    EXPECT_EQ(o.ports, c.ports);
}

// The last argument turns name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores. In the first row both port spellings count, before and after the
// command, giving /dev/a then /dev/b, with x.Nddt as the only word.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliOptionsTest,
    ::testing::Values(
        OptionsCase{"PortsRepeatInOrder",
                    {"--port", "/dev/a", "restore", "x.Nddt", "--port=/dev/b", "--yes"},
                    "restore",
                    {"x.Nddt"},
                    {"/dev/a", "/dev/b"},
                    false},
        // A negative value is a word of the command, not an option.
        OptionsCase{"NegativeValueIsAWord",
                    {"set", "-3.5dB", "0520=-3"},
                    "set",
                    {"-3.5dB", "0520=-3"},
                    {},
                    false},
        OptionsCase{"DoubleDashEndsOptions",
                    {"mode", "save", "1", "--", "--odd"},
                    "mode",
                    {"save", "1", "--odd"},
                    {},
                    false},
        OptionsCase{"PortWithoutName", {"probe", "--port"}, "", {}, {}, true},
        OptionsCase{"UnknownOption", {"probe", "--fast"}, "", {}, {}, true},
        OptionsCase{"UnknownCommand", {"flash"}, "", {}, {}, true},
        OptionsCase{"NoCommand", {"--json"}, "", {}, {}, true},
        OptionsCase{"BadChannel", {"eq", "export", "--channel", "Bass"}, "", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Which command's usage a help asks for, and which options a command refuses.
TEST(CliOptionsTest, HelpAndOptionsAreTheCommandsOwn) {
    struct Case {
        std::vector<std::string> args;
        std::string helpCommand;  // when help is asked
        std::string error;        // what the error says; empty: none
    };
    // Errors are matched in full: -y is reported as --yes, and a repeated port has one message for
    // the same text and another for two paths to one device.
    const Case cases[] = {
        {{"help", "set"}, "set", ""},
        {{"--port", "/dev/a", "restore", "x.Nddt", "--help"}, "restore", ""},
        {{"help"}, "", ""},
        {{"help", "flash"}, "", "unknown command flash"},
        {{"backup", "x.Nddt", "--yes"}, "", "backup does not take --yes"},
        {{"-y", "get", "0520"}, "", "get does not take --yes"},
        {{"ports", "--port", "/dev/a"}, "", "ports does not take --port"},
        {{"probe", "--dry-run"}, "", "probe does not take --dry-run"},
        {{"restore", "x.Nddt", "-y", "--dry-run", "-q", "-v", "--json"}, "", ""},
        {{"diff", "a", "b", "--exit-code"}, "", ""},
        {{"--port", "/dev/a", "--port", "/dev/b", "set", "0520=1"}, "", ""},
        {{"--port", "/dev/a", "set", "0520=1", "--port=/dev/a"}, "", "--port /dev/a is given twice"},
        {{"--port", "/dev/null", "--port", "/dev/../dev/null", "probe"},
         "",
         "/dev/null and /dev/../dev/null are the same port"},
        {{"eq", "export", "--channel", "Main output"},
         "",
         "unknown channel Main output (the channels are Music, MIC, Effect, Main, Center, SUB "
         "and SUR)"},
    };
    for (const Case& c : cases) {
        const CliOptions o = ParseCliOptions(c.args);
        // front() labels a failure, so a row needs at least one argument.
        EXPECT_EQ(o.error, c.error) << c.args.front();
        if (!c.error.empty()) continue;
        EXPECT_EQ(o.helpCommand, c.helpCommand) << c.args.front();
        // A bare help names no command, so it is recognised by its arguments.
        EXPECT_EQ(o.help, !c.helpCommand.empty() || c.args == std::vector<std::string>{"help"});
        if (!o.help) {
            EXPECT_FALSE(CliCommandUsage(o.command).empty()) << o.command;
        }
    }
}

TEST(CliOptionsTest, PasswordOnTheCommandLineIsRefusedWithoutRepeatingIt) {
    for (const auto& args :
         {std::vector<std::string>{"mode", "save", "1", "A", "--password=246813"},
          std::vector<std::string>{"--password", "246813", "probe"}}) {
        const CliOptions o = ParseCliOptions(args);
        // An empty error would pass the search below without proving anything.
        ASSERT_FALSE(o.error.empty());
        EXPECT_EQ(o.error.find("246813"), std::string::npos) << o.error;
    }
}

}  // namespace
}  // namespace vantrel
