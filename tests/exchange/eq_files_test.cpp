// Files from the tools installers use (AutoEq, Room EQ Wizard, Equalizer APO), and files that
// are no filter text at all: what the import makes of each, and what the report says about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "eq/value_to_index.h"
#include "eq_fixtures.h"
#include "exchange/eq_exchange.h"
#include "exchange/eq_snapping.h"
#include "exchange/number_text.h"
#include "exchange/small_file.h"
#include "params/block_table.h"
#include "params/value_kinds.h"
#include "tests/support/recording_writer.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

// A linear search by exact name. An unknown name marks the running test as failed and returns an
// empty string, so the caller goes on with no text.
std::string Fixture(std::string_view name) {
    for (const EqFixture& f : EqFixtures)
        if (f.name == name) return std::string(f.text);
    // ADD_FAILURE rather than FAIL, because a fatal gtest assertion returns without a value and
    // cannot stand in a function that returns a string.
    ADD_FAILURE() << "no fixture " << name;
    return {};
}

// Widens each byte to a two-byte unit whose high byte is zero, so 'F' (0x46) becomes 46 00 in
// little-endian order and 00 46 in big-endian. That is right for ASCII alone: a byte of a longer
// UTF-8 sequence would turn into a character of its own.
std::string Utf16(std::string_view utf8Ascii, bool bigEndian, bool mark) {
    std::string out;
    if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : utf8Ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// Runs the whole import path on raw bytes: decode, parse, plan. The options come by value, so
// setting the file name here does not touch the caller's copy. A parse fault is recorded but does
// not stop the function, since it has a plan to return.
EqImportPlan PlanOf(const std::string& bytes, int block, const ParameterModel& model,
                    EqImportOptions options = {}) {
    const EqTextParse parse = ParseEqText(EqFileText(bytes));
    EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : parse.errors[0].message);
    // The expected refusals and notes quote this name, so it must stay the same as in their texts.
    options.fileName = "x.txt";
    return PlanEqImport(parse.text, model, block, options);
}

