#include "params/parameter_names.h"

#include <gtest/gtest.h>

#include <set>

#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "params/value_kinds.h"

namespace vantrel {
namespace {

// Known answers: the name, word, unit and range an operator reads for a sample of words.
TEST(ParameterNamesTest, SampleWordsHaveTheirNameUnitAndRange) {
    struct Case {
        const char* name;
        int address;
        int kind;
        const char* unit;
        const char* range;
    };
    const Case cases[] = {
        {"Main output music level", 0x0500, kind::OutputLevel, "%", "0 % to 200 %"},
        {"SUB output music level", 0x0600, kind::OutputLevel, "%", "0 % to 400 %"},
        {"Main output music phase", 0x0502, NoValueKind, "", "- or +"},
        {"Main output music high-pass frequency", 0x0510, kind::HighPass, "Hz",
         "Off, 19.7 Hz to 303.0 Hz"},
        {"Echo low-pass frequency", 0x0305, kind::EffectLowPass, "Hz",
         "500.0 Hz to 20600.0 Hz, Off"},
        {"Echo delay time", 0x0307, kind::EffectTime, "ms", "0 ms to 500 ms"},
        {"SUR output right channel delay", 0x0817, kind::Delay, "ms", "0.0 ms to 50.0 ms"},
        {"Main output limiter release", 0x0515, kind::LimitRelease, "Atk x", "Atk x 2 to Atk x 32"},
        {"Main output limit level", 0x0516, kind::LimitLevel, "dBu", "-20 dBu to 14 dBu"},
        {"SUB high-pass user Q", 0x060C, kind::SubUserQ, "", "0.40 to 1.50"},
        {"Main output high-pass slope", 0x0512, NoValueKind, "", "12dB or 24dB"},
        {"Center output mute", 0x0719, NoValueKind, "", "off or on"},
        {"Music gain", 0x0903, NoValueKind, "", "0dB, 3dB or 6dB"},
        {"MIC FBE", 0x0101, NoValueKind, "", "OFF, 1, 2 or 3"},
        {"Music volume", 0x0920, kind::Volume, "", "0 to 84"},
        {"Operating mode", 0x0000, NoValueKind, "", "Auto or Manual"},
        {"Scene", 0x0001, NoValueKind, "", "Sing or Disco"},
        {"Music EQ band 1 gain", 0x0006, kind::EqGain, "dB", "-24.0 dB to 12.0 dB"},
        {"Music EQ band 3 type", 0x000E, kind::EqType, "", "PEQ, LSEQ or HSEQ"},
        {"MIC EQ band 15 frequency", 0x014B, kind::EqFrequency, "Hz", "19.7 Hz to 20600.0 Hz"},
        {"MIC EQ band 15 Q", 0x014D, kind::EqQ, "", "0.40 to 128.00"},
        {"MIC EQ band 15 shelf Q", 0x014E, kind::EqQ, "", "0.40 to 2.00"},
        {"MIC B EQ band 15 shelf Q", 0x024E, kind::EqQ, "", "0.40 to 2.00"},
        {"MIC B high-pass frequency", 0x0200, kind::HighPass, "Hz", "Off, 19.7 Hz to 303.0 Hz"},
        {"Effect EQ band 1 frequency", 0x030E, kind::EqFrequency, "Hz", "19.7 Hz to 20600.0 Hz"},
        {"Music EQ pass", 0x0003, NoValueKind, "", "off or on"},
        {"SUB output EQ pass", 0x061B, NoValueKind, "", "off or on"},
    };
    for (const Case& c : cases) {
        const ParameterName* byName = FindParameter(std::string_view(c.name));
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(byName, FindParameter(static_cast<ParamAddress>(c.address))) << c.name;
        EXPECT_EQ(byName->address, c.address) << c.name;
        EXPECT_EQ(byName->kind, c.kind) << c.name;
        EXPECT_EQ(byName->unit, c.unit) << c.name;
        EXPECT_EQ(ParameterRangeText(*byName), c.range) << c.name;
    }
}

TEST(ParameterNamesTest, ValuesReadWithTheirUnitAndStayInsideTheRange) {
    struct Case {
        const char* name;
        int step;
        const char* text;
    };
    const Case cases[] = {
        {"Main output music level", 42, "84 %"},
        {"Music EQ band 1 gain", 120, "0.0 dB"},
        {"Music EQ band 1 gain", 500, "12.0 dB"},
        {"Music EQ band 1 frequency", 204, "1000.0 Hz"},
        {"Main output music high-pass frequency", 0, "Off"},
        {"Main output music high-pass frequency", 1, "19.7 Hz"},
        {"Main output music high-pass frequency", 999, "303.0 Hz"},
        {"Main output limiter release", 1, "Atk x 4"},
        {"Main output limiter attack", 0, "0.5 ms"},
        {"Music EQ band 3 type", 2, "HSEQ"},
        {"Music gain", 1, "3dB"},
        {"Music gain", -1, "0dB"},
        {"Main output left channel mute", 1, "on"},
        {"MIC EQ band 15 shelf Q", 100, "2.00"},
    };
    for (const Case& c : cases) {
        const ParameterName* p = FindParameter(std::string_view(c.name));
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(ParameterValueText(*p, c.step), c.text) << c.name << " at " << c.step;
    }
}

TEST(ParameterNamesTest, NamesAreUniqueAndEachFindsItsWord) {
    std::set<std::string> names;
    ParamAddress last = 0;
    bool first = true;
    for (const ParameterName& p : ParameterNames()) {
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_EQ(FindParameter(std::string_view(p.name)), &p) << p.name;
        EXPECT_EQ(FindParameter(p.address), &p) << p.name;
        EXPECT_TRUE(first || p.address > last) << p.name;  // address order
        EXPECT_LE(p.minimum, p.maximum) << p.name;
        first = false;
        last = p.address;
    }
    EXPECT_EQ(FindParameter(std::string_view("Main output music")), nullptr);
    EXPECT_EQ(FindParameter(MakeAddress(Spare, 0)), nullptr);
}

// Every word a control of the window edits has a name; a row added without one shows here.
TEST(ParameterNamesTest, EveryBoundWordIsNamed) {
    int bound = 0;
    for (const BindingRow& row : BindingRows()) {
        if (row.plane != Plane::Primary || row.name == "SysModeBox") continue;
        EXPECT_NE(FindParameter(row.address), nullptr) << row.name;
        ++bound;
    }
    EXPECT_GT(bound, 300);
}

// The MIC tab's controls edit group A or B: every group A word has its group B twin.
TEST(ParameterNamesTest, MicGroupBWordsMirrorGroupA) {
    int twins = 0;
    for (const ParameterName& a : ParameterNames()) {
        if (BlockOf(a.address) != MicA) continue;
        const ParameterName* b = FindParameter(MakeAddress(MicB, IndexOf(a.address)));
        ASSERT_NE(b, nullptr) << a.name;
        EXPECT_EQ(b->name, "MIC B" + a.name.substr(3));
        EXPECT_EQ(b->kind, a.kind);
        EXPECT_EQ(b->maximum, a.maximum);
        ++twins;
    }
    EXPECT_EQ(twins, 2 + 15 * 5 + 1);  // high-pass, FBE, the bands and the pass
}

}  // namespace
}  // namespace vantrel
