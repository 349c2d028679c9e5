/*
 * Checks both directions of equaliser text. ParseEqText turns a text into filters, a summed
 * preamp, commands it names but does not follow, and errors; FilterLine and WriteEqText write
 * filters in two formats. One table holds single lines that must give one filter, another holds
 * lines that must give one exact error. The plain tests then use texts of several lines, where
 * line ends, headers and commands decide the line numbers. The round trip near the end ties the
 * two directions together, so a change to the written form has to be matched by the reader.
 */
#include "exchange/eq_text.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A case's test name, so that a failure says which line broke.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest makes this part of the test's name, so the names within one table must be unique
    // and hold letters and digits only, without blanks or punctuation.
    return info.param.name;
}

// One line and the filter it must give. An empty optional means that the parser must leave that
// value unset, which is not the same as reading it as 0.
struct LineCase {
    const char* name;
    const char* line;
    bool on;
    FilterType type;
    // The type as the line spells it, with its case and its second word kept: "peq" stays in small
    // letters and "LS 12dB" keeps both words. For a type read as Other this text is what still
    // tells one kind from another.
    const char* typeText;
    std::optional<double> frequency, gain, q;
};

// GoogleTest finds this overload through the namespace of LineCase, so it must stay in the same
// namespace. Without it a failure would show the struct as raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.line;
}

class FilterLineTest : public ::testing::TestWithParam<LineCase> {};

// Reads one table line on its own and compares each field of the single filter that comes out.
TEST_P(FilterLineTest, ReadsTheFilter) {
    const LineCase& c = GetParam();
    const EqTextParse parse = ParseEqText(c.line);
    // The message is built only when the assertion fails, so errors[0] is not touched after a good
    // parse.
    ASSERT_TRUE(parse.ok()) << parse.errors[0].message;
    // An ASSERT, because the next line takes element 0 and would read past the end of an empty
    // list.
    ASSERT_EQ(parse.text.filters.size(), 1u);
    const EqFilter& f = parse.text.filters[0];
    EXPECT_EQ(f.on, c.on);
    EXPECT_EQ(f.type, c.type);
    EXPECT_EQ(f.typeText, c.typeText);
    // Presence is compared before the value. A value found on one side only fails here, and the
    // guard below then keeps an empty optional from being dereferenced.
    EXPECT_EQ(f.frequency.has_value(), c.frequency.has_value());
    if (c.frequency && f.frequency) {
        EXPECT_DOUBLE_EQ(*f.frequency, *c.frequency);
    }
    EXPECT_EQ(f.gain.has_value(), c.gain.has_value());
    if (c.gain && f.gain) {
        EXPECT_DOUBLE_EQ(*f.gain, *c.gain);
    }
    EXPECT_EQ(f.q.has_value(), c.q.has_value());
    if (c.q && f.q) {
        // Wider than the other comparisons because a bandwidth is converted: one octave gives the
        // square root of 2, 1.41421..., while the table says 1.4142. The difference of about
        // 0.00001 is within 0.0001.
        EXPECT_NEAR(*f.q, *c.q, 1e-4);
    }
    // The line's place in the text, counted from 1, not the number after "Filter": the line that
    // begins "Filter 12:" must give 1 here too.
    EXPECT_EQ(f.line, 1);
}

