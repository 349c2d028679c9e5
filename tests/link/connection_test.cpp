/*
 * Runs the life of a link against a scripted unit on a simulated clock: port search, download,
 * keep-alive, edits, upload, mode save, mode call, loss and disconnect. A test clicks a button,
 * writes a parameter or runs a link action, moves the clock, then reads the frames from `sent` and
 * what the operator was shown from `host`. Order matters in the setup: many tests connect first
 * and only then make the unit silent, slow or busy, since the search itself needs an answer. Times
 * are in milliseconds and are often compared exactly, so a changed timer shows up here.
 */
#include "link/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/link_texts.h"
#include "tests/link/link_fixture.h"

namespace vantrel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using testing::LinkFixture;
using testing::ScriptedUnit;
using testing::SentFrame;

bool IsHello(const SentFrame& f) {
    return f.IsLinkCommand(linkcmd::Hello);
}
bool IsKeepAlive(const SentFrame& f) {
    return f.IsLinkCommand(linkcmd::KeepAlive);
}
bool IsGoodbye(const SentFrame& f) {
    return f.IsLinkCommand(linkcmd::Goodbye);
}
// A block request names its block in the frame's word, so tests read the block number with Word().
bool IsBlockRequest(const SentFrame& f) {
    return f.command == frame::Request && f.address == sysaddr::BlockRequest;
}
// An upload names its block in the first payload byte, unlike a request, and the block's data goes
// with it.
bool IsBlockUpload(const SentFrame& f) {
    return f.command == frame::Write && f.address == sysaddr::BlockUpload;
}

// The first four cases fall exactly on a half: 37.5 goes up to 38 and 62.5 down to 62, both to the
// even neighbour, where ordinary rounding would give 63. A total of 0 must give 0 and not divide
// by zero.
TEST(TransferPercentTest, RoundsHalvesToEven) {
    struct Case {
        int step, total, percent;
    };
    for (const Case c : {Case{3, 8, 38},
                         {5, 8, 62},
                         {1, 8, 12},
                         {7, 8, 88},
                         {0, 27, 0},
                         {27, 27, 100},
                         {1, 27, 4},
                         {0, 0, 0}})
        EXPECT_EQ(TransferPercent(c.step, c.total), c.percent) << c.step << " of " << c.total;
}

// Gives the tests their own suite name; the clock, the unit, the host and the connection all come
// from the fixture it extends.
class ConnectionTest : public LinkFixture {};

// The unit sits on the second port. The first hello goes out one second after the click, each port
// then has a second to answer, and the answer on ttyB is acted on at 3000.
TEST_F(ConnectionTest, SearchFindsUnitOnSecondPortAfterOneSecondEach) {
    connection.LinkBtnClick(ConnectButton::Link);
    EXPECT_EQ(host.status, linktext::Searching);
    EXPECT_TRUE(host.dialogVisible);
    clock.Advance(3000);

    const auto hellos = SentWhere(IsHello);
    ASSERT_EQ(hellos.size(), 2u);
    EXPECT_EQ(hellos[0].ms, 1000);
    EXPECT_EQ(hellos[0].port, "ttyA");
    EXPECT_EQ(hellos[1].ms, 2000);
    EXPECT_EQ(hellos[1].port, "ttyB");
    EXPECT_EQ(host.StatusAt(linktext::Linking), 3000);
    const auto requests = SentWhere(IsBlockRequest);
    ASSERT_FALSE(requests.empty());
    // The download starts in the same tick that ends the search, on the port that answered and
    // with block 0.
    EXPECT_EQ(requests[0].ms, 3000);
    EXPECT_EQ(requests[0].port, "ttyB");
    EXPECT_EQ(requests[0].Word(), 0);
}

// A machine too busy to run the receive event within the port's second (a slow PC building
// its window): the search tick hears the hello's answer before it moves on.
TEST_F(ConnectionTest, SearchHearsAnAnswerTheBusyProgramHadNotYetReported) {
    // Answers stay unreported until the search polls the port. The result must be the same as with
    // prompt events: linked at 3000, on ttyB, and not a step further to the next port.
    port.unheardUntilPoll = true;
    connection.LinkBtnClick(ConnectButton::Link);
    clock.Advance(3000);
    EXPECT_EQ(host.StatusAt(linktext::Linking), 3000);
    const auto requests = SentWhere(IsBlockRequest);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].port, "ttyB");
}

// Checks the state a finished download leaves behind: image, names, password, device id, scene,
// mirror, timers and window.
TEST_F(ConnectionTest, DownloadFillsImageTextsAndConnects) {
    unit.system[1] = 1;         // 0901's reply is not stored; words 3.. are
    unit.blocks[Music][1] = 1;  // the unit is in the Disco scene
    Connect();

    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            ASSERT_EQ(model.Image(b, i), unit.blocks[b][i]) << "block " << b << " word " << i;
    for (int i = 0; i < ModeCount; ++i) EXPECT_EQ(texts.modeNames[i], unit.names[i]);
    EXPECT_EQ(model.Image(System, 6), unit.system[6]);
    EXPECT_EQ(model.Image(System, 0x21), unit.system[0x21]);
    EXPECT_EQ(texts.systemPassword, "1234");
    EXPECT_EQ(texts.deviceId, "01A200FF");

    // The scene is not sent apart; it comes from word 1 of the Music block set above. The mirror
    // then has to show the Disco word, 1, of a Main pair whose Sing word is 0.
    EXPECT_EQ(model.currentScene, 1);
    EXPECT_EQ(model.Mirror(Main, 0), unit.blocks[Main][1]);  // mirror rebuilt for Disco
    // One refresh for the whole download; a refresh for each block would show a window that is
    // half old and half new.
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.status, linktext::Connected);
    EXPECT_FALSE(host.dialogVisible);
    EXPECT_EQ(host.look, ConnectButton::Link);
    EXPECT_EQ(host.mainShown, 1);
    EXPECT_EQ(connection.lockPromptState, 1);
    // The timers change places: the transfer timer ends with the download and the hold timer takes
    // over to keep the link alive. Both running together would mix their frames.
    EXPECT_TRUE(connection.timers.IsOn(LinkTimer::Hold));
    EXPECT_FALSE(connection.timers.IsOn(LinkTimer::Transfer));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ConnectionTest, DownloadRequestsNamesInOrderAndShowsFullProgress) {
    connection.LinkBtnClick(ConnectButton::Link);
    clock.RunUntil([this] { return host.status == linktext::Linking; }, 5000);
    // Drops the progress shown during the search, so that the list below holds the download's own
    // values alone.
    host.percents.clear();
    clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 30000);

    std::vector<int> names;
    for (const auto& f : sent)
        if (f.command == frame::Request && f.address == sysaddr::ModeName)
            names.push_back(f.payload.at(0));
    EXPECT_THAT(names, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
    // Back at 0 after the last name. The counter is kept between downloads, so a leftover value
    // would make the next one skip names.
    EXPECT_EQ(vars.nameCounter, 0);
    ASSERT_FALSE(host.percents.empty());
    EXPECT_EQ(host.percents.front(), 0);
    EXPECT_EQ(host.percents.back(), 100);
    // Progress may stand still but not fall back, although the download goes through blocks, names
    // and system words in turn.
    EXPECT_TRUE(std::is_sorted(host.percents.begin(), host.percents.end()));
}

