/*
 * Checks the window weights against closed-form values over positions from -1 to 1, and the text
 * form of a window in both directions, including the spellings the parser must refuse.
 */
#include "rf/time_domain_window.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

TEST(TimeDomainWindowWeights, OneInTheMiddleTaperedToTheEdges)
{
    const TimeDomainWindow rect{TimeDomainWindowKind::Rectangular, 0.0};
    const TimeDomainWindow hann{TimeDomainWindowKind::Hann, 0.0};
    const TimeDomainWindow kaiser; // beta 6
    for (const TimeDomainWindow& window : {rect, hann, kaiser}) {
        EXPECT_DOUBLE_EQ(windowWeight(window, 0.0), 1.0);
        EXPECT_DOUBLE_EQ(windowWeight(window, 0.3), windowWeight(window, -0.3));
    }
    EXPECT_EQ(windowWeight(rect, 0.9), 1.0);
    EXPECT_DOUBLE_EQ(windowWeight(hann, 0.5), 0.5);
    // The cosine need not cancel to exactly 0 in floating point, hence an absolute tolerance.
    EXPECT_NEAR(windowWeight(hann, 1.0), 0.0, 1e-16);
    // 1 / I0(6) at the edge, I0(6 sqrt(0.75)) / I0(6) half way.
    EXPECT_NEAR(windowWeight(kaiser, 1.0), 1.0 / 67.23440697647797, 1e-15);
    EXPECT_NEAR(windowWeight(kaiser, 0.5), 32.471233792983796 / 67.23440697647797, 1e-13);
    // Beta 0 is the rectangle; a large beta stays finite.
    EXPECT_DOUBLE_EQ(windowWeight({TimeDomainWindowKind::Kaiser, 0.0}, 0.8), 1.0);
    // For beta 100, I0 is about 1e42, so the edge weight is near 1e-42: tiny, yet still within a
    // double's range and not 0.
    const double steep = windowWeight({TimeDomainWindowKind::Kaiser, largestKaiserBeta}, 1.0);
    EXPECT_GT(steep, 0.0);
    EXPECT_LT(steep, 1e-40);
}

TEST(TimeDomainWindowNames, ReadAndWrittenBack)
{
    for (const std::string text : {"rect", "hann", "kaiser:6", "kaiser:0", "kaiser:8.5", "kaiser:100"})
        EXPECT_EQ(timeDomainWindowName(*parseTimeDomainWindow(text)), text);
    // Kept out of the round trip above because beta 6 is written back as "kaiser:6", not as plain
    // "kaiser".
    const std::optional<TimeDomainWindow> plain = parseTimeDomainWindow("kaiser");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, TimeDomainWindowKind::Kaiser);
    EXPECT_EQ(plain->beta, 6.0);
    EXPECT_EQ(parseTimeDomainWindow("kaiser:2.5")->beta, 2.5);
    EXPECT_EQ(parseTimeDomainWindow("kaiser: 9 ")->beta, 9.0);
    // Names are case-sensitive and beta runs from 0 to 100. strtod alone would take "nan", "inf"
    // and "0x10", so these guard against a looser number parser.
    for (const std::string text : {"", "Hann", "kaiser:", "kaiser:-1", "kaiser:100.5", "kaiser:6x", "kaiser:nan",
                                   "kaiser:inf", "kaiser:0x10", "kaiser 6", "rectangular", "hann:2"})
        EXPECT_FALSE(parseTimeDomainWindow(text)) << text;
}

} // namespace
} // namespace rf