// The first cases vary spacing, letter case and the filter number around a peak filter; the later
// ones go through the types. PK, PEQ and Modal all give Peak. "LS 12dB" is a low shelf but "LS
// 6dB" becomes Other, and an Other filter still keeps the frequency and gain it was given. Shelves
// may come with or without Q, so a missing Q is an error for a peak but not for LS.
INSTANTIATE_TEST_SUITE_P(
    EachTypeAndSpacing, FilterLineTest,
    ::testing::Values(
        LineCase{"PaddedColumns", "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -5.0 dB  Q  4.00",
                 true, FilterType::Peak, "PK", 63.0, -5.0, 4.0},
        LineCase{"BareNumbers", "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q 4", true, FilterType::Peak,
                 "PK", 63, -5, 4},
        LineCase{"LowerCaseWithTabs", "filter\t12:on\tpeq fc 1000 hz gain +3 db q 0.7", true,
                 FilterType::Peak, "peq", 1000, 3, 0.7},
        LineCase{"NoFilterNumber", "Filter: ON PK Fc 50 Hz Gain -3.0 dB Q 10.00", true,
                 FilterType::Peak, "PK", 50, -3, 10},
        LineCase{"ModalWithoutSpace", "Filter7: ON Modal Fc 40 Hz Gain -6 dB Q 8", true,
                 FilterType::Peak, "Modal", 40, -6, 8},
        // One octave is Q 1.41.
        LineCase{"BandwidthInOctaves", "Filter 2: ON PEQ Fc 100 Hz Gain 1.0 dB BW Oct 1", true,
                 FilterType::Peak, "PEQ", 100, 1, 1.4142},
        LineCase{"Off", "Filter  3: OFF PK       Fc   200.0 Hz  Gain  2.0 dB  Q  1.00", false,
                 FilterType::Peak, "PK", 200, 2, 1},
        LineCase{"LowShelf", "Filter 4: ON LS Fc 300 Hz Gain 5.0 dB", true, FilterType::LowShelf,
                 "LS", 300, 5, std::nullopt},
        LineCase{"LowShelf12dB", "Filter 4: ON LS 12dB Fc 300 Hz Gain 5.0 dB", true,
                 FilterType::LowShelf, "LS 12dB", 300, 5, std::nullopt},
        LineCase{"LowShelf6dBIsOther", "Filter 4: ON LS 6dB Fc 300 Hz Gain 5.0 dB", true,
                 FilterType::Other, "LS 6dB", 300, 5, std::nullopt},
        LineCase{"LowShelfWithQ", "Filter 5: ON LSC Fc 80 Hz Gain 4 dB Q 0.71", true,
                 FilterType::LowShelf, "LSC", 80, 4, 0.71},
        LineCase{"HighShelf", "Filter 6: ON HS Fc 8000 Hz Gain -2 dB", true, FilterType::HighShelf,
                 "HS", 8000, -2, std::nullopt},
        LineCase{"HighShelfWithQ", "Filter 6: ON HSC Fc 8000 Hz Gain -2 dB Q 0.9", true,
                 FilterType::HighShelf, "HSC", 8000, -2, 0.9},
        LineCase{"HighPass", "Filter 8: ON HP Fc 30 Hz", true, FilterType::HighPass, "HP", 30,
                 std::nullopt, std::nullopt},
        LineCase{"LowPass", "Filter 9: ON LP Fc 18000 Hz", true, FilterType::LowPass, "LP", 18000,
                 std::nullopt, std::nullopt},
        LineCase{"HighPassWithQ", "Filter 10: ON HPQ Fc 40 Hz Q 0.5", true, FilterType::HighPassQ,
                 "HPQ", 40, std::nullopt, 0.5},
        LineCase{"LowPassWithQ", "Filter 11: ON LPQ Fc 10000 Hz Q 0.400", true,
                 FilterType::LowPassQ, "LPQ", 10000, std::nullopt, 0.4},
        LineCase{"NotchIsOther", "Filter 12: ON NO Fc 50 Hz", true, FilterType::Other, "NO", 50,
                 std::nullopt, std::nullopt}),
    CaseName<LineCase>);

// One malformed line and the complaint it must cause.
struct BadCase {
    const char* name;
    const char* line;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.line;
}

class BadLineTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLineTest, IsAnErrorWithItsLineNumber) {
    const std::string text = std::string("Filter Settings file\n\n") + GetParam().line + "\n";
    const EqTextParse parse = ParseEqText(text);
    // Exactly one error, also where several things are missing: "Filter 1:" lacks ON or OFF as
    // well as a type and is still reported once. It shows too that the header and the blank line
    // cause no error.
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].line, 3);
    EXPECT_EQ(parse.errors[0].message, std::string("line 3: ") + GetParam().message);
    // A line with an error must not leave a half-read filter behind, even when its frequency and
    // gain were good.
    EXPECT_TRUE(parse.text.filters.empty());
}