// True when at least one line contains the part, so the tests can look for a note without fixing
// its place in the list or its full wording.
bool Has(const std::vector<std::string>& lines, std::string_view part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// A Music channel in Manual, as an installer has it before an import.
ParameterModel ManualModel() {
    ParameterModel model;
    // Only Music's parameter 0 is set. Main, MicA, Echo and Sub, which are also planned against
    // this model, keep what a new ParameterModel holds.
    model.SetMirror(MakeAddress(Music, 0), 1);
    return model;
}

// One row of the table below. The refusal is a fragment to be found in the plan's first refusal,
// and bandsTaken is compared only in rows without a refusal.
struct FileCase {
    const char* what;
    // A std::string rather than a char pointer, because the binary and UTF-16 rows contain zero
    // bytes.
    std::string bytes;
    int block;
    const char* refusal;  // nullptr: imported
    // Counts bands alone. A pass filter may be taken without using a band, so 0 is also a valid
    // figure for an imported file.
    std::size_t bandsTaken = 0;
};

// The table of files: each either refused, with the operator's words, and nothing written,
// or taken with the number of filters the unit gets.
TEST(EqFilesTest, EachFileIsTakenOrRefusedWithItsReason) {
    // The first bytes of a PNG and of a program, zeros included (sizeof less the terminator).
    static constexpr char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
    // The literal is split after \x7f because a hex escape takes every hex digit that follows:
    // joined up, the E of ELF would become part of the number.
    static constexpr char elfStart[] =
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0";
    // The length is passed explicitly; built from the pointer alone, the string would end at the
    // first zero byte.
    const std::string png(pngStart, sizeof pngStart - 1);
    const std::string elf(elfStart, sizeof elfStart - 1);
    const std::vector<std::string> backup(3, "0E9C7E37F0");
    const std::vector<FileCase> cases{
        {"AutoEq GraphicEQ", Fixture("autoeq_graphic.txt"), Music,
         "no parametric filter in x.txt: line 1 is a GraphicEQ curve, which the unit's bands "
         "cannot follow; export the parametric filters instead (AutoEq's ParametricEQ.txt"},
        {"empty file", "", Music, "no parametric filter in x.txt"},
        {"comments only", Fixture("apo_comments_only.txt"), Music, "no parametric filter in x.txt"},
        {"a picture", png, Music, "no parametric filter in x.txt"},
        {"a program", elf, Music, "no parametric filter in x.txt"},
        {"a backup file", "0E9C7E37F0\r\n0E9C7E37F0\r\n", Music, "no parametric filter in x.txt"},
        {"REW with only None entries", "Filter  1: ON  None\nFilter  2: ON  None\n", Music,
         "no parametric filter in x.txt"},
        {"every filter OFF", "Filter 1: OFF PK Fc 100 Hz Gain 3 dB Q 1\n", Music,
         "no parametric filter in x.txt is ON"},
        {"REW room correction", Fixture("rew_room.txt"), Music, nullptr, 4},
        {"REW in UTF-16 LE with its mark", Utf16(Fixture("rew_room.txt"), false, true), Music,
         nullptr, 4},
        {"REW in UTF-16 BE with its mark", Utf16(Fixture("rew_room.txt"), true, true), Music,
         nullptr, 4},
        {"REW in UTF-16 LE without a mark", Utf16(Fixture("rew_room.txt"), false, false), Music,
         nullptr, 4},
        {"REW in UTF-16 BE without a mark", Utf16(Fixture("rew_room.txt"), true, false), Music,
         nullptr, 4},
        {"AutoEq ParametricEQ into the 15 MIC bands", Fixture("autoeq_parametric.txt"), MicA,
         nullptr, 10},
        {"AutoEq ParametricEQ into the 7 Music bands", Fixture("autoeq_parametric.txt"), Music,
         "The Music EQ has 7 bands and the file has 10 filters: lines 9, 10, 11 would be left "
         "out"},
        {"AutoEq FixedBandEQ into MIC", Fixture("autoeq_fixed_band.txt"), MicA, nullptr, 10},
        {"decimal commas", Fixture("apo_decimal_comma.txt"), Music, nullptr, 3},
        // Equalizer APO's filter without a number, its lower-case "db", its numbered channels.
        {"APO Filter without a number", "Preamp: -6 db\nFilter: ON PK Fc 50 Hz Gain -3 dB Q 10\n",
         Music, nullptr, 1},
        {"APO numbered channels",
         "Channel: 1\nFilter: ON PK Fc 50 Hz Gain -3 dB Q 10\nChannel: 2 C\nFilter: ON HP Fc 30 "
         "Hz\n",
         Main, "one EQ takes one of them: name it (1, 2, C)"},
        {"APO with L and R", Fixture("apo_stereo.txt"), Music,
         "x.txt has filters for several channels: \"Channel: L\" (line 4), \"Channel: R\" (line "
         "7), \"Channel: all\" (line 10); one EQ takes one of them: name it (L, R)"},
        // A Q the unit's Butterworth pass filter cannot take: refused as HPQ is.
        {"HP with its own Q", "Filter 1: ON HP Fc 30 Hz Q 0.5\n", Main,
         "line 1: the Main high-pass is a 12 dB/oct Butterworth (Q 0.71); Q 0.5 cannot be set"},
        {"LP with its own Q", "Filter 1: ON LP Fc 10000 Hz Q 2\n", Echo,
         "line 1: the Effect low-pass is a 12 dB/oct Butterworth (Q 0.71); Q 2 cannot be set"},
        {"HP with the Butterworth Q", "Filter 1: ON HP Fc 30 Hz Q 0.707\n", Main, nullptr, 0},
        {"HP with its own Q on the SUB's user filter", "Filter 1: ON HP Fc 30 Hz Q 0.5\n", Sub,
         nullptr, 0},
    };
    // Const and shared by all rows: planning reads the model, and what a plan would change is
    // listed in its writes.
    const ParameterModel model = ManualModel();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Even the picture and the program must parse without error. It is the plan that refuses
        // them, for having no filter.
        const EqTextParse parse = ParseEqText(EqFileText(c.bytes));
        ASSERT_TRUE(parse.ok()) << parse.errors[0].message;
        EqImportOptions options;
        options.fileName = "x.txt";
        const EqImportPlan plan = PlanEqImport(parse.text, model, c.block, options);
        // A refused file must leave nothing to write, so a refusal never comes with half an
        // import.
        if (c.refusal) {
            EXPECT_FALSE(plan.ok);
            EXPECT_TRUE(plan.writes.empty());
            // Fatal, because the next line reads the first refusal.
            ASSERT_FALSE(plan.refusals.empty());
            // A fragment also matches a longer message: "no parametric filter in x.txt" is found
            // in the GraphicEQ refusal and in the "is ON" one too. A row that must tell the
            // reasons apart needs the longer words.
            EXPECT_NE(plan.refusals[0].find(c.refusal), std::string::npos) << plan.refusals[0];
            continue;
        }
        // gtest evaluates the streamed text only when the assertion fails, so refusals[0] is not
        // touched for a plan that is ok.
        ASSERT_TRUE(plan.ok) << plan.refusals[0];
        // A place starting with 'b' is a band. The high-pass rows for Main and Sub succeed with a
        // count of 0 because their filter lands elsewhere.
        const auto bands = std::count_if(plan.filters.begin(), plan.filters.end(),
                                         [](const FilterReport& r) { return r.place[0] == 'b'; });
        EXPECT_EQ(std::size_t(bands), c.bandsTaken);
    }
}

