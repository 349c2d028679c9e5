#include "link/write_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

#include "link/link_texts.h"
#include "tests/link/link_fixture.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedUnit;
using testing::SentFrame;

constexpr ParamAddress MainMusicLevel = 0x0500;
constexpr ParamAddress MainMicLevel = 0x0504;

// Band 1 of Main: words 35..39; its group word is 051C.
constexpr ParamAddress MainBand1Gain = MakeAddress(Main, EqWordIndex(30, 1, SlotGain));
constexpr ParamAddress MainBand2Gain = MakeAddress(Main, EqWordIndex(30, 2, SlotGain));

class WritePathTest : public testing::LinkFixture {
  protected:
    // Connected and idle, the unit's last acknowledgement in hand.
    void SetUp() override {
        Connect();
        log.clear();
        writes.log = [this](const std::string& line) { log.push_back(line); };
    }

    std::vector<SentFrame> BandWrites() const {
        return SentWhere(
            [](const SentFrame& f) { return f.command == frame::Write && f.payload.size() == 12; });
    }

    std::vector<std::string> log;
};

TEST_F(WritePathTest, WriteWhileNotSendingOnlyStores) {
    struct Case {
        const char* name;
        bool connected;
        bool suppressed;
    };
    for (const Case c : {Case{"not connected", false, false}, Case{"refresh", true, true}}) {
        vars.linkState = c.connected ? LinkConnected : LinkState::NotConnected;
        model.transmitSuppressed = c.suppressed;
        writes.WriteParam(MainMusicLevel, 77);
        writes.WriteEqBand(MainBand1Gain, 130);
        clock.Advance(100);
        EXPECT_EQ(model.Mirror(MainMusicLevel), 77) << c.name;
        EXPECT_EQ(model.Image(Main, 0), 77) << c.name;
        EXPECT_EQ(model.Mirror(MainBand1Gain), 130) << c.name;
        EXPECT_TRUE(WordWritesTo(MainMusicLevel).empty()) << c.name;
        EXPECT_TRUE(BandWrites().empty()) << c.name;
        EXPECT_EQ(writes.queuedWrites(), 0) << c.name;
        EXPECT_EQ(writes.queuedBands(), 0) << c.name;
    }
}

TEST_F(WritePathTest, IdleUnitGetsTheWriteAtOnce) {
    writes.WriteParam(MainMusicLevel, 300);
    EXPECT_FALSE(vars.ackFlag);
    ASSERT_EQ(port.written.size(), 1u);
    EXPECT_EQ(port.written[0], (Bytes{0xFC, 0xB9, 0x06, 0xA7, 0x05, 0x00, 0x2C, 0x01, 0x6C}));
}

TEST_F(WritePathTest, QuickWritesOfOneAddressMergeBehindTheFirstWaiting) {
    for (int v = 10; v <= 14; ++v) writes.WriteParam(MainMusicLevel, v);
    EXPECT_EQ(writes.queuedWrites(), 2);
    EXPECT_EQ(writes.writeSlot(1).value, 11);
    EXPECT_EQ(writes.writeSlot(2).value, 14);
    clock.Advance(200);
    EXPECT_THAT(WordWritesTo(MainMusicLevel), ElementsAre(10, 11, 14, 14));
    EXPECT_EQ(unit.blocks[Main][0], 14);
}

TEST_F(WritePathTest, WritesToAnotherAddressInBetweenAreNotMerged) {
    writes.WriteParam(MainMicLevel, 1);  // in flight
    writes.WriteParam(MainMusicLevel, 2);
    writes.WriteParam(MainMicLevel, 3);
    writes.WriteParam(MainMusicLevel, 4);
    EXPECT_EQ(writes.queuedWrites(), 3);
    clock.Advance(200);
    EXPECT_THAT(WordWritesTo(MainMusicLevel), ElementsAre(2, 4, 4));
    EXPECT_THAT(WordWritesTo(MainMicLevel), ElementsAre(1, 3));
}

TEST_F(WritePathTest, MicGroupBWritesGoToBlock2) {
    model.micGroup = 1;
    writes.WriteParam(0x0105, 9);
    clock.Advance(0);
    EXPECT_THAT(WordWritesTo(0x0205), ElementsAre(9));
    EXPECT_TRUE(WordWritesTo(0x0105).empty());
    EXPECT_EQ(model.Image(MicB, 5), 9);
}