// A comma before exactly three digits is refused because it reads two ways: "1,000" could be 1000
// or 1.000. The two bandwidth cases fail at opposite ends. Q is sqrt(2^N) / (2^N - 1) for N
// octaves: 2^5000 overflows a double, and 2^1e-20 rounds to 1, which makes the divisor 0. The
// message prints two decimals, so 1e-20 appears as 0.00. "nan" is listed because common number
// parsers accept it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadLineTest,
    ::testing::Values(
        BadCase{"TypeWithoutOnOrOff", "Filter 1: PK Fc 63 Hz Gain -5 dB Q 4",
                "a filter starts with ON or OFF, not PK"},
        BadCase{"NothingAfterTheNumber", "Filter 1:", "a filter needs ON or OFF and a type"},
        BadCase{"OnWithoutType", "Filter 1: ON", "a filter needs a type after ON"},
        BadCase{"PeakWithoutQ", "Filter 1: ON PK Fc 63 Hz Gain -5 dB", "PK needs Fc, Gain and Q"},
        BadCase{"FrequencyWithThousandsComma", "Filter 1: ON PK Fc 1,000 Hz Gain -5 dB Q 4",
                "Fc needs a number: \"1,000\" has a comma that may be a decimal point or a "
                "thousands separator; write 1000 or 1.000"},
        BadCase{"GainWithTwoCommas", "Filter 1: ON PK Fc 63 Hz Gain -3,5,1 dB Q 4",
                "Gain needs a number: \"-3,5,1\" is not a number: a comma is read as a decimal "
                "point only between digits, once, as in 3,5"},
        BadCase{"PreampWithThousandsComma", "Preamp: -6,500 dB",
                "Preamp needs a number of dB: \"-6,500\" has a comma that may be a decimal "
                "point or a thousands separator; write -6500 or -6.500"},
        BadCase{"FrequencyMissing", "Filter 1: ON PK Fc Hz Gain -5 dB Q 4", "Fc needs a number"},
        BadCase{"GainNotANumber", "Filter 1: ON PK Fc 63 Hz Gain loud Q 4", "Gain needs a number"},
        BadCase{"QWithoutNumber", "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q", "Q needs a number"},
        BadCase{"QZero", "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q 0", "Q must be above 0"},
        BadCase{"NegativeFrequency", "Filter 1: ON PK Fc -63 Hz Gain -5 dB Q 4",
                "Fc must be above 0 Hz"},
        BadCase{"WordAfterTheFilter", "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q 4 extra",
                "unexpected extra"},
        BadCase{"BandwidthWithoutOct", "Filter 1: ON PK Fc 63 Hz Gain -5 dB BW 1",
                "BW needs Oct and a number"},
        BadCase{"ShelfWithoutFrequency", "Filter 1: ON LS Gain 3 dB", "LS needs Fc and Gain"},
        // Found by the fuzz target: a bandwidth that no finite Q has.
        BadCase{"BandwidthTooWide", "Filter 1: ON PK Fc 63 Hz Gain -5 dB BW Oct 5000",
                "BW Oct 5000.00 gives no Q"},
        BadCase{"BandwidthTooNarrow", "Filter 1: ON PK Fc 63 Hz Gain -5 dB BW Oct 1e-20",
                "BW Oct 0.00 gives no Q"},
        BadCase{"HighPassWithoutFrequency", "Filter 1: ON HP", "HP needs Fc"},
        BadCase{"LowPassQWithoutQ", "Filter 1: ON LPQ Fc 100 Hz", "LPQ needs Fc and Q"},
        BadCase{"FrequencyNotANumber", "Filter 1: ON PK Fc nan Hz Gain -5 dB Q 4",
                "Fc needs a number"},
        BadCase{"PreampNotANumber", "Preamp: loud", "Preamp needs a number of dB"},
        BadCase{"PreampWithAWordAfter", "Preamp: -6 dB extra", "Preamp needs a number of dB"}),
    CaseName<BadCase>);

// An error costs only its own line: reading goes on after it, and the good lines before and after
// are kept.
TEST(EqTextTest, EveryBadLineIsNamedAndGoodLinesStillRead) {
    const EqTextParse parse = ParseEqText(
        "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q 4\n"
        "Filter 2: ON PK Fc 63 Hz\r\n"
        "Filter 3: ON PK Fc 100 Hz Gain 1 dB Q 2\n"
        "Filter 4: MAYBE PK\n");
    ASSERT_EQ(parse.errors.size(), 2u);
    EXPECT_EQ(parse.errors[0].line, 2);
    EXPECT_EQ(parse.errors[1].line, 4);
    ASSERT_EQ(parse.text.filters.size(), 2u);
    // The second filter kept is the third line, so its number comes from the text and not from its
    // place in the list.
    EXPECT_EQ(parse.text.filters[1].line, 3);
}

