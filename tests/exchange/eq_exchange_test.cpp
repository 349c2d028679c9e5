/*
 * Checks the import and export of a channel's EQ as filter text. ParseEqText reads the lines,
 * PlanEqImport fits them to one channel and lists either the words to write or the reasons for
 * refusing, and ApplyEqImport sends the listed words to a writer. Planning here gets the model as
 * const, and the words reach it only when the plan is applied. ExportChannelEq runs the other way,
 * and the round-trip test joins both ends.
 */
#include "exchange/eq_exchange.h"

#include <gtest/gtest.h>

#include "exchange/eq_snapping.h"
#include "params/block_table.h"
#include "tests/support/recording_writer.h"

namespace vantrel {
namespace {

// Fails the test only if the text cannot be parsed; a refusal by the unit's limits is an ordinary
// result that the caller checks. errors[0] is read only when the expectation fails.
EqImportPlan Plan(const std::string& text, int block, const ParameterModel& model,
                  bool firstOnly = false) {
    const EqTextParse parse = ParseEqText(text);
    EXPECT_TRUE(parse.ok()) << parse.errors[0].message;
    return PlanEqImport(parse.text, model, block, firstOnly);
}

struct SnapCase {
    const char* line;
    double frequency, gain, q;
    const char* unitType;
};

// Worked by hand from the tables: the nearest entry on a log scale, gains to 0.2 dB.
TEST(EqImportTest, SnapsEachValueToTheNearestStep) {
    // Values up to about half a step outside a range are taken to its edge: 12.1 dB is step 180.5
    // and becomes 12.0, while the refusal test has 12.2 dB turned away. Inside the range, 3.05 dB
    // is (3.05 + 24) / 0.2 = 135.25 steps, so 135, which is 3.0 dB.
    const SnapCase cases[] = {
        // ln(63/62.5) = 0.0080 < ln(63.7/63) = 0.0110; 94.35 steps round to 94; ln(4.1/4.0) =
        // 0.0247 > ln(4.2/4.1) = 0.0241.
        {"Filter 1: ON PK Fc 63 Hz Gain -5.13 dB Q 4.1", 62.5, -5.2, 4.2, "PEQ"},
        // 1010 Hz is nearer 1020.0 on a log scale (0.0099 against 0.0100).
        {"Filter 1: ON PK Fc 1010 Hz Gain 3.05 dB Q 2.05", 1020, 3.0, 2.1, "PEQ"},
        {"Filter 1: ON PK Fc 1005 Hz Gain 0 dB Q 1", 1000, 0, 1, "PEQ"},
        // A shelf without a Q is REW's 12 dB/oct shelf, Q 0.71.
        // ln(303/300) = 0.00995 < ln(300/297) = 0.01005.
        {"Filter 1: ON LS Fc 300 Hz Gain 5 dB", 303, 5, 0.71, "LSEQ"},
        // A shelf's Q stops at 2.00; 2.05 is within half a step of it.
        {"Filter 1: ON HSC Fc 8000 Hz Gain -2.9 dB Q 2.05", 8000, -2.8, 2.0, "HSEQ"},
        // The range's edges are entries of their own.
        {"Filter 1: ON PK Fc 19.55 Hz Gain -24.1 dB Q 0.391", 19.7, -24, 0.4, "PEQ"},
        {"Filter 1: ON PK Fc 20800 Hz Gain 12.1 dB Q 131", 20600, 12, 128, "PEQ"},
    };
    ParameterModel model;
    for (const SnapCase& c : cases) {
        const EqImportPlan plan = Plan(c.line, Music, model);
        ASSERT_TRUE(plan.ok) << c.line << ": " << plan.refusals[0];
        ASSERT_EQ(plan.filters.size(), 1u);
        const FilterReport& r = plan.filters[0];
        EXPECT_DOUBLE_EQ(*r.unit.frequency, c.frequency) << c.line;
        // 0.2 has no exact binary form, so a gain counted in such steps needs a tolerance;
        // frequency and Q are table entries and compare exactly.
        EXPECT_NEAR(*r.unit.gain, c.gain, 1e-9) << c.line;
        EXPECT_DOUBLE_EQ(*r.unit.q, c.q) << c.line;
        EXPECT_EQ(r.unitType, c.unitType) << c.line;
        EXPECT_EQ(r.place, "band 1");
    }
}

struct CurveCase {
    const char* line;
    double largest;
};

TEST(EqImportTest, ReportsTheLargestCurveDifferenceWorkedByHand) {
    const CurveCase cases[] = {
        // Exact entries: the curves are one.
        {"Filter 1: ON PK Fc 63.7 Hz Gain -5.2 dB Q 4.00", 0.0},
        // Only the gain moves: a peak's difference is largest at its centre, 5.2 - 5.13.
        {"Filter 1: ON PK Fc 1000 Hz Gain -5.13 dB Q 1", 0.07},
        // A low shelf at 1 kHz has its whole gain at 20 Hz: 3.05 - 3.0.
        {"Filter 1: ON LSC Fc 1000 Hz Gain 3.05 dB Q 0.71", 0.05},
    };
    ParameterModel model;
    for (const CurveCase& c : cases) {
        const EqImportPlan plan = Plan(c.line, Music, model);
        ASSERT_TRUE(plan.ok) << c.line;
        // The tolerance covers the little gain a 1 kHz shelf still lacks at 20 Hz.
        EXPECT_NEAR(plan.largestCurveErrorDb, c.largest, 0.002) << c.line;
    }
}

TEST(EqImportTest, ReportTextNamesAskedUnitAndError) {
    ParameterModel model;
    const EqImportPlan plan =
        Plan("\n\nFilter 1: ON PK Fc 63 Hz Gain -5.13 dB Q 4.1\n", Music, model);
    const std::string text = ImportReportText(plan);
    EXPECT_NE(text.find("band 1 (line 3, PK): asked Fc 63 Hz Gain -5.13 dB Q 4.1; unit PEQ 62.5 Hz "
                        "-5.2 dB Q 4.20; error -0.5 Hz (-0.8 %) -0.07 dB Q +2.4 %"),
              std::string::npos)
        << text;
    // The Cookbook curves at 48 kHz, the frequency snap of -0.8 % included.
    EXPECT_NE(text.find("20 Hz..20 kHz: 0.24 dB"), std::string::npos) << text;
    EXPECT_NE(text.find("bands 2..7 are set flat"), std::string::npos) << text;
}

struct RefusalCase {
    int block;
    const char* text;
    const char* refusal;
};

TEST(EqImportTest, RefusesWhatTheUnitCannotHoldAndWritesNothing) {
    // Each case breaks one rule: a filter type the channel or unit lacks, a value beyond the
    // range, a Q or slope that is fixed, or a second filter of a kind the channel has once. Ranges
    // depend on the filter: Q 2.1 is fine for a peak but not for a shelf, whose Q ends at 2.00.
    const RefusalCase cases[] = {
        {Music, "Filter 1: ON HP Fc 30 Hz", "line 1: HP: the Music channel has no high-pass"},
        {Music, "Filter 1: ON NO Fc 50 Hz", "line 1: NO: the unit has no such filter"},
        {Music, "Filter 1: ON LS 6dB Fc 50 Hz Gain 3 dB",
         "line 1: LS 6dB: the unit has no such filter"},
        {Music, "Filter 1: ON LSC 12 dB Fc 50 Hz Gain 3 dB",
         "line 1: LSC 12dB: the unit's shelves take a Q"},
        {Music, "\nFilter 1: ON PK Fc 19.4 Hz Gain 0 dB Q 1",
         "line 2: Fc 19.4 Hz is outside the unit's 19.7..20600.0 Hz"},
        {Music, "Filter 1: ON PK Fc 20900 Hz Gain 0 dB Q 1",
         "line 1: Fc 20900 Hz is outside the unit's 19.7..20600.0 Hz"},
        {Music, "Filter 1: ON PK Fc 100 Hz Gain 12.2 dB Q 1",
         "line 1: Gain 12.2 dB is outside the unit's -24.0..12.0 dB"},
        {Music, "Filter 1: ON PK Fc 100 Hz Gain -24.2 dB Q 1",
         "line 1: Gain -24.2 dB is outside the unit's -24.0..12.0 dB"},
        {Music, "Filter 1: ON PK Fc 100 Hz Gain 0 dB Q 0.39",
         "line 1: Q 0.39 is outside the unit's 0.40..128.00"},
        {Music, "Filter 1: ON PK Fc 100 Hz Gain 0 dB Q 132",
         "line 1: Q 132 is outside the unit's 0.40..128.00"},
        {Music, "Filter 1: ON LSC Fc 100 Hz Gain 0 dB Q 2.1",
         "line 1: Q 2.1 is outside the unit's 0.40..2.00 for a shelf"},
        {MicA, "Filter 1: ON HPQ Fc 100 Hz Q 0.5",
         "line 1: the MIC high-pass is a 12 dB/oct Butterworth (Q 0.71); Q 0.5 cannot be set"},
        {MicA, "Filter 1: ON HP Fc 400 Hz",
         "line 1: Fc 400 Hz is outside the MIC high-pass's 19.7..303.0 Hz"},
        {Echo, "Filter 1: ON LP Fc 400 Hz",
         "line 1: Fc 400 Hz is outside the Effect low-pass's 500.0..20600.0 Hz"},
        {Sub, "Filter 1: ON HPQ Fc 40 Hz Q 0.5\nFilter 2: ON HPQ Fc 40 Hz Q 1",
         "line 1: two sections of Q 0.5 and 1 make no slope the SUB high-pass has"},
        {Main, "Filter 1: ON HP Fc 40 Hz\nFilter 2: ON HP Fc 80 Hz",
         "line 1: the Main channel has one high-pass; the file has 2"},
        {Sur, "Filter 1: ON LP Fc 10000 Hz", "line 1: LP: the SUR channel has no low-pass"},
    };
    ParameterModel model;
    for (const RefusalCase& c : cases) {
        const EqImportPlan plan = Plan(c.text, c.block, model);
        EXPECT_FALSE(plan.ok) << c.text;
        EXPECT_TRUE(plan.writes.empty()) << c.text;
        ASSERT_FALSE(plan.refusals.empty()) << c.text;
        // rfind from position 0 tests for a prefix, so a refusal may go on after the text given
        // here.
        EXPECT_EQ(plan.refusals[0].rfind(c.refusal, 0), 0u) << plan.refusals[0];
        // This flag marks a refusal that importing only the first filters would cure, which none
        // of these are.
        EXPECT_FALSE(plan.tooManyFiltersOnly);
        testing::RecordingWriter writer(model);
        // A caller that applies a refused plan anyway must send nothing.
        ApplyEqImport(plan, writer);
        EXPECT_TRUE(writer.sent.empty());
    }
}

TEST(EqImportTest, TooManyFiltersNamesTheLeftOutLinesAndOffersTheFirstBands) {
    ParameterModel model;
    const std::string text =
        "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
        "Filter 2: OFF PK Fc 200 Hz Gain 1 dB Q 1\n"
        "Filter 3: ON PK Fc 300 Hz Gain 1 dB Q 1\n"
        "Filter 4: ON PK Fc 400 Hz Gain 1 dB Q 1\n"
        "Filter 5: ON PK Fc 500 Hz Gain 1 dB Q 1\n"
        "Filter 6: ON PK Fc 600 Hz Gain 1 dB Q 1\n";
    const EqImportPlan refused = Plan(text, Echo, model);  // three bands
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.tooManyFiltersOnly);
    EXPECT_EQ(refused.leftOutLines, (std::vector<int>{5, 6}));
    EXPECT_EQ(refused.refusals[0],
              "The Effect EQ has 3 bands and the file has 5 filters: lines 5, 6 would be left out");

