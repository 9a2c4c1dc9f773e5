/*
 * Counts the lines that look like data in a sample from the start of the text and scales that
 * count up by the size of the whole text.
 */
#include "point_estimate.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace touchstone {

namespace {

constexpr std::size_t sampleSize = 65536;

bool looksLikeData(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const char c = line[first];
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

} // namespace

std::size_t estimatePointCount(const TextLines& lines)
{
    const std::string sample = lines.head(sampleSize);
    if (sample.empty())
        return 0;
    std::size_t dataLines = 0;
    std::size_t begin = 0;
    while (begin < sample.size()) {
        // Without a further line end, the piece runs to the end of the sample. A "\r\n" pair
        // leaves an empty piece between its two characters, which is not counted.
        const std::size_t end = std::min(sample.find_first_of("\r\n", begin), sample.size());
        if (looksLikeData(std::string_view(sample).substr(begin, end - begin)))
            ++dataLines;
        begin = end + 1;
    }
    // The sample is the whole text, so the count needs no scaling and no surplus.
    if (sample.size() == lines.byteCount())
        return dataLines;
    // An eighth more: a guess a little short would cost a copy of all points.
    return std::size_t(double(dataLines) * double(lines.byteCount()) / double(sample.size()) * 1.125);
}

} // namespace touchstone
