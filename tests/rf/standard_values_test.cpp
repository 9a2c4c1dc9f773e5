#include "rf/standard_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rf {
namespace {

struct NearestCase {
    double value;
    double e12;
    double e24;
};

class NearestStandard : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestStandard, ByRatioAcrossDecades)
{
    const NearestCase& c = GetParam();
    // Exactly the doubles of the decimal values: these print short.
    EXPECT_EQ(nearestStandardValue(c.value, ESeries::E12), c.e12);
    EXPECT_EQ(nearestStandardValue(c.value, ESeries::E24), c.e24);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NearestStandard,
    ::testing::Values(
        // 1.15 lies nearer 1.2 than 1.1 by ratio, though not by difference.
        NearestCase{1.15e-6, 1.2e-6, 1.2e-6},
        NearestCase{3.3e-7, 3.3e-7, 3.3e-7},
        // Across the decade's end, up and down.
        NearestCase{9.6e-12, 1e-11, 1e-11}, NearestCase{1.04e-9, 1e-9, 1e-9}, NearestCase{9.3e-12, 1e-11, 9.1e-12},
        NearestCase{1e-6, 1e-6, 1e-6},
        // Between E12 steps, where E24 has its own value.
        NearestCase{5.05e-10, 4.7e-10, 5.1e-10}, NearestCase{2.45e-8, 2.7e-8, 2.4e-8},
        NearestCase{7.3e-6, 6.8e-6, 7.5e-6},
        // Far from 1: picofarads and a large coil.
        NearestCase{1.64e-13, 1.5e-13, 1.6e-13}, NearestCase{0.012, 0.012, 0.012}));

TEST(StandardNetwork, EachElementTakesItsNearestValue)
{
    const LNetwork exact{MatchOrder::ShuntFirst, {ElementKind::Capacitor, 3.14e-10}, MatchElement{ElementKind::Inductor, 1.3e-6}};
    const LNetwork e12 = withStandardValues(exact, ESeries::E12);
    EXPECT_EQ(e12.order, MatchOrder::ShuntFirst);
    EXPECT_EQ(e12.first.kind, ElementKind::Capacitor);
    EXPECT_EQ(e12.first.value, 3.3e-10);
    ASSERT_TRUE(e12.second);
    EXPECT_EQ(e12.second->kind, ElementKind::Inductor);
    EXPECT_EQ(e12.second->value, 1.2e-6);
    const LNetwork e24 = withStandardValues(exact, ESeries::E24);
    EXPECT_EQ(e24.first.value, 3e-10);
    EXPECT_EQ(e24.second->value, 1.3e-6);

    const LNetwork lone = withStandardValues({MatchOrder::SeriesFirst, {ElementKind::Inductor, 4.4e-7}, {}}, ESeries::E12);
    EXPECT_EQ(lone.first.value, 4.7e-7);
    EXPECT_FALSE(lone.second);
}

} // namespace
} // namespace rf