TEST_F(WritePathTest, FullQueueKeepsTheNewestOfEachAddressAndDropsNoChange) {
    writes.WriteParam(MakeAddress(Main, 0), 0);  // in flight
    writes.WriteParam(MakeAddress(Sub, 9), 1);   // the first waiting entry stays as it is
    int most = 0;
    for (int i = 2; i <= 70; ++i) {
        // Three addresses in turn, so the newest waiting entry never has the same address.
        writes.WriteParam(MakeAddress(Sub, i % 3), i);
        most = std::max(most, writes.queuedWrites());
    }
    EXPECT_EQ(most, writequeue::WriteCap + 1);
    // Thinned to slot 1 and the newest of each address, in their order, then appended to.
    std::vector<std::pair<int, int>> waiting;
    for (int k = 1; k <= writes.queuedWrites(); ++k)
        waiting.push_back({IndexOf(writes.writeSlot(k).address), writes.writeSlot(k).value});
    ASSERT_GE(waiting.size(), 4u);
    EXPECT_EQ(waiting.front(), std::make_pair(9, 1));
    EXPECT_EQ(waiting.back(), std::make_pair(70 % 3, 70));

    clock.Advance(3000);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(unit.blocks[Sub][a], model.Mirror(Sub, a)) << a;
    EXPECT_EQ(unit.blocks[Sub][9], 1);
}

TEST_F(WritePathTest, FullQueueOfDistinctAddressesGrowsAndEveryWriteArrives) {
    writes.WriteParam(MakeAddress(Main, 0), 0);  // in flight
    constexpr int Writes = 150;
    // Forty words of each output block: every address differs.
    for (int i = 0; i < Writes; ++i) writes.WriteParam(MakeAddress(Main + i / 40, i % 40), 500 + i);
    EXPECT_EQ(writes.queuedWrites(), Writes);
    clock.Advance(10000);
    for (int i = 0; i < Writes; ++i) {
        const int block = Main + i / 40;
        const int index = i % 40;
        EXPECT_EQ(unit.blocks[block][index], 500 + i) << block << ":" << index;
    }
}

TEST_F(WritePathTest, ThinningNeverMovesAWriteAcrossTheSceneWord) {
    constexpr ParamAddress SceneWord = MakeAddress(Music, 1);
    writes.WriteParam(MainMusicLevel, 0);   // in flight
    writes.WriteParam(MainMicLevel, 1);     // slot 1
    writes.WriteParam(MainMusicLevel, 10);  // meant for the scene that plays now
    writes.WriteParam(SceneWord, 1);
    for (int i = 0; i < writequeue::WriteCap; ++i)
        writes.WriteParam(i % 2 == 0 ? MainMusicLevel : MainMicLevel, 100 + i);
    // The write of 10 is older than the newest write of its address, but on the other side
    // of the scene change: it stays before the scene word.
    std::vector<std::pair<ParamAddress, int>> waiting;
    for (int k = 1; k <= writes.queuedWrites(); ++k)
        waiting.push_back({writes.writeSlot(k).address, writes.writeSlot(k).value});
    ASSERT_GE(waiting.size(), 3u);
    EXPECT_EQ(waiting[1], std::make_pair(MainMusicLevel, 10));
    EXPECT_EQ(waiting[2], std::make_pair(SceneWord, 1));
}

TEST_F(WritePathTest, BandEditedBeforeASceneChangeGoesFirstWithItsScenesWords) {
    constexpr ParamAddress SceneWord = MakeAddress(Music, 1);
    const ParamAddress band2Gain = MakeAddress(Music, EqWordIndex(EqBandStart(Music), 2, SlotGain));
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    writes.WriteEqBand(band2Gain, 120);    // waits in the band queue
    writes.WriteParam(SceneWord, 1);
    // The window then shows the other scene, whose band 2 differs.
    model.currentScene = 1;
    model.RebuildMirror(1);
    clock.Advance(300);
    std::vector<ParamAddress> order;
    for (const auto& f : sent) order.push_back(f.address);
    const auto band = std::find(order.begin(), order.end(), EqBandCommandAddress(Music));
    const auto scene = std::find(order.begin(), order.end(), SceneWord);
    ASSERT_NE(band, order.end());
    ASSERT_NE(scene, order.end());
    EXPECT_LT(band, scene);
    const SentFrame& frame = sent[band - order.begin()];
    EXPECT_EQ(frame.Word(), 2);
    EXPECT_EQ(frame.payload[2 + 2 * SlotGain], 120);
}

