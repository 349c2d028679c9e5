#include "params/value_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace vantrel {
namespace {

// A table row left short leaves empty texts at its end; a typo breaks the order or the spacing.
template <std::size_t N>
void ExpectIncreasingNumbers(const std::array<std::string_view, N>& table, const char* name) {
    double previous = -1;
    for (std::size_t i = 0; i < N; ++i) {
        ASSERT_FALSE(table[i].empty()) << name << " entry " << i;
        const double value = std::stod(std::string(table[i]));
        EXPECT_GT(value, previous) << name << " entry " << i << " " << table[i];
        previous = value;
    }
}

TEST(ValueTablesTest, EveryTableIsFullAndStrictlyIncreasing) {
    ExpectIncreasingNumbers(FrequencyTable, "frequency");
    ExpectIncreasingNumbers(QTable, "Q");
    ExpectIncreasingNumbers(RatioTable, "ratio");
    ExpectIncreasingNumbers(ReleaseTable, "release");
    ExpectIncreasingNumbers(AttackTable, "attack");
}

TEST(ValueTablesTest, FrequencyEntriesLieOnThirtySixStepsPerOctave) {
    EXPECT_EQ(FrequencyTable[FrequencyIndex1kHz], "1000.0");
    EXPECT_EQ(FrequencyTable.front(), "19.7");
    EXPECT_EQ(FrequencyTable.back(), "20600.0");
    const std::regex oneDecimal(R"(\d+\.\d)");
    for (int k = 0; k < FrequencyCount; ++k) {
        const std::string text(FrequencyTable[k]);
        EXPECT_TRUE(std::regex_match(text, oneDecimal)) << k << " " << text;
        const double ideal = 1000.0 * std::pow(2.0, (k - FrequencyIndex1kHz) / 36.0);
        EXPECT_NEAR(FrequencyTableHz[k] / ideal, 1.0, 0.012) << k << " " << text;
        EXPECT_EQ(FrequencyTableHz[k], std::stod(text)) << k;
    }
}

TEST(ValueTablesTest, QEntriesLieOnTwelveStepsPerDoubling) {
    EXPECT_EQ(QTable[QIndexOne], "1.00");
    EXPECT_EQ(QTable.front(), "0.40");
    EXPECT_EQ(QTable.back(), "128.00");
    const std::regex twoDecimals(R"(\d+\.\d\d)");
    for (int k = 0; k < QCount; ++k) {
        const std::string text(QTable[k]);
        EXPECT_TRUE(std::regex_match(text, twoDecimals)) << k << " " << text;
        const double ideal = std::pow(2.0, (k - QIndexOne) / 12.0);
        EXPECT_NEAR(QTableValues[k] / ideal, 1.0, 0.03) << k << " " << text;
        EXPECT_EQ(QTableValues[k], std::stod(text)) << k;
    }
}

TEST(ValueTablesTest, LimiterTablesSpanTheirRanges) {
    EXPECT_EQ(RatioTable.front(), "1.0");
    EXPECT_EQ(RatioTable[27], "12");
    EXPECT_EQ(RatioTable.back(), "100");
    EXPECT_EQ(ReleaseTable.front(), "2");
    EXPECT_EQ(ReleaseTable.back(), "32");
    EXPECT_EQ(AttackTable.front(), "0.5");
    EXPECT_EQ(AttackTable[9], "11");
    EXPECT_EQ(AttackTable.back(), "90");
}

}  // namespace
}  // namespace vantrel