TEST_F(ConnectionTest, DownloadIgnoresAcknowledgementsAndFailsWhenNoDataComes) {
    // The unit acknowledges the hello, then never answers the first request.
    unit.mode = ScriptedUnit::Mode::AckOnly;
    connection.LinkBtnClick(ConnectButton::Link);
    clock.Advance(8000);
    // An acknowledgement only says that the request arrived. The step must not move on until data
    // comes, or the download would end with nothing stored.
    EXPECT_EQ(vars.transferStep, 0);
    EXPECT_EQ(host.status, linktext::Linking);
    clock.Advance(8000);
    // Asked again each second, three times, then the same failure as any later step.
    std::vector<int> requests;
    for (const auto& f : SentWhere(IsBlockRequest)) requests.push_back(f.Word());
    // The first request and three repeats, all for block 0.
    EXPECT_THAT(requests, ElementsAre(0, 0, 0, 0));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::FailedMessage);
    // Counted from the first request, not from the last repeat, so the repeats do not lengthen the
    // wait.
    EXPECT_EQ(host.messages[0].ms - SentWhere(IsBlockRequest).front().ms, 11100);
    EXPECT_EQ(host.status, linktext::Failed);
}

// A reply with a bad checksum and one that breaks off are both treated as no reply: the step is
// asked again, and the operator sees no message.
TEST_F(ConnectionTest, OneSpoiledOrCutReplyIsAskedAgainAndTheDownloadCompletes) {
    struct Case {
        const char* name;
        int spoil, cut;
    };
    for (const Case c : {Case{"bad checksum", 1, 0}, Case{"cut frame", 0, 1}}) {
        unit.spoilReplies = c.spoil;
        unit.cutReplies = c.cut;
        host.messages.clear();
        connection.LinkBtnClick(ConnectButton::Link);
        ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 20000))
            << c.name;
        EXPECT_TRUE(host.messages.empty()) << c.name;
        EXPECT_EQ(model.Image(Music, 5), unit.blocks[Music][5]) << c.name;
        // Disconnects so that the second case goes through a search and a download of its own.
        connection.LinkBtnClick(ConnectButton::UnLink);
    }
}

// A spoiled reply is an answer too: the request asked again after it owes no late copy, so
// the next name's reply is not dropped for one (which cost a second per name, and the whole
// download when every fifth reply was spoiled).
TEST_F(ConnectionTest, EveryFifthReplySpoiledStillDownloadsEveryNameInItsSlot) {
    // Each slot gets a name of its own, so a reply stored one slot too early or too late is
    // noticed.
    for (int i = 0; i < ModeCount; ++i) unit.names[i] = "Name " + std::to_string(i + 1);
    unit.spoilEvery = 5;
    connection.LinkBtnClick(ConnectButton::Link);
    // A minute leaves room for the repeats; what matters is that the download ends, without a
    // message and with each name in its place.
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 60000));
    EXPECT_TRUE(host.messages.empty());
    for (int i = 0; i < ModeCount; ++i) EXPECT_EQ(texts.modeNames[i], unit.names[i]) << i;
    for (int b = 0; b < AudioBlockCount; ++b)
        EXPECT_EQ(model.Image(b, 5), unit.blocks[b][5]) << "block " << b;
}

TEST_F(ConnectionTest, CutFrameThenSilenceDoesNotLockTheNextConnect) {
    connection.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(clock.RunUntil([this] { return vars.transferStep == 2; }, 5000));
    // The unit dies inside a block reply; the download fails.
    unit.cutReplies = 1;
    // Long enough for the first part of the reply to arrive before the unit falls silent, so the
    // receiver is caught inside a frame.
    clock.Advance(100);
    unit.mode = ScriptedUnit::Mode::Silent;
    ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 15000));
    // Proves the setup: the receiver still takes the next bytes for the rest of the old frame.
    // Unless connecting again gets it out of that state, the answer to the new hello would be
    // swallowed as that missing part.
    EXPECT_NE(receiver.state().phase, ReceiveState::Hunting);  // still waiting for the body

    unit.mode = ScriptedUnit::Mode::Answer;
    host.messages.clear();
    Connect();
    EXPECT_EQ(host.status, linktext::Connected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ConnectionTest, DownloadStoppedAfterTheLastNameRequestStillConnectsNextTime) {
    connection.LinkBtnClick(ConnectButton::Link);
    // The fifteenth name has been asked for; the download stops before it is used.
    ASSERT_TRUE(clock.RunUntil([this] { return vars.nameCounter == ModeCount; }, 10000));
    // Stops with the counter at 15, one past the last slot, 14. A next download that went on from
    // there would ask for a name that does not exist.
    connection.LinkBtnClick(ConnectButton::UnLink);
    sent.clear();

    Connect();
    EXPECT_EQ(host.status, linktext::Connected);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(vars.nameCounter, 0);
}

// The name counter outlives the disconnect, unlike the transfer step: the names already read are
// kept and the next download asks only for the rest.
TEST_F(ConnectionTest, DownloadStoppedDuringTheNamesGoesOnFromTheNextName) {
    connection.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(clock.RunUntil([this] { return vars.nameCounter == 5; }, 10000));
    connection.LinkBtnClick(ConnectButton::UnLink);
    // Lets frames that are already due, such as the goodbye, go out first, so that clearing the
    // record removes them too.
    clock.Advance(0);
    sent.clear();

    connection.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 30000));
    std::vector<int> names;
    for (const auto& f : sent)
        if (f.command == frame::Request && f.address == sysaddr::ModeName)
            names.push_back(f.payload.at(0));
    // A counter of 5 means that names 0 to 4 are done, so the first one asked for is 5.
    EXPECT_THAT(names, ElementsAre(5, 6, 7, 8, 9, 10, 11, 12, 13, 14));
}

TEST_F(ConnectionTest, ModeSaveSendsIndexAndNameAndWaitsForTheUnit) {
    // Without a link the save is refused by its return value, with no frame sent and no exception.
    EXPECT_FALSE(connection.SaveMode(2, "Party"));  // not connected: nothing at all
    EXPECT_TRUE(sent.empty());

    Connect();
    ASSERT_TRUE(connection.SaveMode(2, "Party"));
    EXPECT_EQ(host.status, linktext::Saving);
    // The link leaves the connected state while the save is under way. The tests below use its
    // return to that state as the sign that the save has ended.
    EXPECT_NE(vars.linkState, LinkConnected);
    clock.Advance(0);
    const auto saves = SentWhere([](const SentFrame& f) { return f.address == sysaddr::ModeSave; });
    ASSERT_EQ(saves.size(), 1u);
    // The slot counted from 0, a zero byte, then each character less 32, so 'P' (80) travels as
    // 48. Zeros fill the rest up to 22 bytes, which leaves 20 for the name.
    std::vector<std::uint8_t> payload{2, 0, 'P' - 32, 'a' - 32, 'r' - 32, 't' - 32, 'y' - 32};
    payload.resize(22, 0);
    EXPECT_EQ(saves[0].payload, payload);
    // The name is taken over when the save is sent, before the unit has answered. A save that ends
    // unconfirmed has to put the old name back.
    EXPECT_EQ(texts.modeNames[2], "Party");

    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 3000));
    EXPECT_EQ(host.status, linktext::Connected);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, linktext::SavedMessage);
    // The list counts modes from 1, so slot 2 is shown as 3.
    EXPECT_EQ(host.modeList.at(2), "3-Party");
}