// The operator clicks the other scene while a save waits: a band still waiting goes before
// the save with the words it was edited with, not the other scene's.
TEST_F(WritePathTest, BandWaitingForASaveKeepsItsScenesWordsWhenTheSceneChanges) {
    constexpr ParamAddress SceneWord = MakeAddress(Music, 1);
    const ParamAddress band2Gain = MakeAddress(Music, EqWordIndex(EqBandStart(Music), 2, SlotGain));
    unit.replyDelayMs = 100;
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    writes.WriteEqBand(band2Gain, 120);    // waits in the band queue
    ASSERT_EQ(writes.queuedBands(), 1);
    ASSERT_TRUE(connection.SaveMode(2, "Party"));
    writes.WriteParam(SceneWord, 1);
    model.currentScene = 1;
    model.RebuildMirror(1);
    ASSERT_TRUE(clock.RunUntil([this] { return !host.messages.empty(); }, 5000));
    EXPECT_EQ(host.messages[0].text, linktext::SavedMessage);
    const auto bands = BandWrites();  // the last write goes out twice
    ASSERT_FALSE(bands.empty());
    for (const auto& band : bands) {
        EXPECT_EQ(band.Word(), 2);
        EXPECT_EQ(band.payload[2 + 2 * SlotGain], 120);
        EXPECT_LT(band.ms, SentWhere([](const SentFrame& f) {
                               return f.address == sysaddr::ModeSave;
                           }).at(0).ms);
    }
    EXPECT_EQ(unit.savedIndex, 2);
}

// A password is the frame in flight: sent again when unanswered, and nothing before it can
// still be answered once the line is free for the next frame.
TEST_F(WritePathTest, UnansweredPasswordIsSentAgainAsTheFrameInFlight) {
    ASSERT_TRUE(clock.RunUntil([this] { return writes.LineFree(); }, 5000));
    sent.clear();
    unit.mode = ScriptedUnit::Mode::Silent;
    writes.SendPassword(sysaddr::SystemPassword, "1234");
    EXPECT_EQ(writes.inFlightKind(), WritePath::InFlightKind::Password);
    EXPECT_FALSE(vars.ackFlag);
    clock.Advance(480);  // the first copy is lost
    unit.mode = ScriptedUnit::Mode::Answer;
    ASSERT_TRUE(clock.RunUntil([this] { return writes.LineFree(); }, 5000));
    const auto passwords =
        SentWhere([](const SentFrame& f) { return f.address == sysaddr::SystemPassword; });
    ASSERT_EQ(passwords.size(), 2u);
    EXPECT_EQ(passwords[1].ms - passwords[0].ms, 500);
    EXPECT_EQ(passwords[1].payload, passwords[0].payload);
    const int answeredAt = passwords[1].ms;
    EXPECT_TRUE(SentWhere([answeredAt](const SentFrame& f) {
                    return f.IsLinkCommand(linkcmd::KeepAlive) && f.ms <= answeredAt;
                }).empty());
}

TEST_F(WritePathTest, UnansweredBandFrameIsSentAgainAfterHalfASecond) {
    unit.mode = ScriptedUnit::Mode::Silent;
    writes.WriteEqBand(MainBand1Gain, 77);
    clock.Advance(1020);
    const auto bands = BandWrites();
    ASSERT_EQ(bands.size(), 3u);
    for (std::size_t k = 1; k < bands.size(); ++k) {
        EXPECT_EQ(bands[k].ms - bands[k - 1].ms, 500) << "copy " << k;
        EXPECT_EQ(bands[k].address, bands[0].address) << "copy " << k;
        EXPECT_EQ(bands[k].payload, bands[0].payload) << "copy " << k;
    }
    EXPECT_EQ(bands[0].payload[2 + 2 * SlotGain], 77);
}