// Takes the UTF-8 reading as the standard and compares all four UTF-16 forms with it, filter by
// filter. The line numbers are compared too, as reports quote them and they depend on line ends
// surviving the decoding.
TEST(EqFilesTest, Utf16FilesReadAsTheirUtf8Text) {
    const std::string text = Fixture("rew_room.txt");
    const EqTextParse utf8 = ParseEqText(EqFileText(text));
    for (bool big : {false, true})
        for (bool mark : {false, true}) {
            const EqTextParse wide = ParseEqText(EqFileText(Utf16(text, big, mark)));
            // Fatal, because the loop below uses one index for both lists.
            ASSERT_EQ(wide.text.filters.size(), utf8.text.filters.size()) << big << mark;
            for (std::size_t i = 0; i < wide.text.filters.size(); ++i) {
                EXPECT_EQ(wide.text.filters[i].frequency, utf8.text.filters[i].frequency);
                EXPECT_EQ(wide.text.filters[i].line, utf8.text.filters[i].line);
            }
        }
    // A character beyond the basic plane in a comment, as a pair of surrogates.
    const std::string withMark = std::string("\xFF\xFE#\0 \0\x3D\xD8\x00\xDE", 10) +
                                 Utf16("\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n", false, false);
    // The units D83D and DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which takes
    // four bytes in UTF-8. With "# " before it and the line end after it, that makes the 7 bytes
    // compared here. The byte order mark must not show up in the text.
    EXPECT_EQ(EqFileText(withMark).substr(0, 7), "# \xF0\x9F\x98\x80\n");
}