// A file's lines end as its editor ended them: LF, CR LF or, from old Mac editors, a lone CR.
TEST(EqTextTest, LinesEndAtLfCrLfOrALoneCrAndKeepTheirNumbers) {
    const EqTextParse parse = ParseEqText(
        "Filter 1: ON PK Fc 63 Hz Gain -5 dB Q 4\r"
        "Filter 2: ON PK Fc 100 Hz Gain 1 dB Q 2\r\n"
        "\r"
        "Filter 4: ON PK Fc 200 Hz Gain 2 dB Q 1\n"
        "Filter 5: MAYBE PK\r");
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_EQ(parse.errors[0].line, 5);
    ASSERT_EQ(parse.text.filters.size(), 3u);
    EXPECT_EQ(parse.text.filters[0].line, 1);
    EXPECT_EQ(parse.text.filters[1].line, 2);
    EXPECT_EQ(parse.text.filters[2].line, 4);
    // Compares the optional itself with the number, so a missing frequency fails the test and is
    // not dereferenced.
    EXPECT_EQ(parse.text.filters[2].frequency, 200.0);
}

// The header holds lines with colons, such as "Dated:" and "Notes:", which look like commands, and
// a comment that contains a filter line. None of them may become a filter, an error or an
// unfollowed command.
TEST(EqTextTest, RewHeaderCommentsAndNoneEntriesArePassedOver) {
    const EqTextParse parse = ParseEqText(
        "\xEF\xBB\xBF"
        "Filter Settings file\n"
        "\n"
        "Room EQ V5.20\n"
        "Dated: 31-Dec-2026 10:00:00\n"
        "Notes: living room, seat 2\n"
        "Equaliser: Generic\n"
        "Average 1.txt\n"
        "# a comment: Filter 9: ON PK nonsense\n"
        "   # indented comment\n"
        "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -5.0 dB  Q  4.00\n"
        "Filter  2: ON  None\n"
        "Filter  3: OFF None\n");
    ASSERT_TRUE(parse.ok()) << parse.errors[0].message;
    ASSERT_EQ(parse.text.filters.size(), 1u);
    EXPECT_EQ(parse.text.filters[0].line, 10);
    // No preamp line leaves the optional empty; it does not become 0 dB.
    EXPECT_FALSE(parse.text.preamp);
    EXPECT_TRUE(parse.text.unfollowed.empty());
}

// Preamp lines add up: -6.5 and -1 give -7.5. Device, Channel and Include are listed as commands
// the parser does not follow, while an unknown word with a colon is dropped without a trace.
TEST(EqTextTest, PreampsAddUpAndOtherCommandsAreNamed) {
    const EqTextParse parse = ParseEqText(
        "Device: Speakers\n"
        "Preamp: -6.5 dB\n"
        "Channel: L\n"
        "Preamp: -1 db\n"
        "Filter 1: ON HP Fc 30 Hz\n"
        "Include: other.txt\n"
        "Unknown: ignored\n");
    ASSERT_TRUE(parse.ok());
    ASSERT_TRUE(parse.text.preamp);
    EXPECT_DOUBLE_EQ(*parse.text.preamp, -7.5);
    // The sum keeps the line of the first preamp, 2, not that of the last one, 4.
    EXPECT_EQ(parse.text.preampLine, 2);
    ASSERT_EQ(parse.text.unfollowed.size(), 3u);
    EXPECT_EQ(parse.text.unfollowed[0].line, 1);
    EXPECT_EQ(parse.text.unfollowed[1].text, "Channel: L");
    EXPECT_EQ(parse.text.unfollowed[2].line, 6);
}

// Leaves line and typeText at their defaults, so tests that use these filters can compare only the
// values set here.
EqFilter Make(FilterType type, std::optional<double> fc, std::optional<double> gain,
              std::optional<double> q, bool on = true) {
    EqFilter f;
    f.type = type;
    f.frequency = fc;
    f.gain = gain;
    f.q = q;
    f.on = on;
    return f;
}

// One filter and its exact text in each format: rew lines its values up in columns, apo puts
// single blanks between them.
struct WriteCase {
    EqFilter filter;
    const char* rew;
    const char* apo;
};