// Nine blocks go out once each and in order, each started by the acknowledgement of the one
// before.
TEST_F(ConnectionTest, UploadAdvancesOnAcknowledgementsAndReconnects) {
    Connect();
    for (int b = 0; b < AudioBlockCount; ++b) model.SetImage(b, 0, 500 + b);
    connection.RunLinkAction(linkaction::Upload);
    EXPECT_EQ(host.status, linktext::Uploading);
    clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 10000);

    std::vector<int> blocks;
    for (const auto& f : SentWhere(IsBlockUpload)) blocks.push_back(f.payload.at(0));
    EXPECT_THAT(blocks, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    // An upload ends connected without reading anything back. The count can be 0 only because
    // Connect() leaves the record empty of its own download's requests.
    EXPECT_EQ(SentWhere(IsBlockRequest).size(), 0u);
    EXPECT_EQ(host.status, linktext::Connected);
}

// Run without a link, the action must not start the transfer timer either, or blocks would go out
// later to a port nobody opened.
TEST_F(ConnectionTest, UploadWhileNotConnectedDoesNothing) {
    connection.RunLinkAction(linkaction::Upload);
    clock.Advance(1000);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(host.statusHistory.empty());
    EXPECT_FALSE(connection.timers.IsOn(LinkTimer::Transfer));
}

TEST_F(ConnectionTest, DisconnectWhileLinkingStopsTheDownload) {
    connection.LinkBtnClick(ConnectButton::Link);
    clock.RunUntil([this] { return vars.transferStep == 3; }, 5000);
    connection.LinkBtnClick(ConnectButton::UnLink);
    // Runs what is due now, so that the goodbye is in the record.
    clock.Advance(0);

    EXPECT_FALSE(connection.timers.IsOn(LinkTimer::Transfer));
    EXPECT_FALSE(host.dialogVisible);
    EXPECT_EQ(host.status, linktext::NotConnected);
    EXPECT_EQ(host.look, ConnectButton::UnLink);
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(IsGoodbye(sent.back()));
    sent.clear();
    // Longer than the 11.1 s after which a stalled download fails. A transfer still running in the
    // background would send a repeat or show its failure in this time.
    clock.Advance(15000);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(host.messages.empty());
}

// A link with nothing to say sends a keep-alive after one idle second. An unanswered one is
// repeated every three seconds until the link is given up.
TEST_F(ConnectionTest, SilentUnitKeepAliveResentThenLinkLost) {
    Connect();
    const int connectedAt = clock.now;
    clock.RunUntil([this] { return !SentWhere(IsKeepAlive).empty(); }, 2000);
    const int first = SentWhere(IsKeepAlive).front().ms;
    EXPECT_EQ(first - connectedAt, 1000);  // one idle second after the last write
    unit.mode = ScriptedUnit::Mode::Silent;
    // The first keep-alive is acknowledged; the unit falls silent after it.
    clock.RunUntil([this] { return SentWhere(IsKeepAlive).size() == 2; }, 2000);
    const int unanswered = SentWhere(IsKeepAlive).back().ms;
    clock.Advance(15000);

    std::vector<int> after;
    for (const auto& f : SentWhere(IsKeepAlive)) after.push_back(f.ms - unanswered);
    // The first entry is the answered keep-alive, before time 0. The unanswered one follows at 0
    // with its repeats at 3000, 6000 and 9000; the next would be due at 12000, after the loss at
    // 11000.
    EXPECT_THAT(after, ElementsAre(first - unanswered, 0, 3000, 6000, 9000));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::LostMessage);
    EXPECT_EQ(host.messages[0].ms - unanswered, 11000);
    EXPECT_EQ(host.status, linktext::Lost);
    EXPECT_EQ(host.look, ConnectButton::UnLink);
    EXPECT_FALSE(connection.timers.IsOn(LinkTimer::Hold));
    EXPECT_EQ(vars.linkState, LinkState::NotConnected);
}

// What a lost link leaves behind, such as a frame still waiting for its answer, must not stand in
// the way of the next search.
TEST_F(ConnectionTest, ConnectAgainAfterLostLinkFindsTheUnit) {
    Connect();
    unit.mode = ScriptedUnit::Mode::Silent;
    clock.RunUntil([this] { return !host.messages.empty(); }, 20000);
    unit.mode = ScriptedUnit::Mode::Answer;
    Connect();
    EXPECT_EQ(host.status, linktext::Connected);
}

TEST_F(ConnectionTest, SearchFailsWhenNoPortAnswers) {
    struct Case {
        std::vector<std::string> ports;
        int failAtMs;
    };
    // Without ports the first tick, at 1000, already ends the search. With two ports the hellos go
    // out at 1000 and 2000, and the failure comes at 4000, one tick after the last port's own
    // second.
    for (const Case& c : {Case{{}, 1000}, Case{{"ttyA", "ttyB"}, 4000}}) {
        host.ports = c.ports;
        host.messages.clear();
        // A port name that is not in the list, so no hello reaches the unit.
        unit.port = "none";
        connection.LinkBtnClick(ConnectButton::Link);
        const int start = clock.now;
        clock.Advance(6000);
        ASSERT_EQ(host.messages.size(), 1u) << c.ports.size() << " ports";
        EXPECT_EQ(host.messages[0].text, linktext::FailedMessage);
        EXPECT_EQ(host.messages[0].ms - start, c.failAtMs) << c.ports.size() << " ports";
        EXPECT_EQ(host.status, linktext::Failed);
        EXPECT_FALSE(connection.timers.IsOn(LinkTimer::Search));
        EXPECT_FALSE(host.dialogVisible);
    }
}

TEST_F(ConnectionTest, StalledDownloadIsAskedAgainThenFailsAfterTheRetryWindow) {
    connection.LinkBtnClick(ConnectButton::Link);
    clock.RunUntil([this] { return vars.transferStep == 2; }, 5000);
    // The reply to block 2 still comes in after this, as the list of requests shows: block 3 is
    // the first one without an answer.
    unit.mode = ScriptedUnit::Mode::Silent;
    clock.Advance(15000);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::FailedMessage);
    // Block 3 is asked for, then again each time the unit's 1.1 s have passed, three times;
    // the failure comes 11.1 s after the first request, as without the retries.
    std::vector<int> requests, after;
    for (const auto& f : SentWhere(IsBlockRequest)) {
        requests.push_back(f.Word());
        if (f.Word() == 3) after.push_back(f.ms);
    }
    EXPECT_THAT(requests, ElementsAre(0, 1, 2, 3, 3, 3, 3));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1] - after[0], 1100);
    EXPECT_EQ(after[3] - after[0], 3300);
    // The repeats go out at 1100, 2200 and 3300 after the first request; after the third the
    // download waits on, without asking again, until 11100.
    EXPECT_EQ(host.messages[0].ms - after[0], 11100);
}