// The decimal comma: read where it can mean nothing else, refused with the comma named.
TEST(EqFilesTest, DecimalCommasAreReadWhereTheyCannotGroupThousands) {
    // Either value or fault is set: a text that is read has a number and a null fault, a refused
    // one has no number and a fragment of the explanation.
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* fault;
    };
    // Three digits after the comma are what make a text doubtful: "1,000" could be 1 or 1000.
    // "0,707" is still read, since no grouped number starts with a lone 0, and so is "1000,5",
    // whose single last digit cannot be a group.
    const Case cases[] = {
        {"-3,5", -3.5, nullptr},
        {"0,707", 0.707, nullptr},
        {"1000,5", 1000.5, nullptr},
        {"+2,25", 2.25, nullptr},
        {"1,000", std::nullopt,
         "may be a decimal point or a thousands separator; write 1000 or 1.000"},
        {"-3,500", std::nullopt, "write -3500 or -3.500"},
        {"1,2,3", std::nullopt, "a comma is read as a decimal point only between digits"},
        {"1.000,5", std::nullopt, "a comma is read as a decimal point only between digits"},
        {",5", std::nullopt, "a comma is read as a decimal point only between digits"},
        {"63", 63.0, nullptr},
        {"1e3", 1000.0, nullptr},
    };
    for (const Case& c : cases) {
        const NumberRead r = ReadNumberText(c.text);
        // Compared as optionals and exactly, so a refused text must give no value at all, not 0 or
        // the part before the comma.
        EXPECT_EQ(r.value, c.value) << c.text;
        if (c.fault) {
            EXPECT_NE(r.fault.find(c.fault), std::string::npos) << c.text << ": " << r.fault;
        }
    }
    const ParameterModel model = ManualModel();
    const EqImportPlan plan = PlanOf(Fixture("apo_decimal_comma.txt"), Music, model);
    ASSERT_TRUE(plan.ok);
    // The asked fields hold the file's own numbers before they are fitted to the unit's steps: the
    // gain stays -3.5 here, although the unit would take -3.6.
    EXPECT_DOUBLE_EQ(*plan.filters[0].asked.frequency, 63.5);
    EXPECT_DOUBLE_EQ(*plan.filters[0].asked.gain, -3.5);
    EXPECT_DOUBLE_EQ(*plan.filters[0].asked.q, 0.707);
    EXPECT_TRUE(Has(plan.notes, "Preamp -3.5 dB is not applied"));
}

// A number too large for plain digits reads as itself, never as "0".
TEST(EqFilesTest, HugeNumbersArePrintedNotZeroed) {
    // The second argument is the number of decimals. 123456.25 is exact in binary and so a true
    // tie at one decimal; it goes to the even digit, 123456.2.
    EXPECT_EQ(FixedText(1e300, 1), "1e+300");
    EXPECT_EQ(FixedText(-2.5e20, 2), "-2.5e+20");
    EXPECT_EQ(FixedText(123456.25, 1), "123456.2");
    const ParameterModel model = ManualModel();
    // The gain is 0 dB and the Q is 1, so the frequency is what the refusal has to be about, and
    // its text shows the huge number as FixedText prints it.
    const EqImportPlan plan = PlanOf("Filter 1: ON PK Fc 1e300 Hz Gain 0 dB Q 1\n", Music, model);
    ASSERT_FALSE(plan.ok);
    EXPECT_EQ(plan.refusals[0], "line 1: Fc 1e+300 Hz is outside the unit's 19.7..20600.0 Hz");
}

// Gains between two 0.2 dB steps take the step a typed gain takes, and the report says so.
TEST(EqFilesTest, GainTiesRoundAsATypedGainDoes) {
    const ParameterModel model = ManualModel();
    // Counts in odd tenths from -23.9 to 11.9 dB, each halfway between two 0.2 dB steps. The
    // integer counter keeps rounding errors from adding up over the loop.
    for (int tenths = -239; tenths <= 119; tenths += 2) {
        const double db = tenths / 10.0;
        const std::string line =
            "Filter 1: ON PK Fc 1000 Hz Gain " + FixedText(db, 1) + " dB Q 1\n";
        const EqImportPlan plan = PlanOf(line, Music, model);
        ASSERT_TRUE(plan.ok) << line;
        // The same text that went into the filter line goes through the route for typed gains. The
        // direct rounding and the plan's unit gain must both agree with it.
        const std::optional<int> typed = TypedEqWord(FixedText(db, 1), kind::EqGain, false);
        ASSERT_TRUE(typed);
        EXPECT_EQ(GainStepOf(db), *typed) << line;
        EXPECT_NEAR(*plan.filters[0].unit.gain, GainOfStep(*typed), 1e-9) << line;
    }
    const EqImportPlan plan = PlanOf("Filter 1: ON PK Fc 1000 Hz Gain -3.5 dB Q 1\n", Music, model);
    // -3.5 / 0.2 is -17.5, between steps -17 (-3.4 dB) and -18 (-3.6 dB). The even one is -18.
    EXPECT_NEAR(*plan.filters[0].unit.gain, -3.6, 1e-9);
    EXPECT_TRUE(Has(plan.notes,
                    "line 1: Gain -3.5 dB lies halfway between two 0.2 dB steps; it "
                    "takes -3.6 dB, the even step, as a gain typed into the window "
                    "does"));
}

