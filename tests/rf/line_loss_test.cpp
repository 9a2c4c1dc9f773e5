/*
 * Tests the loss model a * sqrt(f) + b * f, with f in MHz. fitLoss finds a and b from two measured
 * points, and nonNegativeRange tells at which frequencies the fitted loss does not drop below
 * zero. The fit is checked on awkward pairs of points and on the line presets, the range both on
 * those fits and on models with known coefficients.
 */
#include "rf/line_loss.h"

#include "rf/line_presets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rf {
namespace {

struct FitCase {
    std::string name;
    LossPoint first;
    LossPoint second;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<FitCase> fitCases()
{
    // Each pair strains the fit in its own way: CloseTogether divides by a small difference of
    // square roots, and OneZero puts an end of the range right at 1.8 MHz. FasterThanF gives a =
    // -0.46 and b = 0.25, so its loss is negative below about 3.5 MHz.
    std::vector<FitCase> cases = {
        {"SecondBelowFirst", {100.0, 6.9}, {10.0, 2.0}},
        {"FarApart", {0.1, 0.01}, {3000.0, 50.0}},
        {"CloseTogether", {14.0, 3.1}, {14.35, 3.15}},
        {"BothZero", {1.8, 0.0}, {30.0, 0.0}},
        {"OneZero", {1.8, 0.0}, {30.0, 2.0}},
        {"FasterThanF", {10.0, 1.0}, {100.0, 20.0}},
    };
    for (const LinePreset& preset : LinePresets)
        cases.push_back({std::string(preset.name), preset.loss1, preset.loss2});
    return cases;
}

class LossFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LossFit, PassesThroughBothPoints)
{
    const FitCase& c = GetParam();
    const LossModel model = fitLoss(c.first, c.second);
    // The tolerance is absolute near 0 dB and grows with the loss: 1e-13 at 0 dB, 5.1e-12 at 50
    // dB.
    for (const LossPoint& point : {c.first, c.second})
        EXPECT_NEAR(model.at(point.frequency), point.decibels, 1e-13 * (1.0 + point.decibels)) << point.frequency;
}

TEST_P(LossFit, IsAtOrAboveZeroBetweenThePointsAndNegativeOnlyOutsideItsRange)
{
    const FitCase& c = GetParam();
    const LossModel model = fitLoss(c.first, c.second);
    const FrequencyRange range = nonNegativeRange(model);
    const double low = std::min(c.first.frequency, c.second.frequency);
    const double high = std::max(c.first.frequency, c.second.frequency);
    // The slack is for a range that ends at a given point, as in OneZero, where rounding may put
    // the end just past it.
    EXPECT_LE(range.lowest, low * (1.0 + 1e-12));
    EXPECT_GE(range.highest, high * (1.0 - 1e-12));
    for (int step = 0; step <= 20; ++step) {
        // Steps by equal ratios, so 10 to 100 MHz has its middle step at 31.6 MHz.
        const double f = low * std::pow(high / low, step / 20.0);
        EXPECT_GE(model.at(f), -1e-12) << f;
    }
    if (range.lowest > 0.0) {
        EXPECT_LT(model.at(range.lowest * 0.9), 0.0);
    }
    // A finite upper end needs a negative b, as in a fit whose loss grows more slowly than
    // sqrt(f).
    if (std::isfinite(range.highest)) {
        EXPECT_LT(model.at(range.highest * 1.1), 0.0);
    }
}

// Test names may hold only letters, digits and underscores, so RG-213/U becomes RG_213_U. The cast
// is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Points, LossFit, ::testing::ValuesIn(fitCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

TEST(LossModel, FitRecoversTheCoefficientsThatMadeThePoints)
{
    const LossModel made{1.5, 0.02};
    const LossModel fitted = fitLoss({3.5, made.at(3.5)}, {430.0, made.at(430.0)});
    EXPECT_NEAR(fitted.a, made.a, 1e-13);
    EXPECT_NEAR(fitted.b, made.b, 1e-15);
}

struct RangeCase {
    std::string name;
    LossModel model;
    FrequencyRange range;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NonNegativeRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(NonNegativeRange, IsWhereTheLossIsAtLeastZero)
{
    const RangeCase& c = GetParam();
    const FrequencyRange range = nonNegativeRange(c.model);
    EXPECT_DOUBLE_EQ(range.lowest, c.range.lowest);
    EXPECT_DOUBLE_EQ(range.highest, c.range.highest);
}

const double infinity = std::numeric_limits<double>::infinity();

// The ends are where a + b * sqrt(f) is 0: for a = 1, b = -0.01, sqrt(f) = 100 and f = 10000; for
// a = -0.5, b = 0.25, sqrt(f) = 2 and f = 4. With both negative, only f = 0 is left.
INSTANTIATE_TEST_SUITE_P(Models, NonNegativeRange,
                         ::testing::Values(RangeCase{"BothPositive", {1.0, 0.1}, {0.0, infinity}},
                                           RangeCase{"Lossless", {0.0, 0.0}, {0.0, infinity}},
                                           RangeCase{"NegativeB", {1.0, -0.01}, {0.0, 10000.0}},
                                           RangeCase{"NegativeA", {-0.5, 0.25}, {4.0, infinity}},
                                           RangeCase{"BothNegative", {-1.0, -0.1}, {0.0, 0.0}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace rf
