#include "sim/unit_line.h"

#include <gtest/gtest.h>

#include "link/frame.h"
#include "link/receiver.h"
#include "link/system_addresses.h"
#include "sim/starting_values.h"

namespace vantrel {
namespace {

const Bytes Ack{frame::ShortStart, frame::AckBB};
const Bytes Hello = BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::Hello);
const Bytes IdRequest = BuildLongFrame(frame::Request, sysaddr::Identification, {});

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(UnitLineTest, FrameArrivingByteByByteIsAnsweredOnce) {
    UnitModel unit;
    UnitLine line(unit, {});
    Bytes out;
    for (std::uint8_t b : Hello) {
        const Bytes part = line.Feed(std::span(&b, 1));
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(out, Ack);
    EXPECT_FALSE(line.HasPartialFrame());
}

TEST(UnitLineTest, JunkAndBrokenHeadersBeforeAFrameAreSkipped) {
    struct Case {
        const char* what;
        Bytes junk;
    };
    Bytes corrupt = Hello;
    corrupt[7] ^= 0x40;
    const Case cases[] = {
        {"plain bytes", {0x00, 0x12, 0xB9}},
        {"lone start byte", {0xFC, 0x00}},
        {"wrong command byte", {0xFC, 0xB9, 0x06, 0x55}},
        {"length too short", {0xFC, 0xB9, 0x02, 0xA7}},
        {"frame with a bad checksum", corrupt},
    };
    for (const Case& c : cases) {
        UnitModel unit;
        UnitLine line(unit, {});
        EXPECT_EQ(line.Feed(Join({c.junk, IdRequest})),
                  BuildLongFrame(UnitReplyCommand, 0x0940, Bytes{0x56, 0x45, 0x01, 0x17}))
            << c.what;
    }
}

TEST(UnitLineTest, BadChecksumIsIgnoredAndCounted) {
    UnitModel unit;
    UnitLine line(unit, {});
    Bytes bad = BuildWordFrame(frame::Write, 0x0500, 42);
    bad.back() ^= 0xFF;
    const UnitWord before = unit.state.blocks[Main][0];
    EXPECT_TRUE(line.Feed(bad).empty());
    EXPECT_EQ(unit.state.blocks[Main][0], before);
    EXPECT_EQ(line.Counters().badFrames, 1);
    EXPECT_EQ(line.Counters().framesReceived, 0);
}

TEST(UnitLineTest, TwoFramesInOneReadAreAnsweredInOrder) {
    UnitModel unit;
    UnitLine line(unit, {});
    EXPECT_EQ(line.Feed(Join({Hello, IdRequest})),
              Join({Ack, BuildLongFrame(UnitReplyCommand, 0x0940, Bytes{0x56, 0x45, 0x01, 0x17})}));
}

TEST(UnitLineTest, DroppedPartialFrameDoesNotSwallowTheNext) {
    UnitModel unit;
    UnitLine line(unit, {});
    EXPECT_TRUE(line.Feed(std::span(IdRequest).first(4)).empty());
    EXPECT_TRUE(line.HasPartialFrame());
    line.DropPartialFrame();
    EXPECT_EQ(line.Feed(Hello), Ack);
}

TEST(UnitLineTest, VerboseLogNeverShowsPasswordDigits) {
    UnitModel unit;
    SimFaults faults;
    // The second password reply goes out cut short, ending on one of its digits.
    faults.cutFrameAfter = 3;
    UnitLine line(unit, faults);
    std::vector<std::string> log;
    line.log = [&log](const std::string& l) { log.push_back(l); };
    for (ParamAddress address : {sysaddr::SystemPassword, sysaddr::KeyLockPassword}) {
        line.Feed(BuildLongFrame(frame::Write, address, Bytes{9, 8, 7, 6, 5, 4}));
        line.Feed(BuildLongFrame(frame::Request, address, {}));
    }
    int passwordReplies = 0;
    for (const std::string& l : log) {
        if (!l.starts_with("tx FC B9 0A A7 09 0")) continue;
        ++passwordReplies;
        // "tx " and six header bytes, then the first digit.
        EXPECT_EQ(l.substr(21, 2), "**") << l;
        EXPECT_EQ(l.find("09 08 07"), std::string::npos) << l;
    }
    EXPECT_EQ(passwordReplies, 2);
    EXPECT_EQ(line.Counters().framesCut, 1);
}

// Replies to n frames, each given alone.
std::vector<Bytes> Exchange(UnitLine& line, const std::vector<Bytes>& frames) {
    std::vector<Bytes> replies;
    for (const Bytes& f : frames) replies.push_back(line.Feed(f));
    return replies;
}

bool ChecksumOk(const Bytes& longFrame) {
    const std::span<const std::uint8_t> payload(longFrame.begin() + 6, longFrame.end() - 1);
    const ParamAddress address = static_cast<ParamAddress>(longFrame[4] << 8 | longFrame[5]);
    return FrameChecksum(longFrame[3], address, payload) == longFrame.back();
}

TEST(UnitLineFaultsTest, SilentUnitStillAppliesWhatItHears) {
    UnitModel unit;
    SimFaults faults;
    faults.silentAfterFrames = 0;
    UnitLine line(unit, faults);
    EXPECT_TRUE(line.Feed(Hello).empty());
    EXPECT_TRUE(line.Feed(BuildWordFrame(frame::Write, 0x0500, 42)).empty());
    EXPECT_EQ(unit.state.blocks[Main][0], 42);
}

TEST(UnitLineFaultsTest, DeafUnitLosesWhatItIsSentUntilHealed) {
    UnitModel unit;
    SimFaults faults;
    faults.deaf = true;
    faults.strike.address = 0x0500;
    UnitLine line(unit, faults);
    EXPECT_EQ(line.Feed(Hello), Ack);
    EXPECT_TRUE(line.Feed(BuildWordFrame(frame::Write, 0x0500, 42)).empty());
    EXPECT_TRUE(line.Feed(BuildWordFrame(frame::Write, 0x0501, 43)).empty());
    EXPECT_NE(unit.state.blocks[Main][0], 42);
    EXPECT_NE(unit.state.blocks[Main][1], 43);
    line.Heal();
    EXPECT_EQ(line.Feed(BuildWordFrame(frame::Write, 0x0500, 42)), Ack);
    EXPECT_EQ(unit.state.blocks[Main][0], 42);
}

TEST(UnitLineFaultsTest, GoodbyesAreCountedAlsoWhenSilent) {
    UnitModel unit;
    SimFaults faults;
    faults.silentAfterFrames = 0;
    UnitLine line(unit, faults);
    line.Feed(Hello);
    line.Feed(BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::Goodbye));
    EXPECT_EQ(line.Counters().goodbyes, 1);
}

TEST(UnitLineFaultsTest, SilentAfterTwoFramesAnswersOnlyTwo) {
    UnitModel unit;
    SimFaults faults;
    faults.silentAfterFrames = 2;
    UnitLine line(unit, faults);
    EXPECT_EQ(Exchange(line, {Hello, Hello, Hello, IdRequest}),
              (std::vector<Bytes>{Ack, Ack, {}, {}}));
}

TEST(UnitLineFaultsTest, EverySecondAckIsLostButTheWriteIsKept) {
    UnitModel unit;
    SimFaults faults;
    faults.dropAckEvery = 2;
    UnitLine line(unit, faults);
    const auto replies = Exchange(
        line, {BuildWordFrame(frame::Write, 0x0500, 1), BuildWordFrame(frame::Write, 0x0502, 0),
               IdRequest, BuildWordFrame(frame::Write, 0x0504, 3),
               BuildWordFrame(frame::Write, 0x0506, 0)});
    EXPECT_EQ(replies[0], Ack);
    EXPECT_TRUE(replies[1].empty());
    EXPECT_FALSE(replies[2].empty());  // long replies are not acknowledgements
    EXPECT_EQ(replies[3], Ack);
    EXPECT_TRUE(replies[4].empty());
    EXPECT_EQ(unit.state.blocks[Main][2], 0);
    EXPECT_EQ(unit.state.blocks[Main][6], 0);
    EXPECT_EQ(line.Counters().acksDropped, 2);
}

TEST(UnitLineFaultsTest, EverySecondLongReplyHasABadChecksum) {
    UnitModel unit;
    SimFaults faults;
    faults.badChecksumEvery = 2;
    UnitLine line(unit, faults);
    const auto replies = Exchange(line, {IdRequest, Hello, IdRequest, IdRequest, IdRequest});
    EXPECT_TRUE(ChecksumOk(replies[0]));
    EXPECT_EQ(replies[1], Ack);
    EXPECT_FALSE(ChecksumOk(replies[2]));
    EXPECT_TRUE(ChecksumOk(replies[3]));
    EXPECT_FALSE(ChecksumOk(replies[4]));
    EXPECT_EQ(replies[2].size(), replies[0].size());
}

TEST(UnitLineFaultsTest, StrayBytesGoOutBeforeEveryReply) {
    UnitModel unit;
    SimFaults faults;
    faults.strayBytes = true;
    UnitLine line(unit, faults);
    const Bytes stray(StrayBytes.begin(), StrayBytes.end());
    EXPECT_EQ(line.Feed(Join({Hello, Hello})), Join({stray, Ack, stray, Ack}));
}

TEST(UnitLineFaultsTest, ReplyAfterTheFirstIsCutInHalfOnce) {
    UnitModel unit;
    SimFaults faults;
    faults.cutFrameAfter = 1;
    UnitLine line(unit, faults);
    const Bytes whole = BuildLongFrame(UnitReplyCommand, 0x0940, Bytes{0x56, 0x45, 0x01, 0x17});
    const auto replies = Exchange(line, {Hello, IdRequest, IdRequest});
    EXPECT_EQ(replies[0], Ack);
    EXPECT_EQ(replies[1], Bytes(whole.begin(), whole.begin() + (whole.size() + 1) / 2));
    EXPECT_EQ(replies[2], whole);
}

TEST(UnitLineFaultsTest, AcknowledgementsComeTwiceWhenAsked) {
    UnitModel unit;
    SimFaults twice;
    twice.duplicateAcks = true;
    UnitLine line(unit, twice);
    EXPECT_EQ(line.Feed(Hello), Join({Ack, Ack}));
    EXPECT_TRUE(line.TakeDelayed().empty());

    SimFaults late;
    late.lateDuplicateAckMs = LateDuplicateAckMs;
    UnitLine lateLine(unit, late);
    EXPECT_EQ(lateLine.Feed(Hello), Ack);
    const std::vector<DelayedBytes> due = lateLine.TakeDelayed();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].delayMs, 40);
    EXPECT_EQ(due[0].bytes, Ack);
    EXPECT_TRUE(lateLine.TakeDelayed().empty());  // taken once
}