// An evaluation of its own of the Cookbook biquads, on another grid: the report's figure must
// agree with it.
struct Section {
    char shape;  // 'P' peak, 'L' low shelf, 'H' high shelf, 'h' high-pass, 'l' low-pass
    // The gain is in dB and is not used for the pass shapes, which give it as 0.
    double f, gain, q;
};

// Gives the level in dB of one section at one frequency, for a 48 kHz sample rate. It builds the
// numerator b and denominator a, then evaluates their ratio on the unit circle, so a[0] need not
// be normalised to 1.
double IndependentDb(const Section& s, double hz) {
    constexpr double fs = 48000;
    const double w0 = 2 * std::numbers::pi * s.f / fs;
    // A is the square root of the linear gain, hence 40 and not 20. A peak multiplies al by A
    // above and divides it by A below, which gives A squared at the centre: for 6 dB, A is about
    // 1.413 and A squared about 1.995.
    const double A = std::pow(10, s.gain / 40), al = std::sin(w0) / (2 * s.q), c = std::cos(w0);
    double b[3], a[3];
    switch (s.shape) {
        case 'P':
            b[0] = 1 + al * A, b[1] = -2 * c, b[2] = 1 - al * A;
            a[0] = 1 + al / A, a[1] = -2 * c, a[2] = 1 - al / A;
            break;
        case 'L':
        case 'H': {
            const double k = s.shape == 'L' ? 1 : -1;  // the high shelf mirrors cos w0
            // The signs can be checked at 0 Hz, where z1 is 1. For the low shelf the b terms add
            // up to 4A²(1-c) and the a terms to 4(1-c), which leaves the full gain A². For the
            // high shelf both sums are 4A(1-c), so the gain there is 1.
            const double r = 2 * std::sqrt(A) * al;
            b[0] = A * ((A + 1) - k * (A - 1) * c + r);
            b[1] = k * 2 * A * ((A - 1) - k * (A + 1) * c);
            b[2] = A * ((A + 1) - k * (A - 1) * c - r);
            a[0] = (A + 1) + k * (A - 1) * c + r;
            a[1] = -k * 2 * ((A - 1) + k * (A + 1) * c);
            a[2] = (A + 1) + k * (A - 1) * c - r;
            break;
        }
        default: {
            // At 0 Hz the high-pass terms cancel, (1+c) - (1+c) = 0, while the low-pass passes
            // everything. Any shape letter without a case of its own is treated as a low-pass.
            const double k = s.shape == 'h' ? -1 : 1;
            b[0] = b[2] = (1 - k * c) / 2, b[1] = k * (1 - k * c);
            a[0] = 1 + al, a[1] = -2 * c, a[2] = 1 - al;
        }
    }
    // This is z to the power -1 at the asked frequency, hence the negative angle.
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * hz / fs);
    const std::complex<double> h =
        (b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1);
    // A magnitude of zero would give minus infinity, as a high-pass does at 0 Hz. The grid below
    // starts at 20 Hz and does not reach that point.
    return 20 * std::log10(std::abs(h));
}