TEST_F(ConnectionTest, UploadWaitsForEachAcknowledgementOfALateUnit) {
    Connect();
    // Below the 500 ms after which a write is sent again, so nine blocks mean nine frames. A tenth
    // would be a repeat.
    unit.replyDelayMs = 400;
    connection.RunLinkAction(linkaction::Upload);
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 20000));
    const auto uploads = SentWhere(IsBlockUpload);
    ASSERT_EQ(uploads.size(), 9u);
    // Each block goes only after the unit acknowledged the one before it.
    for (std::size_t k = 1; k < uploads.size(); ++k)
        EXPECT_GE(uploads[k].ms - uploads[k - 1].ms, unit.replyDelayMs) << "block " << k;
    EXPECT_TRUE(host.messages.empty());
}

// Only one write is on its way at a time. While it is unanswered it is sent again every 500 ms,
// and later edits wait behind it.
TEST_F(ConnectionTest, SilentUnitGetsTheWriteInFlightAgainAndIsLostWhileTheOperatorEdits) {
    Connect();
    unit.mode = ScriptedUnit::Mode::Silent;
    clock.Advance(20);
    writes.WriteParam(0x0500, 11);  // in flight, never acknowledged
    const int wroteAt = clock.now;
    // The operator goes on editing twice a second; the edits wait.
    for (int n = 0; n < 30 && host.messages.empty(); ++n) {
        writes.WriteParam(0x0504, 22 + n);
        clock.Advance(500);
    }
    std::vector<int> resends;
    for (const auto& f : sent)
        if (f.command == frame::Write && f.address == 0x0500) resends.push_back(f.ms - wroteAt);
    // In 11 s about 22 copies fit, from 0 to 10500; the test asks for 20 to leave room at the end.
    ASSERT_GE(resends.size(), 20u);
    for (std::size_t k = 0; k < resends.size(); ++k)
        EXPECT_EQ(resends[k], 500 * static_cast<int>(k)) << "copy " << k;
    // No waiting edit may overtake the unanswered write, or the unit could receive the two in the
    // wrong order.
    EXPECT_TRUE(WordWritesTo(0x0504).empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::LostMessage);
    // The time runs from the first copy. New edits must not start it again, or an operator who
    // keeps turning a knob would never learn that the link is gone.
    EXPECT_EQ(host.messages[0].ms - wroteAt, 11000);
}

TEST_F(ConnectionTest, OneLostAcknowledgementCostsHalfASecondAndNoEdit) {
    Connect();
    writes.WriteParam(0x0500, 1);
    unit.mode = ScriptedUnit::Mode::Silent;  // the acknowledgement of the next frame is lost
    clock.Advance(20);
    const int lostAt = clock.now;
    unit.mode = ScriptedUnit::Mode::Answer;
    // Twice a second for 20 s; every edit lands and the line never pauses for long.
    for (int n = 0; n < 40; ++n) {
        writes.WriteParam(0x0504, 100 + n);
        clock.Advance(500);
    }
    const int editedUntil = clock.now;
    clock.Advance(1000);
    // The last of the 40 edits is 100 + 39 = 139. Address 0x0504 is word 4 of block 5, Main: the
    // high byte is the block, the low byte the word.
    EXPECT_EQ(unit.blocks[Main][4], 139);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.status, linktext::Connected);
    // Starts at the moment of the loss, so the first pause measured is the one that the missing
    // acknowledgement causes.
    int previous = lostAt;
    for (const auto& f : sent)
        if (f.command == frame::Write && f.ms >= lostAt && f.ms <= editedUntil) {
            // The repeat after 500 ms plus 100 ms of room. A line that waited for one of the
            // slower repeats, 3 s for a keep-alive, would fail here.
            EXPECT_LE(f.ms - previous, 600) << "pause before " << f.ms;
            previous = f.ms;
        }
}

TEST_F(ConnectionTest, SaveIsConfirmedOnlyByTheUnitsAnswerToIt) {
    Connect();
    // The last keep-alive was acknowledged; then the unit falls silent.
    ASSERT_TRUE(clock.RunUntil([this] { return vars.ackFlag && !sent.empty(); }, 3000));
    unit.mode = ScriptedUnit::Mode::Silent;
    ASSERT_TRUE(connection.SaveMode(2, "Party"));
    clock.Advance(60000);
    const auto saves = SentWhere([](const SentFrame& f) { return f.address == sysaddr::ModeSave; });
    ASSERT_FALSE(saves.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::LostMessage);
    // Saves and mode calls get 51 s before the link is given up, against 11 s for an ordinary
    // write. The time runs from the first copy of the save.
    EXPECT_EQ(host.messages[0].ms - saves[0].ms, 51000);
}

// A unit that answers 1.2 s late: past the 1.1 s after which a step is asked again, so the
// unit answers most steps twice.
TEST_F(ConnectionTest, LateUnitsRepliesAreMatchedToTheirSteps) {
    connection.LinkBtnClick(ConnectButton::Link);
    ASSERT_TRUE(clock.RunUntil([this] { return host.status == linktext::Linking; }, 5000));
    // Set only once the search is over: each port has one second to answer, and a unit 1.2 s late
    // would not be found.
    unit.replyDelayMs = 1200;
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 120000));
    EXPECT_TRUE(host.messages.empty());
    // With two answers for most requests, the second copy of one name must not be stored as the
    // next. A single such slip would shift the names that follow by one slot.
    for (int i = 0; i < ModeCount; ++i)
        EXPECT_EQ(texts.modeNames[i], unit.names[i]) << "slot " << i;
    EXPECT_EQ(texts.deviceId, "01A200FF");

    // A mode call: the window is the unit's again only with block 8's own reply.
    clock.Advance(3000);
    sent.clear();
    writes.WriteParam(sysaddr::ModeCall, 4);
    ASSERT_TRUE(clock.RunUntil([this] { return host.status == linktext::Loading; }, 5000));
    ASSERT_TRUE(clock.RunUntil([this] { return host.status == linktext::Connected; }, 60000));
    const auto block8 =
        SentWhere([](const SentFrame& f) { return IsBlockRequest(f) && f.Word() == 8; });
    ASSERT_FALSE(block8.empty());
    // The window may say Connected only once block 8 itself has been answered, 1.2 s after it was
    // asked for. An earlier time would mean that a second copy of block 7 had been taken for it.
    EXPECT_GE(host.statusHistory.back().ms - block8.front().ms, unit.replyDelayMs);
    for (int b = 0; b < AudioBlockCount; ++b)
        for (int i = 0; i < UploadWordCount(b); ++i)
            ASSERT_EQ(model.Image(b, i), unit.blocks[b][i]) << "block " << b << " word " << i;
    EXPECT_TRUE(host.messages.empty());
}

