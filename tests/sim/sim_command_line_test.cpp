#include "sim/sim_command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "sim/starting_values.h"
#include "sim/unit_state_json.h"

namespace vantrel {
namespace {

// Every setting the command line makes, one per line, so that a case shows what else moved.
std::string Settings(const SimCommandLine& line) {
    const SimFaults& f = line.faults;
    std::ostringstream out;
    out << "silentAfterFrames " << f.silentAfterFrames << "\ndropAckEvery " << f.dropAckEvery
        << "\nbadChecksumEvery " << f.badChecksumEvery << "\nstrayBytes " << f.strayBytes
        << "\ncutFrameAfter " << f.cutFrameAfter << "\ndeaf " << f.deaf << "\nduplicateAcks "
        << f.duplicateAcks << "\nspoilAckEvery " << f.spoilAckEvery << "\nlateReplyMs";
    for (const int ms : f.lateReplyMs) out << ' ' << ms;
    out << "\nbusyAfterWriteMs " << f.busyAfterWriteMs << "\nlateDuplicateAckMs "
        << f.lateDuplicateAckMs << "\nunplugSeconds " << f.unplugSeconds << "\nhealAfterFrames "
        << f.healAfterFrames << "\npaced " << f.paced << "\nstrike " << std::hex << f.strike.address
        << std::dec << " = " << f.strike.value << " # " << f.strike.occurrence << "\nlink "
        << line.linkPath << "\ndump " << line.dumpPath << "\nverbose " << line.verbose
        << "\nidentification ";
    if (line.identification)
        for (const int byte : *line.identification) out << std::hex << byte << std::dec << ' ';
    out << "\nexitOnEof " << line.exitOnEof << "\nhelp " << line.help << "\nversion "
        << line.version << "\n";
    return out.str();
}

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    // What the option changes in a command line of no options.
    std::function<void(SimCommandLine&)> sets;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
    for (const std::string& arg : c.args) *out << arg << ' ';
}

class SimOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SimOptionTest, SetsItsSettingAndNoOther) {
    const SimCommandLine line = ParseSimCommandLine(GetParam().args);
    ASSERT_EQ(line.error, "");
    SimCommandLine expected;
    GetParam().sets(expected);
    EXPECT_EQ(Settings(line), Settings(expected));
}