// Sections in series multiply, so their dB values add. The result is the largest absolute gap
// between the two sums, in dB.
double IndependentLargest(const std::vector<Section>& x, const std::vector<Section>& y) {
    double largest = 0;
    constexpr int points = 20000;
    for (int i = 0; i <= points; ++i) {
        // Logarithmic spacing from 20 Hz to 20 kHz: halfway, at i = 10000, it is 20 * sqrt(1000),
        // about 632 Hz. Neighbouring points are about 0.035 % apart, fine enough for the narrow
        // peaks in the table.
        const double hz = 20 * std::pow(1000.0, double(i) / points);
        double d = 0;
        for (const Section& s : x) d += IndependentDb(s, hz);
        for (const Section& s : y) d -= IndependentDb(s, hz);
        largest = std::max(largest, std::abs(d));
    }
    return largest;
}

// The asked sections are the filter line written out by hand, so a change to one must be made in
// the other too.
struct CurveCase {
    const char* line;
    int block;
    std::vector<Section> asked;
    // The unit's sections from its report: the shape, and the Qs of a pass filter's sections.
    char unitShape;
    // Empty for peaks and shelves, and for a pass filter whose Q the user sets; there the Q is
    // taken from the report.
    std::vector<double> unitPassQs;
};

TEST(EqFilesTest, ReportedDifferenceAgreesWithAnIndependentCookbookCurve) {
    // 1/√2, the Q of a second-order Butterworth section, used for the rows whose text gives no Q.
    constexpr double bw = 0.70710678118654752;
    const std::vector<CurveCase> cases{
        // The room mode of the REW file: 70.8 Hz snaps to 70.2 Hz.
        {"Filter 1: ON PK Fc 70.8 Hz Gain -10.8 dB Q 6.69",
         Music,
         {{'P', 70.8, -10.8, 6.69}},
         'P',
         {}},
        {"Filter 1: ON PK Fc 44.6 Hz Gain -8.6 dB Q 4.918",
         Music,
         {{'P', 44.6, -8.6, 4.918}},
         'P',
         {}},
        {"Filter 1: ON PK Fc 1010 Hz Gain 3.05 dB Q 2.05",
         Music,
         {{'P', 1010, 3.05, 2.05}},
         'P',
         {}},
        {"Filter 1: ON PK Fc 5300 Hz Gain 6 dB Q 12", MicA, {{'P', 5300, 6, 12}}, 'P', {}},
        {"Filter 1: ON LSC Fc 106 Hz Gain 6 dB Q 0.7", Music, {{'L', 106, 6, 0.7}}, 'L', {}},
        {"Filter 1: ON HSC Fc 10150 Hz Gain -3.4 dB Q 0.7",
         Music,
         {{'H', 10150, -3.4, 0.7}},
         'H',
         {}},
        {"Filter 1: ON LS Fc 333 Hz Gain -4 dB", Main, {{'L', 333, -4, bw}}, 'L', {}},
        {"Filter 1: ON HP Fc 33 Hz", Main, {{'h', 33, 0, bw}}, 'h', {bw}},
        {"Filter 1: ON LP Fc 7300 Hz", Echo, {{'l', 7300, 0, bw}}, 'l', {bw}},
        {"Filter 1: ON HPQ Fc 47 Hz Q 0.9", Sub, {{'h', 47, 0, 0.9}}, 'h', {}},
        {"Filter 1: ON HP Fc 88 Hz\nFilter 2: ON HP Fc 88 Hz",
         Sub,
         {{'h', 88, 0, bw}, {'h', 88, 0, bw}},
         'h',
         {bw, bw}},
    };
    const ParameterModel model = ManualModel();
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.line);
        const EqImportPlan plan = PlanOf(c.line, c.block, model);
        ASSERT_TRUE(plan.ok) << plan.refusals[0];
        const FilterReport& r = plan.filters[0];
        // The unit's curve is rebuilt from the first filter's report alone. In the row with two HP
        // lines both sections therefore use that report's frequency, each with its Q from the
        // table.
        std::vector<Section> unit;
        if (c.unitShape == 'h' || c.unitShape == 'l') {
            std::vector<double> qs = c.unitPassQs;
            if (qs.empty()) qs = {*r.unit.q};  // a user-Q section: the Q the unit got
            for (double q : qs) unit.push_back({c.unitShape, *r.unit.frequency, 0, q});
        } else {
            unit.push_back({c.unitShape, *r.unit.frequency, *r.unit.gain, *r.unit.q});
        }
        // If the frequency did not move, a pass filter row would compare two equal curves, and a
        // reported difference of zero would prove nothing.
        EXPECT_NE(*r.unit.frequency, c.asked[0].f) << "a case whose frequency snaps";
        const double independent = IndependentLargest(c.asked, unit);
        // The 0.1 dB allows for the two calculations looking at different frequencies, so that
        // neither needs to hit the exact maximum.
        EXPECT_NEAR(plan.largestCurveErrorDb, independent, 0.1);
    }
    // The peak of the issue's room: far more than the graph's columns showed.
    const EqImportPlan room = PlanOf(cases[0].line, Music, model);
    EXPECT_GT(room.largestCurveErrorDb, 0.7);
}