TEST_F(WritePathTest, BandEditedRightAfterASceneChangeWaitsBehindItWithItsScenesWords) {
    constexpr ParamAddress SceneWord = MakeAddress(Music, 1);
    const ParamAddress band2Gain = MakeAddress(Music, EqWordIndex(EqBandStart(Music), 2, SlotGain));
    const auto showScene = [this](int scene) {
        writes.WriteParam(SceneWord, scene);
        model.currentScene = scene;
        model.RebuildMirror(scene);
    };
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    showScene(1);                          // waits
    writes.WriteEqBand(band2Gain, 150);    // the unit is still in Sing: it must wait
    EXPECT_EQ(writes.queuedBands(), 0);
    showScene(0);  // and back, before anything went out
    clock.Advance(300);

    std::vector<std::pair<ParamAddress, int>> order;  // address, word (band: its gain)
    for (const auto& f : sent)
        order.push_back(
            {f.address, f.payload.size() == 12 ? f.payload[2 + 2 * SlotGain] : f.Word()});
    const std::pair<ParamAddress, int> band{EqBandCommandAddress(Music), 150};
    const auto disco = std::find(order.begin(), order.end(), std::make_pair(SceneWord, 1));
    const auto sent2 = std::find(order.begin(), order.end(), band);
    const auto sing = std::find(order.begin(), order.end(), std::make_pair(SceneWord, 0));
    ASSERT_NE(sent2, order.end()) << "the band did not carry its Disco words";
    EXPECT_LT(disco, sent2);
    EXPECT_LT(sent2, sing);
}

// The unit as far as order matters: a word in the scene it plays, the scene word switching.
struct SceneAwareUnit {
    std::map<std::pair<int, ParamAddress>, int> words;  // (scene or -1, address) -> value
    int scene = 0;
    static bool Doubled(ParamAddress a) {
        return MirrorToImageIndex(BlockOf(a), IndexOf(a), 0) !=
               MirrorToImageIndex(BlockOf(a), IndexOf(a), 1);
    }
    void Word(ParamAddress a, int v) {
        if (a == MakeAddress(Music, 1)) scene = v;
        words[{Doubled(a) ? scene : -1, a}] = v;
    }
    void Frame(const SentFrame& f) {
        if (f.payload.size() == 2) return Word(f.address, f.Word());
        const int block = BlockOf(f.address);
        for (int s = 0; s < EqSlotsPerBand; ++s)
            Word(MakeAddress(block, EqWordIndex(EqBandStart(block), f.Word(), s)),
                 f.payload[2 + 2 * s] | f.payload[3 + 2 * s] << 8);
    }
};

TEST_F(WritePathTest, ThinningAcrossSceneChangesKeepsTheBacklogSmallAndTheEndTheSame) {
    constexpr ParamAddress SceneWord = MakeAddress(Music, 1);
    // Scene-doubled words, words of both scenes, bands and scene clicks, far faster than the line.
    const ParamAddress addresses[] = {0x0500, 0x0502, 0x0514, 0x0520, 0x0005, 0x0103, 0x090D};
    const ParamAddress musicBand1Gain =
        MakeAddress(Music, EqWordIndex(EqBandStart(Music), 1, SlotGain));
    SceneAwareUnit expected;  // every write in the order the operator made it
    int most = 0;
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    expected.Word(MainMusicLevel, 1);
    for (int n = 0; n < 3000; ++n) {
        if (n % 37 == 5) {
            const int scene = 1 - model.currentScene;
            writes.WriteParam(SceneWord, scene);
            expected.Word(SceneWord, scene);
            model.currentScene = scene;
            model.RebuildMirror(scene);
        } else if (n % 11 == 3) {
            writes.WriteEqBand(musicBand1Gain, n % 181);
            for (int s = 0; s < EqSlotsPerBand; ++s) {
                const ParamAddress a = MakeAddress(Music, EqWordIndex(EqBandStart(Music), 1, s));
                expected.Word(a, model.Mirror(a));
            }
        } else {
            const ParamAddress a =
                addresses[static_cast<std::size_t>(n) * 7 % std::size(addresses)];
            writes.WriteParam(a, n);
            expected.Word(a, n);
        }
        most = std::max(most, writes.queuedWrites() + writes.queuedBands());
        if (n % 20 == 0) clock.Advance(20);  // the line carries one frame now and then
    }
    // Then, twice, a scene click, a word of that scene and only words of no scene while the
    // line is busy: the queue thins again and again past the scene words and both scenes'
    // newest words, once ending in the scene it started in and once in the other.
    for (int round = 0; round < 2; ++round) {
        const int scene = 1 - model.currentScene;
        writes.WriteParam(SceneWord, scene);
        expected.Word(SceneWord, scene);
        model.currentScene = scene;
        model.RebuildMirror(scene);
        writes.WriteParam(0x0502, 7000 + round);
        expected.Word(0x0502, 7000 + round);
        for (int n = 0; n < 300; ++n) {
            const ParamAddress a = n % 2 == 0 ? 0x0514 : 0x0103;
            writes.WriteParam(a, 5000 + n);
            expected.Word(a, 5000 + n);
            most = std::max(most, writes.queuedWrites() + writes.queuedBands());
        }
    }
    EXPECT_LE(most, writequeue::WriteCap + 2 + 2 * 16);
    clock.Advance(20000);
    ASSERT_TRUE(writes.Drained());

    SceneAwareUnit got;
    for (const auto& f : sent)
        if (f.command == frame::Write && f.address != sysaddr::LinkControl) got.Frame(f);
    EXPECT_EQ(got.scene, expected.scene);
    for (const auto& [key, value] : expected.words) {
        const auto it = got.words.find(key);
        ASSERT_NE(it, got.words.end()) << key.first << ":" << key.second;
        EXPECT_EQ(it->second, value) << "scene " << key.first << " word " << key.second;
    }
}

