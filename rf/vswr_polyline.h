#pragma once

#include "rf/frequency_order.h"
#include "touchstone/vswr_point.h"

#include <cstddef>

namespace rf {

// A VSWR curve read as straight lines between neighbouring points in
// frequency order: the rule the key figures and the band table share, so
// that a tooltip, a table and the companion agree.

// The VSWR on the line between two points, with before.frequency < frequency
// < after.frequency.
double vswrBetween(const touchstone::VswrPoint& before, const touchstone::VswrPoint& after, double frequency);

// Where the line from `inside` (VSWR at or under `limit`) to `outside` (VSWR
// over it) crosses `limit`. Either may come first in frequency; an infinite
// frequency at one end is allowed.
double crossingFrequency(const touchstone::VswrPoint& inside, const touchstone::VswrPoint& outside, double limit);

// The rank of the lowest VSWR among the ranks [range.first, range.end), which
// must not be empty; of equal ones the first in frequency order.
template <typename Order>
std::size_t lowestRank(const Order& order, RankRange range)
{
    std::size_t lowest = range.first;
    for (std::size_t rank = range.first + 1; rank < range.end; ++rank) {
        if (order[rank].vswr < order[lowest].vswr)
            lowest = rank;
    }
    return lowest;
}

} // namespace rf