// After "Import the first N" the report also gives the unit's curve against the whole file.
TEST(EqFilesTest, FirstBandsOnlyReportsTheWholeFilesDifferenceToo) {
    const ParameterModel model = ManualModel();
    EqImportOptions first;
    // Without this option the same file is refused for Music, as the table of files shows: 10
    // filters do not fit in 7 bands.
    first.firstBandsOnly = true;
    const EqImportPlan plan = PlanOf(Fixture("autoeq_parametric.txt"), Music, model, first);
    ASSERT_TRUE(plan.ok);
    // Fatal, because the optional is dereferenced below.
    ASSERT_TRUE(plan.wholeFileCurveErrorDb);
    EXPECT_EQ(plan.leftOutLines, (std::vector<int>{9, 10, 11}));
    // Three filters of 1.6..3.4 dB are missing from the unit's curve.
    EXPECT_GT(*plan.wholeFileCurveErrorDb, 1.5);
    // largestCurveErrorDb compares the unit with the filters that were taken, so leaving filters
    // out does not show in it. The figure for the whole file must be clearly larger.
    EXPECT_GT(*plan.wholeFileCurveErrorDb, plan.largestCurveErrorDb + 1);
    const std::string text = ImportReportText(plan);
    EXPECT_NE(text.find("Against the whole file, lines 9, 10, 11 included: "), std::string::npos)
        << text;
    // A file that fits has no such figure.
    EXPECT_FALSE(PlanOf(Fixture("rew_room.txt"), Music, model).wholeFileCurveErrorDb);
}

TEST(EqFilesTest, OneApoChannelIsTakenWhenNamed) {
    const ParameterModel model = ManualModel();
    EqImportOptions left;
    // Lower case on purpose: the name has to match "Channel: L" whatever its case.
    left.apoChannel = "l";
    const EqImportPlan plan = PlanOf(Fixture("apo_stereo.txt"), Music, model, left);
    ASSERT_TRUE(plan.ok) << plan.refusals[0];
    // Channel L's two filters and the one for every channel; R's are left out.
    ASSERT_EQ(plan.filters.size(), 3u);
    EXPECT_EQ(plan.filters[0].line, 5);
    EXPECT_EQ(plan.filters[1].line, 6);
    EXPECT_EQ(plan.filters[2].line, 11);
    EXPECT_TRUE(Has(plan.notes,
                    "only the filters for channel L are imported; lines 8, 9 are for "
                    "other channels and are left out"));
    EqImportOptions centre;
    centre.apoChannel = "C";
    const EqImportPlan none = PlanOf(Fixture("apo_stereo.txt"), Music, model, centre);
    ASSERT_FALSE(none.ok);
    // The names offered are L and R. "all" is not among them, as it is no channel that could be
    // chosen.
    EXPECT_EQ(none.refusals[0], "no Channel: line of x.txt names C; it names L, R");
    EXPECT_EQ(none.apoChannels, (std::vector<std::string>{"L", "R"}));
    // One section alone is one channel: taken, with the note of old.
    const EqImportPlan single =
        PlanOf("Channel: L\nFilter 1: ON PK Fc 100 Hz Gain 3 dB Q 1\n", Music, model);
    // No channel was named in the options here, yet the plan is ok: with a single section there is
    // nothing to choose between.
    ASSERT_TRUE(single.ok);
    EXPECT_TRUE(Has(single.notes, "\"Channel: L\" is not followed"));
}