TEST_F(WritePathTest, FullBandQueueLosesNoBand) {
    const auto gain = [](int block, int band) {
        return MakeAddress(block, EqWordIndex(EqBandStart(block), band, SlotGain));
    };
    writes.WriteEqBand(gain(MicA, 0), 90);  // in flight
    int most = 0;
    // Two bands in turn: each edit is carried by its band's waiting entry.
    for (int i = 0; i < 2 * writequeue::BandCap; ++i) {
        writes.WriteEqBand(gain(MicA, 1 + i % 2), 60 + i);
        most = std::max(most, writes.queuedBands());
    }
    EXPECT_EQ(most, 2);
    // Then every band of every block, more bands than the cap: each must reach the unit.
    std::vector<std::pair<int, int>> all;
    for (int block = Music; block < AudioBlockCount; ++block)
        for (int band = 0; band < EqBandCount(block); ++band) all.push_back({block, band});
    ASSERT_GT(static_cast<int>(all.size()), writequeue::BandCap + 1);
    for (const auto& [block, band] : all) writes.WriteEqBand(gain(block, band), 40 + band);
    EXPECT_GT(writes.queuedBands(), writequeue::BandCap);

    clock.Advance(5000);
    std::map<std::pair<int, int>, int> lastGain;  // group, band -> gain in its last frame
    for (const auto& f : BandWrites())
        lastGain[{f.address, f.Word()}] = f.payload[2 + 2 * SlotGain];
    for (const auto& [block, band] : all) {
        const std::pair<int, int> key{EqBandCommandAddress(block), band};
        ASSERT_TRUE(lastGain.count(key)) << block << " band " << band << " never sent";
        EXPECT_EQ(lastGain[key], model.Mirror(gain(block, band))) << block << " band " << band;
    }
}

TEST_F(WritePathTest, BandWriteCarriesTheBandsWordsAtSendTime) {
    writes.WriteParam(MainMusicLevel, 1);  // in flight: the band write has to wait
    writes.WriteEqBand(MainBand1Gain, 100);
    model.SetMirror(MakeAddress(Main, 36), 222);  // frequency changes before the send
    clock.Advance(100);
    const auto bands = BandWrites();
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].address, 0x051C);
    Bytes expected;
    AppendWord(expected, 1);
    for (int s = 0; s < EqSlotsPerBand; ++s)
        AppendWord(expected, static_cast<std::uint16_t>(model.Mirror(Main, 35 + s)));
    EXPECT_EQ(bands[0].payload, expected);
    EXPECT_EQ(bands[0].payload[4], 222);
    EXPECT_THAT(log, ElementsAre("2:1 1"));
}

