#pragma once

#include <cstddef>
#include <vector>

namespace chart {

// The points begin ... end - 1 of a curve.
struct IndexRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const IndexRange& other) const { return begin == other.begin && end == other.end; }
};

// Ranges in order, overlapping or touching ones merged, empty ones dropped.
std::vector<IndexRange> mergedRanges(std::vector<IndexRange> ranges);

struct CurvePart {
    IndexRange points;
    bool emphasised = false;
};

// A curve of `count` points cut into parts that are drawn one after the
// other: a segment between two points of one range of `emphasis` (merged, in
// order) belongs to an emphasised part, every other segment to a plain one.
// Neighbouring parts share their end point, so that they join; without
// emphasis the one part is the whole curve. At each of `breaks` (ascending)
// the line does not join: a part ends before that point and the next part
// starts at it, and a part left without a segment is dropped.
std::vector<CurvePart> curveParts(std::size_t count, const std::vector<IndexRange>& emphasis,
                                  const std::vector<std::size_t>& breaks = {});

} // namespace chart