// The reload of a late unit asks block 8 twice; the late copy of its reply comes after the
// reload has ended and must not undo an edit made since.
TEST_F(ConnectionTest, LateCopyOfAReloadReplyDoesNotUndoAnEditMadeSince) {
    Connect();
    unit.replyDelayMs = 1200;
    writes.WriteParam(sysaddr::ModeCall, 4);
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 60000));
    const auto block8 =
        SentWhere([](const SentFrame& f) { return IsBlockRequest(f) && f.Word() == 8; });
    ASSERT_GE(block8.size(), 2u);  // asked again: a copy of the reply is still on its way
    // Word 3 of block 8, the block whose reply was asked for twice. The late copy holds the value
    // from before this edit.
    writes.WriteParam(0x0803, 7777);
    // Long enough for the copy of the reply to arrive and for the edit to reach the slow unit.
    clock.Advance(4000);
    EXPECT_EQ(unit.blocks[8][3], 7777);
    // Checked in the editor as well as in the unit: the late copy could spoil the image while the
    // unit holds the right value.
    EXPECT_EQ(model.Image(8, 3), 7777);
    EXPECT_EQ(host.status, linktext::Connected);
    EXPECT_TRUE(host.messages.empty());
}

bool IsModeSave(const SentFrame& f) {
    return f.command == frame::Write && f.address == sysaddr::ModeSave;
}

// The unit saves the setting it holds when the save arrives. A save that overtook waiting edits
// would store the mode without them.
TEST_F(ConnectionTest, SaveGoesAfterTheWaitingEditsAndOnlyItsOwnAnswerConfirmsIt) {
    Connect();
    unit.replyDelayMs = 200;  // slow enough for the edits to wait
    writes.WriteParam(0x0500, 31);
    writes.WriteParam(0x0501, 32);
    writes.WriteParam(0x0502, 33);
    // Three writes at once: the first is on its way and the other two wait.
    ASSERT_EQ(writes.queuedWrites(), 2);
    ASSERT_TRUE(connection.SaveMode(6, "Late"));
    EXPECT_EQ(host.status, linktext::Saving);
    ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 5000));

    const auto saves = SentWhere(IsModeSave);
    ASSERT_EQ(saves.size(), 1u);
    for (ParamAddress edit : {0x0500, 0x0501, 0x0502})
        for (const auto& f : sent) {
            if (f.address == edit) {
                EXPECT_LT(f.ms, saves[0].ms) << edit;
            }
        }
    EXPECT_EQ(host.messages[0].text, linktext::SavedMessage);
    EXPECT_GE(host.messages[0].ms - saves[0].ms, unit.replyDelayMs);
    EXPECT_EQ(unit.savedIndex, 6);
    // The saved copy holds the first edit and the last, so the save came after all three and not
    // just after the one that was in flight.
    EXPECT_EQ(unit.savedBlocks[Main][0], 31);
    EXPECT_EQ(unit.savedBlocks[Main][2], 33);
}

// An edit sent twice (its answer came after the resend): the save waits for the second
// copy's answer too, which a unit this slow gives after the first.
TEST_F(ConnectionTest, SaveWaitsForTheAnswerToEveryCopyOfTheFrameBefore) {
    Connect();
    unit.replyDelayMs = 600;  // past the 500 ms after which a write is sent again
    writes.WriteParam(0x0500, 31);
    ASSERT_TRUE(connection.SaveMode(6, "Late"));
    ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 10000));
    const auto copies =
        SentWhere([](const SentFrame& f) { return f.command == frame::Write && f.address == 0x0500; });
    // The copies go out at 0 and 500 and are answered at 600 and 1100.
    ASSERT_EQ(copies.size(), 2u);
    const auto saves = SentWhere(IsModeSave);
    ASSERT_EQ(saves.size(), 1u);
    // Sent after the first answer, at 600, the save would meet the edit's second answer at 1100
    // and take it for its own.
    EXPECT_GE(saves[0].ms, copies[1].ms + unit.replyDelayMs);
    EXPECT_EQ(host.messages[0].text, linktext::SavedMessage);
    EXPECT_GE(host.messages[0].ms - saves[0].ms, unit.replyDelayMs);
}

TEST_F(ConnectionTest, SaveDroppedByABusyUnitIsSentAgainEveryThreeSeconds) {
    struct Case {
        const char* name;
        int lateDuplicateAckMs;  // the unit answers each frame a second time this much later
    };
    for (const Case c : {Case{"busy", 0}, Case{"busy, answering twice", 40}}) {
        Connect();
        // After a word write the unit ignores what arrives for 300 ms, so the save that follows
        // the edit is lost the first time.
        unit.busyAfterWordMs = 300;
        // In the second case the extra answer to the edit arrives after the save has gone out. It
        // must not confirm a save that the unit dropped.
        unit.lateDuplicateAckMs = c.lateDuplicateAckMs;
        unit.saves = 0;
        unit.framesDropped = 0;
        host.messages.clear();
        writes.WriteParam(0x0500, 41);
        ASSERT_TRUE(connection.SaveMode(2, "Party")) << c.name;
        ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 10000)) << c.name;

        const auto saves = SentWhere(IsModeSave);
        ASSERT_EQ(saves.size(), 2u) << c.name;
        EXPECT_EQ(saves[1].ms - saves[0].ms, 3000) << c.name;
        // The dropped frame is the first save; the second, 3 s later, finds the unit ready again.
        EXPECT_EQ(unit.framesDropped, 1) << c.name;
        EXPECT_EQ(host.messages[0].text, linktext::SavedMessage) << c.name;
        // Success is told only after the second copy has gone out, the only one the unit took.
        EXPECT_GE(host.messages[0].ms, saves[1].ms) << c.name;
        EXPECT_EQ(unit.saves, 1) << c.name;
        EXPECT_EQ(unit.savedBlocks[Main][0], 41) << c.name;
        EXPECT_EQ(host.status, linktext::Connected) << c.name;
        connection.LinkBtnClick(ConnectButton::UnLink);
        unit.busyAfterWordMs = 0;
        unit.lateDuplicateAckMs = 0;
        // Gives answers still on their way time to run out before the next case connects.
        clock.Advance(500);
    }
}

// A mode call leaves a reload waiting for its acknowledgement. If it outlived the link, the first
// answer on the next link would start a reload that nobody asked for.
TEST_F(ConnectionTest, PendingActionDoesNotOutliveItsLink) {
    struct Case {
        const char* name;
        bool disconnect;  // else: lost after 51 s
    };
    for (const Case c : {Case{"lost", false}, Case{"disconnect", true}}) {
        Connect();
        unit.mode = ScriptedUnit::Mode::Silent;
        writes.WriteParam(sysaddr::ModeCall, 3);
        if (c.disconnect) {
            // Well inside the 51 s a call may wait, so the call is still pending when the operator
            // disconnects.
            clock.Advance(2000);
            connection.LinkBtnClick(ConnectButton::UnLink);
        } else {
            ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 60000));
        }
        unit.mode = ScriptedUnit::Mode::Answer;
        Connect();
        host.statusHistory.clear();
        // Time for keep-alives to be sent and answered, the answers that could wrongly set off the
        // old action.
        clock.Advance(3000);
        EXPECT_TRUE(SentWhere(IsBlockRequest).empty()) << c.name << ": a second reload ran";
        EXPECT_EQ(host.status, linktext::Connected) << c.name;
        host.messages.clear();
    }
}