// Frequency and gain get one decimal and Q two. In the column format a frequency fills 7 places, a
// gain 5 and a Q 5; a Q of 128.00 needs 6 and simply runs wider. Shelves are written as LSC and
// HSC with their Q, and a value that is not set leaves out its whole column.
TEST(EqTextTest, WritesEachTypeInBothFormats) {
    const WriteCase cases[] = {
        {Make(FilterType::Peak, 63.7, -5.2, 4.0),
         "Filter  1: ON  PK   Fc    63.7 Hz  Gain  -5.2 dB  Q  4.00",
         "Filter 1: ON PK Fc 63.7 Hz Gain -5.2 dB Q 4.00"},
        {Make(FilterType::LowShelf, 20600, 12, 0.4),
         "Filter  1: ON  LSC  Fc 20600.0 Hz  Gain  12.0 dB  Q  0.40",
         "Filter 1: ON LSC Fc 20600.0 Hz Gain 12.0 dB Q 0.40"},
        {Make(FilterType::HighShelf, 19.7, -24, 2.0),
         "Filter  1: ON  HSC  Fc    19.7 Hz  Gain -24.0 dB  Q  2.00",
         "Filter 1: ON HSC Fc 19.7 Hz Gain -24.0 dB Q 2.00"},
        {Make(FilterType::Peak, 1000, 0, 128),
         "Filter  1: ON  PK   Fc  1000.0 Hz  Gain   0.0 dB  Q 128.00",
         "Filter 1: ON PK Fc 1000.0 Hz Gain 0.0 dB Q 128.00"},
        {Make(FilterType::HighPass, 30.1, std::nullopt, std::nullopt),
         "Filter  1: ON  HP   Fc    30.1 Hz", "Filter 1: ON HP Fc 30.1 Hz"},
        {Make(FilterType::LowPassQ, 500, std::nullopt, 0.54),
         "Filter  1: ON  LPQ  Fc   500.0 Hz  Q  0.54", "Filter 1: ON LPQ Fc 500.0 Hz Q 0.54"},
        {Make(FilterType::Peak, 100, 1, 1, false),
         "Filter  1: OFF PK   Fc   100.0 Hz  Gain   1.0 dB  Q  1.00",
         "Filter 1: OFF PK Fc 100.0 Hz Gain 1.0 dB Q 1.00"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(FilterLine(c.filter, 1, EqFormat::Rew), c.rew);
        EXPECT_EQ(FilterLine(c.filter, 1, EqFormat::EqualizerApo), c.apo);
    }
}

// The values fit the written precision, one decimal for frequency and gain and two for Q, so they
// can be compared exactly. A frequency such as 62.54 would come back as 62.5 and fail.
TEST(EqTextTest, WrittenFilesReadBackAsTheSameFilters) {
    const std::vector<EqFilter> filters{
        Make(FilterType::Peak, 62.5, -5.2, 4.2), Make(FilterType::LowShelf, 80.3, 3, 0.71),
        Make(FilterType::HighShelf, 12000, -1.4, 1.0), Make(FilterType::HighPassQ, 40.1, {}, 0.54),
        Make(FilterType::LowPass, 16000, {}, {})};
    for (EqFormat format : {EqFormat::Rew, EqFormat::EqualizerApo}) {
        const std::string text = WriteEqText(filters, format, "Vantrel En, Music EQ");
        const EqTextParse parse = ParseEqText(text);
        ASSERT_TRUE(parse.ok()) << text;
        ASSERT_EQ(parse.text.filters.size(), filters.size()) << text;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            const EqFilter& a = filters[i];
            const EqFilter& b = parse.text.filters[i];
            EXPECT_EQ(a.type, b.type) << i;
            // Comparing the optionals checks presence as well: the low-pass has no gain or Q and
            // must not gain a 0 on the way.
            EXPECT_EQ(a.frequency, b.frequency) << i;
            EXPECT_EQ(a.gain, b.gain) << i;
            EXPECT_EQ(a.q, b.q) << i;
        }
    }
    // With no filters the file still has its head: the title as a comment in one format, the
    // settings header in the other. In the next line rfind with position 0 asks whether the text
    // starts with that header.
    EXPECT_EQ(WriteEqText({}, EqFormat::EqualizerApo, "t"), "# t\n");
    EXPECT_EQ(WriteEqText({}, EqFormat::Rew, "t").rfind("Filter Settings file\n", 0), 0u);
}

}  // namespace
}  // namespace vantrel