    const EqImportPlan first = Plan(text, Echo, model, true);
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(first.filters.size(), 3u);
    EXPECT_EQ(first.filters[2].line, 4);
    EXPECT_DOUBLE_EQ(*first.filters[2].unit.frequency, 397);
}

// One line left out is "line 4", and the sentence agrees with it.
TEST(EqImportTest, OneLeftOutLineIsNamedInTheSingular) {
    ParameterModel model;
    const std::string text =
        "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
        "Filter 2: ON PK Fc 200 Hz Gain 1 dB Q 1\n"
        "Filter 3: ON PK Fc 300 Hz Gain 1 dB Q 1\n"
        "Filter 4: ON PK Fc 400 Hz Gain 1 dB Q 1\n";
    const EqImportPlan refused = Plan(text, Echo, model);  // three bands
    ASSERT_FALSE(refused.refusals.empty());
    EXPECT_EQ(refused.refusals[0],
              "The Effect EQ has 3 bands and the file has 4 filters: line 4 would be left out");
    const EqImportPlan first = Plan(text, Echo, model, true);
    ASSERT_TRUE(first.ok);
    const std::string report = ImportReportText(first);
    EXPECT_NE(report.find("Only the first 3 filters are imported; line 4 is left out"),
              std::string::npos)
        << report;
    // The report gives a second difference that counts the dropped filter too, here a 1 dB peak at
    // 400 Hz that no band carries.
    EXPECT_NE(report.find("Against the whole file, line 4 included: "), std::string::npos)
        << report;
}

TEST(EqImportTest, PassFiltersMapOntoTheChannelsOwn) {
    struct PassCase {
        int block;
        const char* text;
        std::vector<std::pair<int, int>> words;  // index, value
        const char* unitType;
    };
    // A steeper slope comes as two lines whose Q pair names the type: 0.54 with 1.31, in either
    // order, is Butterworth 24dB, and two without a Q are Link Riley 24dB. Both lines end up in
    // one frequency word and one type word. On the SUB low-pass, a Q that matches no named type
    // selects a USER type with a Q word of its own: 1.2 becomes Q step 19.
    const PassCase cases[] = {
        // The high-pass words count from 1: 30.1 Hz is entry 22, word 23.
        {MicA, "Filter 1: ON HP Fc 30 Hz", {{0, 23}}, "Butterworth 12dB"},
        {MicA, "Filter 1: ON HPQ Fc 30 Hz Q 0.707", {{0, 23}}, "Butterworth 12dB"},
        {Echo, "Filter 1: ON LP Fc 500 Hz", {{5, 0}}, "Butterworth 12dB"},
        {Main, "Filter 1: ON HP Fc 30 Hz", {{16, 23}, {18, 0}}, "Butterworth 12dB"},
        {Center,
         "Filter 1: ON HPQ Fc 30 Hz Q 1.31\nFilter 2: ON HPQ Fc 30 Hz Q 0.54",
         {{16, 23}, {18, 1}},
         "Butterworth 24dB"},
        {Sub,
         "Filter 1: ON HPQ Fc 30 Hz Q 0.58\nFilter 2: ON HPQ Fc 30 Hz Q 0.58",
         {{10, 23}, {8, 0}},
         "Besell 24dB"},
        {Sub,
         "Filter 1: ON HPQ Fc 30 Hz Q 0.54\nFilter 2: ON HPQ Fc 30 Hz Q 1.31",
         {{10, 23}, {8, 1}},
         "Butterworth 24dB"},
        {Sub,
         "Filter 1: ON HP Fc 30 Hz\nFilter 2: ON HP Fc 30 Hz",
         {{10, 23}, {8, 2}},
         "Link Riley 24dB"},
        {Sub, "Filter 1: ON LPQ Fc 100 Hz Q 1.2", {{16, 86}, {14, 3}, {18, 19}}, "USER 12dB"},
        {Sub,
         "Filter 1: ON LPQ Fc 100 Hz Q 0.9\nFilter 2: ON LPQ Fc 100 Hz Q 0.9",
         {{16, 86}, {14, 4}, {18, 14}},
         "USER 24dB"},
    };
    for (const PassCase& c : cases) {
        ParameterModel model;
        const EqImportPlan plan = Plan(c.text, c.block, model);
        ASSERT_TRUE(plan.ok) << c.text << ": " << plan.refusals[0];
        testing::RecordingWriter writer(model);
        ApplyEqImport(plan, writer);
        for (const auto& [index, value] : c.words) {
            EXPECT_EQ(model.Mirror(c.block, index), value) << c.text << " word " << index;
            // The model alone would not prove a write, as a fresh one may already hold an expected
            // 0. The false means these go out as plain parameter writes, unlike EQ bands.
            EXPECT_TRUE(std::count(
                writer.sent.begin(), writer.sent.end(),
                testing::RecordingWriter::Write{MakeAddress(c.block, index), value, false}))
                << c.text << " word " << index;
        }
        EXPECT_EQ(plan.filters.back().unitType, c.unitType) << c.text;
    }
}

TEST(EqImportTest, BandsGoOutAsBandWritesAndLeftoverBandsBecomeFlat) {
    ParameterModel model;
    // 35 words are seven bands of five, from word 4 on. Filling them with 1 gives the later checks
    // a known old value, so a word the import keeps can be told from one it sets.
    for (int i = 0; i < 35; ++i) model.StoreParameter(MakeAddress(Music, 4 + i), 1);  // all LSEQ
    model.StoreParameter(MakeAddress(Main, 16), 40);
    const EqImportPlan plan = Plan("Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 2", Music, model);
    ASSERT_TRUE(plan.ok);
    testing::RecordingWriter writer(model);
    ApplyEqImport(plan, writer);
    EXPECT_EQ(model.Mirror(Music, 4), 0);
    EXPECT_EQ(model.Mirror(Music, 5), 204);
    EXPECT_EQ(model.Mirror(Music, 6), 105);
    EXPECT_EQ(model.Mirror(Music, 7), 28);
    EXPECT_EQ(model.Mirror(Music, 8), 1);  // the shelf Q of a peaking band is kept
    // A band without a filter is made flat by type PEQ and gain step 120, 0 dB; its frequency is
    // left as it was.
    for (int b = 1; b < 7; ++b) {
        EXPECT_EQ(model.Mirror(Music, 4 + 5 * b), 0) << b;
        EXPECT_EQ(model.Mirror(Music, 6 + 5 * b), 120) << b;
        EXPECT_EQ(model.Mirror(Music, 5 + 5 * b), 1) << b;
    }
    for (const auto& w : writer.sent) EXPECT_TRUE(w.band);
    // Main was set to 40 above and must not be touched by an import into Music.
    EXPECT_EQ(model.Mirror(Main, 16), 40);
}

// Every word a channel's export carries comes back from its import, in both formats.
TEST(EqImportTest, ExportThenImportGivesBackTheSameWords) {
    // Five runs take the SUB high-pass and low-pass through types 0 to 4; word 14 counts down
    // while word 8 counts up, so the two pair differently each time.
    for (int subType = 0; subType < 5; ++subType) {
        ParameterModel original;
        for (int block :
             {int(Music), int(MicA), int(Echo), int(Main), int(Sub), int(Center), int(Sur)}) {
            const int start = EqBandStart(block);
            for (int b = 0; b < EqBandCount(block); ++b) {
                const int t = start + 5 * b;
                // k differs between neighbouring bands and from run to run, and the factors spread
                // the values. Each modulus is the number of steps in its word's range: 3 types,
                // 362 frequencies, 181 gains, 101 peaking Qs and 29 shelf Qs.
                const int k = b + 7 * block + subType;
                original.StoreParameter(MakeAddress(block, t), k % 3);
                original.StoreParameter(MakeAddress(block, t + 1), (37 * k + 11) % 362);
                original.StoreParameter(MakeAddress(block, t + 2), (13 * k + 7) % 181);
                original.StoreParameter(MakeAddress(block, t + 3), (17 * k + 3) % 101);
                original.StoreParameter(MakeAddress(block, t + 4), (5 * k + 1) % 29);
            }
        }
        original.StoreParameter(MakeAddress(MicA, 0), 143 - subType);
        original.StoreParameter(MakeAddress(Echo, 4), 241 - subType);
        original.StoreParameter(MakeAddress(Echo, 5), subType * 48);  // 192 is 20200.0 Hz
        // High-pass frequency words start at 1, so the run number cannot be stored as it is.
        original.StoreParameter(MakeAddress(Main, 16), 1 + subType);
        original.StoreParameter(MakeAddress(Main, 18), subType % 2);
        original.StoreParameter(MakeAddress(Center, 16), 100);
        original.StoreParameter(MakeAddress(Center, 18), 1 - subType % 2);
        original.StoreParameter(MakeAddress(Sur, 16), 7 * subType + 1);
        original.StoreParameter(MakeAddress(Sub, 8), subType);
        original.StoreParameter(MakeAddress(Sub, 10), 20 + subType);
        original.StoreParameter(MakeAddress(Sub, 12), 23 - subType);
        original.StoreParameter(MakeAddress(Sub, 14), 4 - subType);
        original.StoreParameter(MakeAddress(Sub, 16), 140 - subType);
        original.StoreParameter(MakeAddress(Sub, 18), 4 * subType);

        for (EqFormat format : {EqFormat::Rew, EqFormat::EqualizerApo}) {
            for (int block :
                 {int(Music), int(MicA), int(Echo), int(Main), int(Sub), int(Center), int(Sur)}) {
                ParameterModel copy = original;
                // Move what the import must put back.
                const int start = EqBandStart(block);
                for (int b = 0; b < EqBandCount(block); ++b) {
                    const int t = start + 5 * b;
                    copy.StoreParameter(MakeAddress(block, t + 1), 0);
                    copy.StoreParameter(MakeAddress(block, t + 2), 0);
                    // The text carries only the Q that the band's type uses: the shelf Q (t + 4)
                    // for types 1 and 2, the peaking Q (t + 3) for type 0. The other must keep its
                    // value, since the import could not restore it.
                    copy.StoreParameter(MakeAddress(block, t + (copy.Mirror(block, t) ? 4 : 3)), 0);
                }
                // These words hold the channel's pass filter frequencies; Music has none. The
                // filter types and the SUB low-pass Q are not moved.
                const std::vector<int> passWords = block == MicA    ? std::vector<int>{0}
                                                   : block == Echo  ? std::vector<int>{4, 5}
                                                   : block == Sub   ? std::vector<int>{10, 16}
                                                   : block == Music ? std::vector<int>{}
                                                                    : std::vector<int>{16};
                for (int w : passWords) copy.StoreParameter(MakeAddress(block, w), 2);
                const std::string text = ExportChannelEq(original, block, format);
                const EqTextParse parse = ParseEqText(text);
                ASSERT_TRUE(parse.ok()) << text;
                const EqImportPlan plan = PlanEqImport(parse.text, copy, block);
                ASSERT_TRUE(plan.ok) << text << plan.refusals[0];
                ModelOnlyWriter writer(copy);
                ApplyEqImport(plan, writer);
                // Compares the whole block, so a word the import should leave alone would show up
                // here if it were changed.
                for (int i = 0; i < ParamCount(block); ++i)
                    EXPECT_EQ(copy.Mirror(block, i), original.Mirror(block, i))
                        << EqChannelName(block) << " word " << i << " type " << subType << "\n"
                        << text;
            }
        }
    }
}

TEST(EqImportTest, OffFiltersPreampAndOtherCommandsAreNotedNotApplied) {
    ParameterModel model;
    // The notes do not stop the import. "Channel: L" is not obeyed, so the filter below it still
    // goes to Main, and line numbers count these lines too.
    const EqImportPlan plan = Plan(
        "Preamp: -6.8 dB\nChannel: L\nFilter 1: OFF PK Fc 100 Hz Gain 3 dB Q 1\n"
        "Filter 2: ON PK Fc 200 Hz Gain 3 dB Q 1\n",
        Main, model);
    ASSERT_TRUE(plan.ok);
    ASSERT_EQ(plan.filters.size(), 1u);
    EXPECT_EQ(plan.filters[0].line, 4);
    const std::string text = ImportReportText(plan);
    EXPECT_NE(text.find("line 1: Preamp -6.8 dB is not applied"), std::string::npos) << text;
    EXPECT_NE(text.find("line 2: \"Channel: L\" is not followed"), std::string::npos) << text;
    EXPECT_NE(text.find("line 3: PK is OFF and is not imported"), std::string::npos) << text;
}

// Letter case is ignored, and both "effect" and "Echo" lead to the Echo block. A name without an
// EQ channel to import into gives -1.
TEST(EqImportTest, ChannelNamesFindTheirBlocks) {
    EXPECT_EQ(EqChannelByName("music"), Music);
    EXPECT_EQ(EqChannelByName("MIC"), MicA);
    EXPECT_EQ(EqChannelByName("effect"), Echo);
    EXPECT_EQ(EqChannelByName("Echo"), Echo);
    EXPECT_EQ(EqChannelByName("SUB"), Sub);
    EXPECT_EQ(EqChannelByName("Reverb"), -1);
    EXPECT_EQ(EqChannelByName("System"), -1);
}

}  // namespace
}  // namespace vantrel