// After a mode call the editor's image no longer matches the unit, so all nine blocks are read
// again and the link counts as not connected until then.
TEST_F(ConnectionTest, ModeCallReloadsBlocksWithProgress) {
    Connect();
    host.percents.clear();
    writes.WriteParam(sysaddr::ModeCall, 4);
    EXPECT_EQ(host.status, linktext::Loading);
    EXPECT_EQ(vars.linkState, LinkState::NotConnected);
    clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 10000);

    std::vector<int> blocks;
    for (const auto& f : SentWhere(IsBlockRequest)) blocks.push_back(f.Word());
    EXPECT_THAT(blocks, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(model.Image(Main, 24), unit.blocks[Main][24]);
    EXPECT_EQ(unit.blocks[Main][24], 40524);
    // Progress after the first and the third block reply.
    EXPECT_NE(std::find(host.percents.begin(), host.percents.end(), 12), host.percents.end());
    // The reload's progress is counted over 8 steps: 1 of 8 is 12.5 and 3 of 8 is 37.5, which
    // round to the even 12 and 38. Over 9 steps these would be 11 and 33.
    EXPECT_NE(std::find(host.percents.begin(), host.percents.end(), 38), host.percents.end());
    EXPECT_EQ(host.status, linktext::Connected);
}

TEST_F(ConnectionTest, SaveConfirmedRebuildsModeListAndTellsTheOperator) {
    Connect();
    texts.modeNames[2] = "Party";
    // Runs the action that normally follows the unit's answer, without a save frame, to show that
    // the list is rebuilt from the names held in the editor.
    connection.RunLinkAction(linkaction::SaveConfirmed);
    ASSERT_EQ(host.modeList.size(), 15u);
    EXPECT_EQ(host.modeList[0], "1-Mode 1");
    EXPECT_EQ(host.modeList[2], "3-Party");
    EXPECT_EQ(host.modeList[14], "15-Mode 15");
    EXPECT_EQ(host.status, linktext::Connected);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::SavedMessage);
}

TEST_F(ConnectionTest, UnacknowledgedModeCallLosesLinkAfter51Seconds) {
    Connect();
    unit.mode = ScriptedUnit::Mode::Silent;
    writes.WriteParam(sysaddr::ModeCall, 2);
    const int calledAt = clock.now;
    clock.Advance(60000);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, linktext::LostMessage);
    // The same 51 s as a save, counted from the call.
    EXPECT_EQ(host.messages[0].ms - calledAt, 51000);
}

// The first call must stay silent because no link is open; only the second, with a link, sends a
// goodbye.
TEST_F(ConnectionTest, GoodbyeOnCloseOnlyWhenConnected) {
    connection.SayGoodbyeIfConnected();
    clock.Advance(0);
    EXPECT_TRUE(sent.empty());
    Connect();
    connection.SayGoodbyeIfConnected();
    clock.Advance(0);
    EXPECT_EQ(SentWhere(IsGoodbye).size(), 1u);
}

// A port pulled out or a unit fallen silent in the middle of an upload: the box names the
// blocks the unit confirmed and the one it never answered.
TEST_F(ConnectionTest, CutUploadNamesTheBlocksTheUnitConfirmed) {
    struct Case {
        // The unit falls silent once this many blocks have been sent. For 3 that is after blocks 0
        // to 2, so block 3 gets no answer; for 0 it is before the first block.
        int silentFrom;  // the first block the unit no longer answers
        std::string details;
    };
    const std::string again =
        " The unit may hold part of the file and part of its former setting: upload the file "
        "again.";
    for (const Case& c :
         {Case{3,
               "The upload was cut off. These blocks of the file reached the unit: 0 Music, "
               "1 MicA, 2 MicB. Block 3 Echo was sent, but the unit did not confirm it." +
                   again},
          Case{0,
               "The upload was cut off. The unit confirmed no block of the file. Block 0 "
               "Music was sent, but the unit did not confirm it." +
                   again}}) {
        // Brings the unit back and ends the link that the case before left broken, so that each
        // case starts from a fresh download.
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        host.messages.clear();
        host.details.clear();
        connection.RunLinkAction(linkaction::Upload);
        ASSERT_TRUE(clock.RunUntil(
            [&] {
                // The condition also steers the test: it is run as the clock moves and makes the
                // unit silent at the right frame. The answer to the block just sent is still
                // given, so that block counts as confirmed.
                if (SentWhere(IsBlockUpload).size() == static_cast<std::size_t>(c.silentFrom))
                    unit.mode = ScriptedUnit::Mode::Silent;
                return !host.messages.empty();
            },
            20000));
        EXPECT_EQ(host.messages.back().text, linktext::FailedMessage);
        ASSERT_EQ(host.details.size(), 1u);
        EXPECT_EQ(host.details[0], c.details);
    }
}

// The unit's answer to an earlier frame (here the keep-alive's) does not stand for block 0's.
TEST_F(ConnectionTest, UploadWaitsForTheAnswerToBlockZero) {
    Connect();
    // Waits until the keep-alive has been answered and its flag stands, the state in which block 0
    // could be credited too early.
    ASSERT_TRUE(
        clock.RunUntil([this] { return !SentWhere(IsKeepAlive).empty() && vars.ackFlag; }, 3000));
    clock.Advance(100);
    unit.replyDelayMs = 400;
    connection.RunLinkAction(linkaction::Upload);
    ASSERT_TRUE(clock.RunUntil([this] { return SentWhere(IsBlockUpload).size() >= 2; }, 5000));
    const auto uploads = SentWhere(IsBlockUpload);
    // Had the old answer counted, block 1 would have followed block 0 without waiting the 400 ms.
    EXPECT_GE(uploads[1].ms - uploads[0].ms, unit.replyDelayMs);
}

