/*
 * Checks that rf::bestCurve returns the index of the lowest VSWR in a row with one optional value
 * per curve, or nothing when no curve has a usable value.
 */
#include "rf/best_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct BestCase {
    std::string name;
    std::vector<std::optional<double>> vswrs; // per curve, none for "-"
    std::optional<std::size_t> expected;
};

void PrintTo(const BestCase& c, std::ostream* out)
{
    *out << c.name;
}

class BestCurveTable : public testing::TestWithParam<BestCase> {};

TEST_P(BestCurveTable, PicksTheLowestVswr)
{
    const BestCase& c = GetParam();
    EXPECT_EQ(rf::bestCurve(c.vswrs), c.expected);
}

// On a tie the first index wins, 1 for 1.8, 1.5, 1.5. NaN must be skipped, not just compared: a
// search that took a leading NaN as its best so far would keep it, because 3.0 < NaN is false.
INSTANTIATE_TEST_SUITE_P(
    Rows, BestCurveTable,
    testing::Values(BestCase{"LowestInTheMiddle", {2.0, 1.5, 1.7}, 1},
                    BestCase{"LowestLast", {2.0, 1.7, 1.5}, 2},
                    BestCase{"TieTakesTheFirstCurve", {1.8, 1.5, 1.5}, 1},
                    BestCase{"CurvesWithoutValueSkipped", {std::nullopt, 1.9, std::nullopt, 2.5}, 1},
                    BestCase{"NotANumberSkippedEvenFirst", {nan, 3.0, nan}, 1},
                    BestCase{"NoCurveWithAValue", {std::nullopt, std::nullopt}, std::nullopt},
                    BestCase{"NoCurve", {}, std::nullopt}),
    [](const testing::TestParamInfo<BestCase>& info) { return info.param.name; });

} // namespace