INSTANTIATE_TEST_SUITE_P(
    EachOption, SimOptionTest,
    ::testing::Values(
        OptionCase{"None", {}, [](SimCommandLine&) {}},
        OptionCase{
            "Silent", {"--silent"}, [](SimCommandLine& l) { l.faults.silentAfterFrames = 0; }},
        OptionCase{"SilentAfter",
                   {"--silent-after", "4"},
                   [](SimCommandLine& l) { l.faults.silentAfterFrames = 4; }},
        OptionCase{"Deaf", {"--deaf"}, [](SimCommandLine& l) { l.faults.deaf = true; }},
        OptionCase{"DropAckEvery",
                   {"--drop-ack-every", "3"},
                   [](SimCommandLine& l) { l.faults.dropAckEvery = 3; }},
        OptionCase{"BadChecksumEvery",
                   {"--bad-checksum-every", "5"},
                   [](SimCommandLine& l) { l.faults.badChecksumEvery = 5; }},
        OptionCase{
            "StrayBytes", {"--stray-bytes"}, [](SimCommandLine& l) { l.faults.strayBytes = true; }},
        OptionCase{"CutFrameAfter",
                   {"--cut-frame-after", "2"},
                   [](SimCommandLine& l) { l.faults.cutFrameAfter = 2; }},
        OptionCase{"DuplicateAcks",
                   {"--duplicate-acks"},
                   [](SimCommandLine& l) { l.faults.duplicateAcks = true; }},
        // The usage promises the second acknowledgement 40 ms after the first.
        OptionCase{"LateDuplicateAcks",
                   {"--late-duplicate-acks"},
                   [](SimCommandLine& l) { l.faults.lateDuplicateAckMs = 40; }},
        OptionCase{"SpoilAckEvery",
                   {"--spoil-ack-every", "2"},
                   [](SimCommandLine& l) { l.faults.spoilAckEvery = 2; }},
        OptionCase{"LateReplies",
                   {"--late-replies", "1050,1200,1500"},
                   [](SimCommandLine& l) {
                       l.faults.lateReplyMs = {1050, 1200, 1500};
                   }},
        OptionCase{"OneLateReply",
                   {"--late-replies", "700"},
                   [](SimCommandLine& l) { l.faults.lateReplyMs = {700}; }},
        OptionCase{"BusyAfterWrite",
                   {"--busy-after-write", "300"},
                   [](SimCommandLine& l) { l.faults.busyAfterWriteMs = 300; }},
        OptionCase{"UnplugFor",
                   {"--unplug-for", "3"},
                   [](SimCommandLine& l) { l.faults.unplugSeconds = 3; }},
        OptionCase{"HealAfterFrames",
                   {"--heal-after-frames", "6"},
                   [](SimCommandLine& l) { l.faults.healAfterFrames = 6; }},
        OptionCase{"StrikeAtAValueAndOccurrence",
                   {"--strike-at", "0910=3#2"},
                   [](SimCommandLine& l) {
                       l.faults.strike = {0x0910, 3, 2};
                   }},
        // Hex digits, any word, the first frame to the address.
        OptionCase{"StrikeAtAnAddressOnly",
                   {"--strike-at", "0A3f"},
                   [](SimCommandLine& l) {
                       l.faults.strike = {0x0A3F, -1, 1};
                   }},
        OptionCase{"Unpaced", {"--unpaced"}, [](SimCommandLine& l) { l.faults.paced = false; }},
        OptionCase{
            "Link", {"--link", "/tmp/unit"}, [](SimCommandLine& l) { l.linkPath = "/tmp/unit"; }},
        OptionCase{"Dump",
                   {"--dump", "/tmp/unit.json"},
                   [](SimCommandLine& l) { l.dumpPath = "/tmp/unit.json"; }},
        OptionCase{"Identification",
                   {"--identification", "01a2C0fF"},
                   [](SimCommandLine& l) { l.identification = {{0x01, 0xA2, 0xC0, 0xFF}}; }},
        OptionCase{"Verbose", {"--verbose"}, [](SimCommandLine& l) { l.verbose = true; }},
        OptionCase{"ExitOnEof", {"--exit-on-eof"}, [](SimCommandLine& l) { l.exitOnEof = true; }},
        OptionCase{"Help", {"--help"}, [](SimCommandLine& l) { l.help = true; }},
        OptionCase{"ShortHelp", {"-h"}, [](SimCommandLine& l) { l.help = true; }},
        OptionCase{"Version", {"--version"}, [](SimCommandLine& l) { l.version = true; }},
        // Options together each keep their own setting; a later one of the same name wins.
        OptionCase{"SeveralTogether",
                   {"--silent-after", "4", "--drop-ack-every", "3", "--unpaced", "--link",
                    "/tmp/unit", "--silent-after", "7", "--strike-at", "0930"},
                   [](SimCommandLine& l) {
                       l.faults.silentAfterFrames = 7;
                       l.faults.dropAckEvery = 3;
                       l.faults.paced = false;
                       l.linkPath = "/tmp/unit";
                       l.faults.strike = {0x0930, -1, 1};
                   }}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(SimCommandLineTest, NonsenseIsRefused) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--drop-ack-every", "0"},
                                                                  {"--bad-checksum-every"},
                                                                  {"--silent-after", "x"},
                                                                  {"--cut-frame-after", "-1"},
                                                                  {"--link"},
                                                                  {"--strike-at", "910"},
                                                                  {"--strike-at", "0910#0"},
                                                                  {"--unplug-for", "0"},
                                                                  {"--late-replies", "1200,"},
                                                                  {"--late-replies"},
                                                                  {"--busy-after-write", "0"},
                                                                  {"--spoil-ack-every", "0"},
                                                                  {"--identification", "01A2C0F"},
                                                                  {"--identification", "01A2C0FG"},
                                                                  {"--identification", "+1A2C0FF"},
                                                                  {"--frobnicate"}})
        EXPECT_NE(ParseSimCommandLine(args).error, "") << args[0];
}

TEST(UnitStateJsonTest, DumpNamesModesButNeverShowsPasswords) {
    UnitState state = StartingUnitState();
    state.modes[2].name = "Say \"hi\"";
    state.keyLockPassword.clear();
    const std::string json = UnitStateJson(state);
    EXPECT_NE(json.find("\"Say \\\"hi\\\"\""), std::string::npos);
    EXPECT_EQ(json.find(state.systemPassword), std::string::npos);
    EXPECT_NE(json.find("\"systemPasswordSet\": true"), std::string::npos);
    EXPECT_NE(json.find("\"keyLockPasswordSet\": false"), std::string::npos);
    EXPECT_NE(json.find("\"identification\": \"56450117\""), std::string::npos);
}

}  // namespace
}  // namespace vantrel