// A slow unit still owes the answer to a frame sent just before the upload: that answer
// is not block 0's, so each block is credited with its own acknowledgement.
TEST_F(ConnectionTest, UploadOfASlowUnitIsNotCreditedWithTheAnswerToAnEarlierFrame) {
    struct Case {
        const char* name;
        bool keepAlive;  // else an edit is in flight
    };
    for (const Case c : {Case{"edit", false}, Case{"keep-alive", true}}) {
        Connect();
        host.statusHistory.clear();
        unit.replyDelayMs = 300;
        if (c.keepAlive) {
            ASSERT_TRUE(clock.RunUntil([this] { return !SentWhere(IsKeepAlive).empty(); }, 3000))
                << c.name;
        } else {
            writes.WriteParam(0x0500, 5);
            clock.Advance(0);
        }
        ASSERT_FALSE(sent.empty()) << c.name;
        const int earlierAt = sent.back().ms;
        // Stops 200 ms after the earlier frame. Its answer, due at 300, then falls 100 ms into the
        // upload, when block 0 is waiting for its own.
        clock.Advance(earlierAt + 200 - clock.now);
        connection.RunLinkAction(linkaction::Upload);
        ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 20000))
            << c.name;
        const auto uploads = SentWhere(IsBlockUpload);
        ASSERT_EQ(uploads.size(), 9u) << c.name;
        for (std::size_t k = 1; k < uploads.size(); ++k)
            EXPECT_GE(uploads[k].ms - uploads[k - 1].ms, unit.replyDelayMs)
                << c.name << ": block " << k;
        const auto connectedAt = host.StatusAt(linktext::Connected);
        ASSERT_TRUE(connectedAt) << c.name;
        // The end counts too: an answer credited one block too early would shift all the others
        // and report Connected before block 8 was confirmed.
        EXPECT_GE(*connectedAt - uploads[8].ms, unit.replyDelayMs) << c.name;
        unit.replyDelayMs = 0;
        connection.LinkBtnClick(ConnectButton::UnLink);
        clock.Advance(1000);
    }
}

// A save the unit never confirmed: the box says its outcome is unknown, and the next connect
// compares the slot's name with the name sent.
TEST_F(ConnectionTest, UnconfirmedSaveIsCheckedOnTheNextConnect) {
    struct Case {
        const char* name;
        std::string before;  // the slot's name before the save
        // The scripted unit does not store while it is silent, so the test writes the name into
        // the slot itself when this is set.
        bool stored;         // the unit stored it without answering
        std::string told;
    };
    for (const Case& c :
         {Case{"stored", "Mode 3", true,
               "Mode 3 now holds the name \"Party\", as sent: the unit stored the save it did not "
               "confirm."},
          Case{"lost", "Mode 3", false,
               "Mode 3 holds the name \"Mode 3\", not \"Party\" as sent: the unit did not store "
               "the save. Save it again."},
          Case{"same name", "Party", true,
               "Mode 3 held the name \"Party\" before the save too, so its name cannot tell "
               "whether the unit stored the save. Save it again to be sure."}}) {
        unit.mode = ScriptedUnit::Mode::Answer;
        // Set before connecting, so that the download gives the editor the name the slot had
        // before the save. The third case needs it: if old and new name are equal, comparing them
        // proves nothing.
        unit.names[2] = c.before;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        host.messages.clear();
        host.details.clear();
        unit.mode = ScriptedUnit::Mode::Silent;
        ASSERT_TRUE(connection.SaveMode(2, "Party"));
        ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 60000)) << c.name;
        // The first message belongs to the lost link, with a note that the outcome is open. The
        // verdict comes as a second message after the next download.
        EXPECT_EQ(host.messages[0].text, linktext::LostMessage) << c.name;
        ASSERT_EQ(host.details.size(), 1u) << c.name;
        EXPECT_EQ(host.details[0],
                  "The unit did not confirm the save of mode 3 (\"Party\"): whether it stored it "
                  "is not known. Connect again: the editor then compares the mode's name with "
                  "the name sent.")
            << c.name;

        if (c.stored) unit.names[2] = "Party";
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        ASSERT_EQ(host.messages.size(), 2u) << c.name;
        // The verdict is a message without a main text; what there is to say stands in the
        // details.
        EXPECT_EQ(host.messages[1].text, "") << c.name;
        ASSERT_EQ(host.details.size(), 2u) << c.name;
        EXPECT_EQ(host.details[1], c.told) << c.name;
        // Said once: a later connect has nothing more to tell.
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        EXPECT_EQ(host.messages.size(), 2u) << c.name;
    }
}

// A save still waiting behind an unanswered edit when the link is lost was never sent: the
// box says so, and the next connect has nothing to compare.
TEST_F(ConnectionTest, SaveThatNeverWentOutIsToldAsNotSent) {
    Connect();
    host.messages.clear();
    host.details.clear();
    unit.mode = ScriptedUnit::Mode::Silent;
    // This edit gets no answer, so the save behind it stays in the queue until the link is lost.
    writes.WriteParam(0x0500, 31);
    ASSERT_TRUE(connection.SaveMode(2, "Party"));
    ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 60000));
    EXPECT_TRUE(SentWhere(IsModeSave).empty());
    EXPECT_EQ(host.messages[0].text, linktext::LostMessage);
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_EQ(host.details[0],
              "The save of mode 3 (\"Party\") was still waiting for the edits before it: it was "
              "not sent, and the unit keeps the mode as it was. Save it again.");
    unit.mode = ScriptedUnit::Mode::Answer;
    connection.LinkBtnClick(ConnectButton::UnLink);
    Connect();
    // Still the one message. Since no save frame went out there is no open outcome, and the next
    // connect must not start a comparison.
    EXPECT_EQ(host.messages.size(), 1u);
}

// The mode call's reload would end a save taken while the call waits: the save is refused.
TEST_F(ConnectionTest, SaveIsRefusedWhileAModeCallWaits) {
    Connect();
    unit.replyDelayMs = 200;
    writes.WriteParam(0x0500, 1);  // in flight
    writes.WriteParam(sysaddr::ModeCall, 3);
    // The mode call is the one waiting write, behind the edit still on its way.
    ASSERT_EQ(writes.queuedWrites(), 1);
    // Refused by the return value, and the slot's name stays as it was. The editor is not yet
    // shown as loading at this point, so the status alone would not tell.
    EXPECT_FALSE(connection.SaveMode(2, "Party"));
    EXPECT_EQ(texts.modeNames[2], "Mode 3");
    ASSERT_TRUE(clock.RunUntil([this] { return host.status == linktext::Loading; }, 3000));
    ASSERT_TRUE(clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 20000));
    // As long as the interval at which a save is repeated, so a save kept back in secret would
    // appear by now.
    clock.Advance(3000);
    EXPECT_TRUE(SentWhere(IsModeSave).empty());
    EXPECT_EQ(texts.modeNames[2], "Mode 3");
    EXPECT_TRUE(host.messages.empty());
}

// A save that ends unconfirmed leaves the slot, and the mode list, its old name.
TEST_F(ConnectionTest, UnconfirmedSaveLeavesTheSlotItsOldName) {
    struct Case {
        const char* name;
        // Whether the save frame has gone out matters, because the two cases end on different
        // paths; the old name must return on both.
        bool sent;        // else it still waits behind an unanswered edit
        bool disconnect;  // else the link is lost
    };
    for (const Case c : {Case{"sent, lost", true, false}, Case{"waiting, lost", false, false},
                         Case{"sent, disconnect", true, true},
                         Case{"waiting, disconnect", false, true}}) {
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        // Emptied so that the 15 entries checked below can come only from the list being rebuilt
        // when the save ends.
        host.modeList.clear();
        host.messages.clear();
        unit.mode = ScriptedUnit::Mode::Silent;
        if (!c.sent) writes.WriteParam(0x0500, 31);
        ASSERT_TRUE(connection.SaveMode(2, "Party")) << c.name;
        clock.Advance(1000);
        // Confirms that the case is in the state its name says before the link is ended.
        EXPECT_EQ(SentWhere(IsModeSave).empty(), !c.sent) << c.name;
        if (c.disconnect)
            connection.LinkBtnClick(ConnectButton::UnLink);
        else
            ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 60000))
                << c.name;
        EXPECT_EQ(texts.modeNames[2], "Mode 3") << c.name;
        ASSERT_EQ(host.modeList.size(), 15u) << c.name;
        EXPECT_EQ(host.modeList[2], "3-Mode 3") << c.name;
    }
}

