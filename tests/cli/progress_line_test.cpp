// The line that shows several units at once on a terminal: what fits in its columns.
#include <gtest/gtest.h>

#include "cli/unit_link.h"

namespace vantrel {
namespace {

struct LineCase {
    const char* name;
    std::size_t done;
    std::size_t count;
    std::vector<WorkingUnit> working;
    std::size_t columns;
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitsProgressLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(UnitsProgressLineTest, ShowsWhatFits) {
    const LineCase& c = GetParam();
    EXPECT_EQ(UnitsProgressLine(c.done, c.count, c.working, c.columns), c.line);
}

const std::vector<WorkingUnit> ThreePorts{
    {"/dev/ttyUSB0", 5}, {"/dev/ttyUSB1", 7}, {"/dev/ttyUSB2", 9}};

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitsProgressLineTest,
    ::testing::Values(
        LineCase{"NoneWorking", 8, 8, {}, 79, "8 of 8 units done"},
        LineCase{"AllFit", 3, 8, {{"Hall", 45}, {"Bar", 12}}, 79,
                 "3 of 8 units done; Hall 45%, Bar 12%"},
        LineCase{"TheRestAreCounted", 0, 3, ThreePorts, 45,
                 "0 of 3 units done; /dev/ttyUSB0 5%, +2 more"},
        LineCase{"NoneFits", 0, 3, ThreePorts, 40, "0 of 3 units done; 3 working"},
        // A Chinese name takes two columns a character: 27 columns, in 29 bytes.
        LineCase{"WideCharactersFitByTheirColumns", 1, 2, {{"大厅", 50}}, 27,
                 "1 of 2 units done; 大厅 50%"},
        LineCase{"WideCharactersTakeTwoColumns", 1, 2, {{"大厅", 50}}, 26,
                 "1 of 2 units done; 1 working"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
