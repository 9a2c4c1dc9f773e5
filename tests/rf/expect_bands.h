#pragma once

#include "rf/band_plan.h"

#include <gtest/gtest.h>

#include <cstddef>

// Names, edges and order exactly: a plan's doubles are compared bit for bit.
inline void expectBands(const rf::BandPlan& actual, const rf::BandPlan& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].lower, expected[i].lower);
        EXPECT_EQ(actual[i].upper, expected[i].upper);
    }
}
