/*
 * Cuts a curve's point indices into runs to draw in one go. Emphasis is applied first, giving
 * parts that overlap by one point, and breaks then cut those parts further. The emphasis must
 * already have been through mergedRanges, since the walk over it runs forward only.
 */
#include "curve_parts.h"

#include <algorithm>

namespace chart {

std::vector<IndexRange> mergedRanges(std::vector<IndexRange> ranges)
{
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                [](const IndexRange& range) { return range.end <= range.begin; }),
                 ranges.end());
    std::sort(ranges.begin(), ranges.end(),
              [](const IndexRange& a, const IndexRange& b) { return a.begin < b.begin; });
    std::vector<IndexRange> merged;
    for (const IndexRange& range : ranges) {
        // Sorted by begin, a range can only meet the last merged one; the max keeps {0, 9} whole
        // when {2, 4} follows.
        if (!merged.empty() && range.begin <= merged.back().end)
            merged.back().end = std::max(merged.back().end, range.end);
        else
            merged.push_back(range);
    }
    return merged;
}

namespace {

std::vector<CurvePart> splitAtBreaks(const std::vector<CurvePart>& parts, const std::vector<std::size_t>& breaks)
{
    std::vector<CurvePart> split;
    for (const CurvePart& part : parts) {
        std::size_t from = part.points.begin;
        // A break at a part's first point is skipped here because the part before deals with it:
        // with parts {0, 4}, {3, 6} and a break at 3, the first shrinks to {0, 3} and the second
        // stays.
        auto at = std::upper_bound(breaks.begin(), breaks.end(), from);
        for (; at != breaks.end() && *at < part.points.end; ++at) {
            if (*at >= from + 2)
                split.push_back({{from, *at}, part.emphasised});
            from = *at;
        }
        if (part.points.end >= from + 2)
            split.push_back({{from, part.points.end}, part.emphasised});
    }
    return split;
}

std::vector<CurvePart> partsOfEmphasis(std::size_t count, const std::vector<IndexRange>& emphasis)
{
    std::vector<CurvePart> parts;
    std::size_t plainFrom = 0;
    for (const IndexRange& range : emphasis) {
        const std::size_t end = std::min(range.end, count);
        // A range needs two points for a segment of its own.
        if (end < range.begin + 2)
            continue;
        if (range.begin > plainFrom)
            parts.push_back({{plainFrom, range.begin + 1}, false});
        parts.push_back({{range.begin, end}, true});
        // The next plain part starts on this range's last point: 10 points with emphasis {3, 6}
        // give {0, 4}, {3, 6}, {5, 10}.
        plainFrom = end - 1;
    }
    if (parts.empty())
        parts.push_back({{0, count}, false});
    else if (count > plainFrom + 1)
        parts.push_back({{plainFrom, count}, false});
    return parts;
}

} // namespace

std::vector<CurvePart> curveParts(std::size_t count, const std::vector<IndexRange>& emphasis,
                                  const std::vector<std::size_t>& breaks)
{
    std::vector<CurvePart> parts = partsOfEmphasis(count, emphasis);
    return breaks.empty() ? parts : splitAtBreaks(parts, breaks);
}

} // namespace chart