TEST_F(WritePathTest, WaitingSingleWriteGoesBeforeWaitingBandWrite) {
    writes.WriteEqBand(MainBand1Gain, 100);  // in flight
    writes.WriteEqBand(MainBand2Gain, 101);  // waits
    writes.WriteParam(MainMusicLevel, 5);    // waits
    clock.Advance(0);
    sent.clear();
    clock.Advance(200);
    // The single write, its one repeat, then the band: one frame per acknowledgement.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0].address, MainMusicLevel);
    EXPECT_EQ(sent[1].address, MainMusicLevel);
    EXPECT_EQ(sent[2].address, 0x051C);
    EXPECT_EQ(sent[2].Word(), 2);  // band 2
    EXPECT_LT(sent[0].ms, sent[1].ms);
    EXPECT_LT(sent[1].ms, sent[2].ms);
}

TEST_F(WritePathTest, BandWritesMergeOnlyWithTheSameBand) {
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    writes.WriteEqBand(MainBand1Gain, 100);
    writes.WriteEqBand(MainBand1Gain + 1, 10);  // same band: merged
    EXPECT_EQ(writes.queuedBands(), 1);
    writes.WriteEqBand(MainBand2Gain, 100);  // another band: kept apart
    writes.WriteEqBand(MainBand1Gain, 110);  // band 1 again: its waiting entry carries it
    EXPECT_EQ(writes.queuedBands(), 2);
    clock.Advance(300);
    std::vector<std::pair<int, int>> bands;  // band, gain
    for (const auto& f : BandWrites()) bands.push_back({f.Word(), f.payload[2 + 2 * SlotGain]});
    EXPECT_THAT(bands, ElementsAre(std::make_pair(1, 110), std::make_pair(2, 100)));
}

TEST_F(WritePathTest, QueuedModeCallStartsTheReloadWhenSent) {
    writes.WriteParam(MainMusicLevel, 1);  // in flight
    writes.WriteParam(sysaddr::ModeCall, 4);
    EXPECT_EQ(host.status, linktext::Connected);
    clock.RunUntil([this] { return !WordWritesTo(sysaddr::ModeCall).empty(); }, 1000);
    EXPECT_EQ(host.status, linktext::Loading);
    EXPECT_EQ(vars.pendingAction, linkaction::Reload);
    clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 10000);

    EXPECT_THAT(WordWritesTo(sysaddr::ModeCall), ElementsAre(4));  // never repeated
    std::vector<int> blocks;
    for (const auto& f : sent)
        if (f.command == frame::Request && f.address == sysaddr::BlockRequest)
            blocks.push_back(f.Word());
    EXPECT_THAT(blocks, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(model.Image(Echo, 3), unit.blocks[Echo][3]);
    EXPECT_EQ(host.status, linktext::Connected);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(WritePathTest, ModeCallAfterRepeatedWriteIsNotRepeatedIntoTheReload) {
    writes.WriteParam(MainMusicLevel, 1);
    writes.WriteParam(MainMusicLevel, 2);
    clock.Advance(20);  // 2 goes out; its repeat is due on the next acknowledgement
    ASSERT_TRUE(writes.repeatLastWrite());
    vars.ackFlag = true;  // the acknowledgement is in, the hold tick has not run yet
    writes.WriteParam(sysaddr::ModeCall, 3);
    clock.RunUntil([this] { return vars.linkState == LinkConnected; }, 10000);
    EXPECT_THAT(WordWritesTo(sysaddr::ModeCall), ElementsAre(3));
    EXPECT_EQ(host.status, linktext::Connected);
}

TEST_F(WritePathTest, FailedBandFrameThrowsAndLeavesQueueConsistent) {
    writes.WriteParam(MainMusicLevel, 1);
    writes.WriteEqBand(MainBand1Gain, 100);
    writes.WriteEqBand(MainBand2Gain, 100);
    vars.ackFlag = true;
    port.failWrites = true;
    EXPECT_THROW(writes.DrainBandQueue(), SerialWriteError);
    EXPECT_EQ(writes.queuedBands(), 1);
    EXPECT_EQ(writes.bandSlot(1).band, 2);
}

}  // namespace
}  // namespace vantrel
