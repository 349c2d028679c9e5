/*
 * Checks how typed input becomes the step a parameter word stores. ParseTypedNumber makes a number
 * of the text, or nothing; ValueToIndex finds the step for a number, which may lie outside the
 * range. TypedEqWord and EnteredWord give the word to store, limited to what the kind allows.
 */
#include "eq/value_to_index.h"

#include <gtest/gtest.h>

#include "params/value_kinds.h"

namespace vantrel {
namespace {

// Distance is measured in Hz: 1010 lies midway between 1000 (204) and 1020 (205) and goes down,
// while 1011 goes up. The EQ import compares on a log scale instead and takes 1010 to 1020.
TEST(ValueToIndexTest, TypedFrequencyGoesToTheNearestEntryTiesDown) {
    struct Case {
        double hz;
        double expected;
    };
    const Case cases[] = {
        {1000, 204}, {1005, 204}, {1010, 204},  {1011, 205},  {30000, 361}, {5, 0},   {19.7, 0},
        {19.9, 0},   {19.91, 1},  {20600, 361}, {20200, 360}, {20300, 361}, {-40, 0}, {2000, 240},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToIndex(kind::EqFrequency, c.hz), c.expected) << c.hz << " Hz";
}

// The step is (dB + 24) * 5 with these halves going down, so 12.1 gives 180.5 and then 180.
// Nothing is limited yet: -30 dB stays at step -30.
TEST(ValueToIndexTest, TypedGainBecomesUnlimitedFifthsOfADecibel) {
    struct Case {
        double db;
        double expected;
    };
    const Case cases[] = {
        {0, 120}, {-30, -30}, {12.1, 180}, {12, 180}, {-24, 0}, {0.2, 121}, {0.5, 122}, {-23.5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToIndex(kind::EqGain, c.db), c.expected) << c.db << " dB";
}

// Rounds up, not to the nearest: 1.01 already passes 1.00 (16) and takes 17. A Q of 200 gives 101,
// one past the last entry.
TEST(ValueToIndexTest, TypedQGoesToTheFirstEntryNotBelowIt) {
    EXPECT_EQ(ValueToIndex(kind::EqQ, 1.0), 16);
    EXPECT_EQ(ValueToIndex(kind::EqQ, 1.01), 17);
    EXPECT_EQ(ValueToIndex(kind::EqQ, 0.1), 0);
    EXPECT_EQ(ValueToIndex(kind::EqQ, 128), 100);
    EXPECT_EQ(ValueToIndex(kind::EqQ, 200), 101);
}

TEST(ValueToIndexTest, OtherKindsPassTheValue) {
    EXPECT_EQ(ValueToIndex(kind::EqType, 2.5), 2.5);
    EXPECT_EQ(ValueToIndex(kind::Delay, 1234), 1234);
}

TEST(ParseTypedNumberTest, KeepsDigitsSignAndPointOnly) {
    EXPECT_EQ(ParseTypedNumber("12dB"), 12.0);
    EXPECT_EQ(ParseTypedNumber("1000.0Hz"), 1000.0);
    EXPECT_EQ(ParseTypedNumber(" -3.5 "), -3.5);
    EXPECT_EQ(ParseTypedNumber(".5"), 0.5);
    EXPECT_EQ(ParseTypedNumber("调节 7"), 7.0);
    for (const char* bad : {"", "dB", "abc", "1.2.3", "-", ".", "1-2", "--4"})
        EXPECT_FALSE(ParseTypedNumber(bad)) << '"' << bad << '"';
}

// The arrow's step is added after the text is converted, and the limit comes last: 12.0 dB with Up
// is 180 + 1, held at 180.
TEST(TypedEqWordTest, WhatTheOperatorTypesBecomesTheStoredStep) {
    struct Case {
        const char* typed;
        int kind;
        bool shelf;
        EditStep step;
        int expected;
    };
    const Case cases[] = {
        {"1000", kind::EqFrequency, false, EditStep::None, 204},
        {"1011", kind::EqFrequency, false, EditStep::None, 205},
        {"30000", kind::EqFrequency, false, EditStep::None, 361},
        {"5", kind::EqFrequency, false, EditStep::None, 0},
        {"20600.0", kind::EqFrequency, false, EditStep::Up, 361},
        {"19.7", kind::EqFrequency, false, EditStep::Down, 0},
        {"1000.0", kind::EqFrequency, false, EditStep::Up, 205},
        {"-30", kind::EqGain, false, EditStep::None, 0},
        {"12.1", kind::EqGain, false, EditStep::None, 180},
        {"0", kind::EqGain, false, EditStep::None, 120},
        {"12dB", kind::EqGain, false, EditStep::None, 180},
        {"12.0", kind::EqGain, false, EditStep::Up, 180},
        {"-24.0", kind::EqGain, false, EditStep::Down, 0},
        {"0.0dB", kind::EqGain, false, EditStep::Down, 119},
        {"200", kind::EqQ, false, EditStep::None, 100},
        {"200", kind::EqQ, true, EditStep::None, ShelfQMax},
        {"2.00", kind::EqQ, true, EditStep::Up, ShelfQMax},
        {"2.00", kind::EqQ, false, EditStep::Up, 29},
        {"0.40", kind::EqQ, false, EditStep::Down, 0},
    };
    for (const Case& c : cases) {
        const std::optional<int> word = TypedEqWord(c.typed, c.kind, c.shelf, c.step);
        ASSERT_TRUE(word) << c.typed;
        EXPECT_EQ(*word, c.expected)
            << '"' << c.typed << "\" kind " << c.kind << (c.shelf ? " shelf" : "") << " step "
            << static_cast<int>(c.step);
    }
}

// No word is not the same as word 0, which is a real setting such as -24 dB or 19.7 Hz.
TEST(TypedEqWordTest, TextWithoutANumberStoresNothing) {
    for (const char* bad : {"dB", "Hz", "1.2.3", "-", ""})
        for (int k : {kind::EqFrequency, kind::EqGain, kind::EqQ})
            EXPECT_FALSE(TypedEqWord(bad, k, false)) << '"' << bad << "\" kind " << k;
}

// Forty nines are far beyond an int, and converting such a double is undefined in C++, so the
// limit has to apply before the conversion.
TEST(TypedEqWordTest, HugeTypedNumbersAreLimitedNotWrapped) {
    const std::string digits(40, '9');
    EXPECT_EQ(TypedEqWord(digits, kind::EqGain, false), 180);
    EXPECT_EQ(TypedEqWord("-" + digits, kind::EqGain, false), 0);
    EXPECT_EQ(TypedEqWord(digits, kind::EqFrequency, false), 361);
    EXPECT_EQ(TypedEqWord(digits, kind::EqQ, true), ShelfQMax);
}

// Up has no effect on these panes: 40 stays 40. Fractions are cut off, 1.7 to 1, and a volume of
// 1e30 ends at the largest int.
TEST(EnteredWordTest, PanesClampWithoutStepping) {
    EXPECT_EQ(EnteredWord(kind::HighPass, 300, EditStep::Up, false), 241);
    EXPECT_EQ(EnteredWord(kind::Delay, -2, EditStep::None, false), 0);
    EXPECT_EQ(EnteredWord(kind::EffectLevel, 40, EditStep::Up, false), 40);
    EXPECT_EQ(EnteredWord(kind::EqType, 1.7, EditStep::None, false), 1);
    EXPECT_EQ(EnteredWord(kind::Volume, 1e30, EditStep::None, false),
              std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace vantrel