TEST(UnitLineFaultsTest, SpoiledAcknowledgementIsNoAcknowledgementButTheWriteIsKept) {
    UnitModel unit;
    SimFaults faults;
    faults.spoilAckEvery = 2;
    UnitLine line(unit, faults);
    EXPECT_EQ(line.Feed(Hello), Ack);
    const Bytes spoiled = line.Feed(BuildWordFrame(frame::Write, 0x0500, 42));
    ASSERT_EQ(spoiled.size(), 2u);
    EXPECT_EQ(spoiled[0], frame::ShortStart);
    EXPECT_NE(spoiled[1], frame::AckBB);
    EXPECT_NE(spoiled[1], frame::AckAA);
    EXPECT_EQ(unit.state.blocks[Main][0], 42);
    EXPECT_EQ(line.Counters().acksSpoiled, 1);
}

TEST(UnitLineFaultsTest, LateRepliesLeaveInTurnAndInOrder) {
    UnitModel unit;
    SimFaults faults;
    faults.lateReplyMs = {1500, 1050};
    UnitLine line(unit, faults);
    long long now = 1000;
    line.clock = [&now] { return now; };
    EXPECT_TRUE(line.Feed(Hello).empty());
    now += 100;
    EXPECT_TRUE(line.Feed(IdRequest).empty());
    const std::vector<DelayedBytes> due = line.TakeDelayed();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].delayMs, 1500);
    EXPECT_EQ(due[0].bytes, Ack);
    // 1050 ms after its frame would pass the first reply: it waits for it.
    EXPECT_EQ(due[1].delayMs, 1400);
    EXPECT_EQ(due[1].bytes.size(), 11u);
}