TEST(EqFilesTest, AnImportIntoAPassedEqSaysSo) {
    ParameterModel model = ManualModel();
    // EQ PASS is the parameter directly before the Main EQ's first band, and 1 switches it on.
    // Only Main is set, which is why the same model gives no such note for Music at the end.
    model.SetMirror(MakeAddress(Main, EqBandStart(Main) - 1), 1);
    const EqImportPlan plan = PlanOf(Fixture("rew_room.txt"), Main, model);
    // A passed EQ does not block the import; it only adds a note.
    ASSERT_TRUE(plan.ok);
    EXPECT_TRUE(Has(plan.notes,
                    "the Main EQ is passed (EQ PASS is on): the unit holds the new "
                    "bands but plays none of them until EQ PASS is off"));
    EXPECT_FALSE(Has(PlanOf(Fixture("rew_room.txt"), Music, model).notes, "is passed"));
}

#ifndef _WIN32
// Devices, pipes and folders are refused before they are opened; a large file stops the read.
TEST(EqFilesTest, OnlySmallRegularFilesAreRead) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("eq-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "pipe.txt").string();
    // Nothing ever writes to this pipe. Opening it for a plain blocking read would wait for a
    // writer and hang the test, so the kind of file has to be checked first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (dir / "large.txt").string();
    { std::ofstream out(large); }
    // Sets the length without writing the contents: one byte over the limit, the smallest size
    // that must be refused. resize_file needs an existing file, hence the empty stream before it.
    fs::resize_file(large, LargestEqFileBytes + 1);
    const std::string good = (dir / "good.txt").string();
    {
        // Binary mode stores the fixture's bytes unchanged, and the closing brace flushes and
        // closes the file before it is read back.
        std::ofstream out(good, std::ios::binary);
        out << Fixture("rew_room.txt");
    }
    struct Case {
        std::string path;
        SmallFileFault fault;
        const char* message;
    };
    // /dev/zero never reaches an end, so reading it to the end would not finish. The folder and
    // the pipe share one fault code and differ only in the words in brackets.
    const Case cases[] = {
        {"/dev/zero", SmallFileFault::NotRegular,
         "F is not a regular file (a device or a pipe); nothing was read"},
        {fifo, SmallFileFault::NotRegular,
         "F is not a regular file (a device or a pipe); nothing was read"},
        {dir.string(), SmallFileFault::NotRegular,
         "F is not a regular file (a folder); nothing was read"},
        {large, SmallFileFault::TooLarge,
         "F is too large for this kind of file (more than 1024 KiB); nothing was read"},
        {(dir / "missing.txt").string(), SmallFileFault::Missing, "F cannot be read: no such file"},
        {good, SmallFileFault::None, ""},
    };
    for (const Case& c : cases) {
        // "F" is the label the messages begin with, so the expected texts do not depend on the
        // temporary path.
        const SmallFile file = ReadSmallFile(c.path, LargestEqFileBytes, "F");
        EXPECT_EQ(file.fault, c.fault) << c.path;
        EXPECT_EQ(file.message, c.message) << c.path;
    }
    EXPECT_EQ(ReadSmallFile(good, LargestEqFileBytes, "F").bytes, Fixture("rew_room.txt"));
    fs::remove_all(dir);
}
#endif

}  // namespace
}  // namespace vantrel