// The port fails to write the save frame: the save is sent again, and the unit's answer or
// the time the link allows ends it; the editor never stays at "Saving..." for ever.
TEST_F(ConnectionTest, SaveThePortFailedToWriteIsSentAgainOrEndsTheLink) {
    struct Case {
        const char* name;
        bool unitAnswers;
    };
    for (const Case c : {Case{"answers", true}, Case{"silent", false}}) {
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        host.messages.clear();
        // With the line free, SaveMode writes its frame at once, so the port's failure is thrown
        // from that call and not later from a timer.
        ASSERT_TRUE(clock.RunUntil([this] { return writes.LineFree(); }, 5000)) << c.name;
        port.failWrites = true;
        EXPECT_THROW(connection.SaveMode(2, "Party"), SerialWriteError) << c.name;
        const int failedAt = clock.now;
        // Only this one write fails. The exception must leave the save pending, so that the repeat
        // can go out.
        port.failWrites = false;
        if (!c.unitAnswers) unit.mode = ScriptedUnit::Mode::Silent;
        ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 60000)) << c.name;
        const auto saves = SentWhere(IsModeSave);
        ASSERT_FALSE(saves.empty()) << c.name;
        // The failed attempt counts as the first copy: the repeat follows after the usual 3 s and
        // is the first save frame in the record.
        EXPECT_EQ(saves[0].ms - failedAt, 3000) << c.name;
        if (c.unitAnswers) {
            EXPECT_EQ(host.messages[0].text, linktext::SavedMessage) << c.name;
            EXPECT_EQ(unit.savedIndex, 2) << c.name;
            EXPECT_EQ(host.status, linktext::Connected) << c.name;
        } else {
            EXPECT_EQ(host.messages[0].text, linktext::LostMessage) << c.name;
            // The 51 s a save may wait, plus a second of room, since the time is taken from the
            // failed attempt.
            EXPECT_LE(host.messages[0].ms - failedAt, 52000) << c.name;
        }
    }
}

// The two cuts leave different knowledge. Without an acknowledgement nobody knows which mode the
// unit is in; once the reload has begun the switch is certain and only the editor's picture is
// incomplete.
TEST_F(ConnectionTest, UnconfirmedOrCutModeCallSaysWhatIsKnown) {
    struct Case {
        const char* name;
        bool acknowledged;  // the unit takes the call, then falls silent in the reload
        std::string text;
        std::string details;
    };
    for (const Case& c :
         {Case{"call", false, linktext::LostMessage,
               "The unit did not confirm the call of mode 5 (\"Mode 5\"): whether it switched to "
               "it is not known. Connect again: the download then shows the setting the unit "
               "holds."},
          Case{"reload", true, linktext::FailedMessage,
               "The unit switched to mode 5, but the download of its setting was cut off: the "
               "window may show part of the former setting. Connect again."}}) {
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        host.messages.clear();
        host.details.clear();
        if (!c.acknowledged) unit.mode = ScriptedUnit::Mode::Silent;
        // Modes are counted from 0 in the frame and from 1 in the texts, so a value of 4 is told
        // as mode 5.
        writes.WriteParam(sysaddr::ModeCall, 4);
        ASSERT_TRUE(clock.RunUntil(
            [&] {
                // Two requests mean that block 0 has been answered and block 1 asked for, so the
                // reload is cut in the middle. In the other case no request goes out, and this
                // does nothing.
                if (SentWhere(IsBlockRequest).size() == 2) unit.mode = ScriptedUnit::Mode::Silent;
                return !host.messages.empty();
            },
            60000))
            << c.name;
        EXPECT_EQ(host.messages[0].text, c.text) << c.name;
        ASSERT_EQ(host.details.size(), 1u) << c.name;
        EXPECT_EQ(host.details[0], c.details) << c.name;
    }
}

// Disconnect (or Connect) in the middle of an upload or a save tells what was cut, as the link's
// own failures do; with nothing under way it shows nothing.
TEST_F(ConnectionTest, DisconnectDuringAnUploadOrASaveSaysWhatItCut) {
    struct Case {
        const char* name;
        bool save;  // else an upload, stopped while block 3 waits for its answer
        std::string told;
    };
    for (const Case& c :
         {Case{"upload", false,
               "The upload was stopped. These blocks of the file reached the unit: 0 Music, 1 "
               "MicA, 2 MicB. Block 3 Echo was sent, but the unit did not confirm it. The unit may "
               "hold part of the file and part of its former setting: upload the file again."},
          Case{"save", true,
               "The unit did not confirm the save of mode 3 (\"Party\"): whether it stored it is "
               "not known. Connect again: the editor then compares the mode's name with the name "
               "sent."}}) {
        unit.mode = ScriptedUnit::Mode::Answer;
        connection.LinkBtnClick(ConnectButton::UnLink);
        Connect();
        host.messages.clear();
        host.details.clear();
        if (c.save) {
            unit.mode = ScriptedUnit::Mode::Silent;
            ASSERT_TRUE(connection.SaveMode(2, "Party"));
            // Less than the 3 s before a repeat and far less than the 51 s before the loss, so the
            // disconnect alone is what ends the save.
            clock.Advance(2000);
        } else {
            connection.RunLinkAction(linkaction::Upload);
            ASSERT_TRUE(clock.RunUntil(
                [&] {
                    // Three blocks are out, and the answer to the third is still to come.
                    if (SentWhere(IsBlockUpload).size() == 3)
                        unit.mode = ScriptedUnit::Mode::Silent;
                    return unit.mode == ScriptedUnit::Mode::Silent;
                },
                5000));
            // Lets that answer arrive and block 3 go out, but is too short for the upload to fail
            // by itself.
            clock.Advance(200);
        }
        connection.LinkBtnClick(ConnectButton::UnLink);
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        // As with the check of a save, the main text is empty and the details tell what was cut.
        EXPECT_EQ(host.messages[0].text, "") << c.name;
        ASSERT_EQ(host.details.size(), 1u) << c.name;
        EXPECT_EQ(host.details[0], c.told) << c.name;
        // A second disconnect finds nothing under way, so the same loss is not told twice.
        connection.LinkBtnClick(ConnectButton::UnLink);
        EXPECT_EQ(host.messages.size(), 1u) << c.name << ": said once";
    }
}

}  // namespace
}  // namespace vantrel