TEST(UnitLineFaultsTest, BusyUnitDropsWhatComesRightAfterAWordWrite) {
    UnitModel unit;
    SimFaults faults;
    faults.busyAfterWriteMs = 300;
    UnitLine line(unit, faults);
    long long now = 0;
    line.clock = [&now] { return now; };
    EXPECT_EQ(line.Feed(BuildWordFrame(frame::Write, 0x0500, 1)), Ack);
    now += 299;
    EXPECT_TRUE(line.Feed(BuildWordFrame(frame::Write, 0x0501, 2)).empty());
    EXPECT_EQ(unit.state.blocks[Main][1], 0u + StartingUnitState().blocks[Main][1]);
    now += 1;
    EXPECT_EQ(line.Feed(BuildWordFrame(frame::Write, 0x0501, 3)), Ack);  // busy again from here
    EXPECT_EQ(unit.state.blocks[Main][1], 3);
    now += 300;
    EXPECT_EQ(line.Feed(Hello), Ack);  // a link command leaves the unit free
    EXPECT_EQ(line.Feed(IdRequest).size(), 11u);
    EXPECT_EQ(line.Counters().framesDroppedBusy, 1);
}

TEST(UnitLineFaultsTest, FaultsWaitForTheirStrikeFrameAndEndWhenHealed) {
    UnitModel unit;
    SimFaults faults;
    faults.silentAfterFrames = 0;
    faults.strike.address = sysaddr::BlockRequest;
    faults.strike.value = Main;
    UnitLine line(unit, faults);
    EXPECT_EQ(line.Feed(Hello), Ack);
    EXPECT_FALSE(line.Feed(BuildWordFrame(frame::Request, sysaddr::BlockRequest, Music)).empty());
    EXPECT_TRUE(line.Feed(BuildWordFrame(frame::Request, sysaddr::BlockRequest, Main)).empty());
    EXPECT_TRUE(line.Feed(Hello).empty());
    line.Heal();
    EXPECT_EQ(line.Feed(Hello), Ack);

    // One lost acknowledgement: the fault ends by itself after the strike frame.
    SimFaults once;
    once.dropAckEvery = 1;
    once.healAfterFrames = 1;
    once.strike.address = 0x0500;
    UnitLine onceLine(unit, once);
    const Bytes write = BuildWordFrame(frame::Write, 0x0500, 9);
    EXPECT_EQ(onceLine.Feed(Hello), Ack);
    EXPECT_TRUE(onceLine.Feed(write).empty());
    EXPECT_EQ(onceLine.Feed(write), Ack);
}

TEST(UnitLineFaultsTest, UnplugStrikesOnceAndSwallowsTheAnswer) {
    UnitModel unit;
    SimFaults faults;
    faults.unplugSeconds = 2;
    faults.strike.address = sysaddr::LinkControl;
    faults.strike.value = linkcmd::KeepAlive;
    UnitLine line(unit, faults);
    const Bytes keepAlive = BuildWordFrame(frame::Write, sysaddr::LinkControl, linkcmd::KeepAlive);
    EXPECT_EQ(line.Feed(Hello), Ack);
    EXPECT_FALSE(line.TakeUnplug());
    EXPECT_TRUE(line.Feed(keepAlive).empty());
    EXPECT_TRUE(line.TakeUnplug());
    EXPECT_FALSE(line.TakeUnplug());
    EXPECT_EQ(line.Feed(keepAlive), Ack);
}

}  // namespace
}  // namespace vantrel
