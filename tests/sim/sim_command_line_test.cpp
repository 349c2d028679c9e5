#include "sim/sim_command_line.h"

#include <gtest/gtest.h>

#include "sim/starting_values.h"
#include "sim/unit_state_json.h"

namespace vantrel {
namespace {

TEST(SimCommandLineTest, EachFaultHasItsOption) {
    const SimCommandLine line =
        ParseSimCommandLine({"--silent-after", "4", "--drop-ack-every", "3", "--bad-checksum-every",
                             "5", "--stray-bytes", "--cut-frame-after", "2", "--unpaced", "--link",
                             "/tmp/unit", "--dump", "/tmp/unit.json"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.faults.silentAfterFrames, 4);
    EXPECT_EQ(line.faults.dropAckEvery, 3);
    EXPECT_EQ(line.faults.badChecksumEvery, 5);
    EXPECT_TRUE(line.faults.strayBytes);
    EXPECT_EQ(line.faults.cutFrameAfter, 2);
    EXPECT_FALSE(line.faults.paced);
    EXPECT_EQ(line.linkPath, "/tmp/unit");
    EXPECT_EQ(line.dumpPath, "/tmp/unit.json");
    EXPECT_EQ(ParseSimCommandLine({"--silent"}).faults.silentAfterFrames, 0);
    EXPECT_TRUE(ParseSimCommandLine({"--deaf"}).faults.deaf);

    const SimCommandLine more = ParseSimCommandLine(
        {"--duplicate-acks", "--late-duplicate-acks", "--unplug-for", "3", "--strike-at", "0910=3#2"});
    ASSERT_EQ(more.error, "");
    EXPECT_TRUE(more.faults.duplicateAcks);
    EXPECT_EQ(more.faults.lateDuplicateAckMs, 40);
    EXPECT_EQ(more.faults.unplugSeconds, 3);
    EXPECT_EQ(more.faults.strike.address, 0x0910);
    EXPECT_EQ(more.faults.strike.value, 3);
    EXPECT_EQ(more.faults.strike.occurrence, 2);
    EXPECT_EQ(ParseSimCommandLine({"--strike-at", "0930"}).faults.strike.value, -1);
    EXPECT_TRUE(ParseSimCommandLine({}).faults.paced);

    const SimCommandLine slow =
        ParseSimCommandLine({"--spoil-ack-every", "2", "--late-replies", "1050,1200,1500",
                             "--busy-after-write", "300"});
    ASSERT_EQ(slow.error, "");
    EXPECT_EQ(slow.faults.spoilAckEvery, 2);
    EXPECT_EQ(slow.faults.lateReplyMs, (std::vector<int>{1050, 1200, 1500}));
    EXPECT_EQ(slow.faults.busyAfterWriteMs, 300);
}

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
