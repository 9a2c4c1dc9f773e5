/*
 * Guesses how many points a text will give before it is read. For most of the formats handled here
 * it counts a telltale mark in the text's head and scales that up by size; a CITIfile states its
 * count itself, and other formats go to touchstone's own estimate. The result is only an estimate,
 * so nothing may rely on it as a limit.
 */
#include "point_estimate.h"

#include "nec_output_reader.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/point_estimate.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace formats {

namespace {

constexpr std::size_t sampleSize = 65536;

// 100 marks in a 65536-byte sample of a 655360-byte text give 100 * 10 * 1.125 = 1125. When the
// sample is the whole text the count is returned as it is, and an empty sample gives 0 before the
// division.
std::size_t scaled(std::size_t inSample, std::size_t sampleBytes, const touchstone::TextLines& lines)
{
    if (sampleBytes == 0)
        return 0;
    if (sampleBytes == lines.byteCount())
        return inSample;
    // An eighth more: a guess a little short would cost a copy of all points.
    return std::size_t(double(inSample) * double(lines.byteCount()) / double(sampleBytes) * 1.125);
}

// Adds up what `count` returns for each trimmed line. "\r\n" yields an empty line in between, so
// `count` must give 0 for an empty one; a last line cut off by the sample's end is passed too.
template <class Count>
std::size_t countLines(const std::string& sample, const Count& count)
{
    std::size_t counted = 0;
    std::size_t begin = 0;
    while (begin < sample.size()) {
        const std::size_t end = std::min(sample.find_first_of("\r\n", begin), sample.size());
        counted += count(touchstone::data::trimmed(std::string_view(sample).substr(begin, end - begin)));
        begin = end + 1;
    }
    return counted;
}

// Counts occurrences, not lines, since one line may hold many measurements. The key must start
// with a quote, because the search goes from quote to quote.
std::size_t keysIn(std::string_view line, std::string_view key)
{
    std::size_t found = 0;
    for (std::size_t at = line.find('"'); at != std::string_view::npos && at + key.size() <= line.size();
         at = line.find('"', at + 1)) {
        if (touchstone::equalsIgnoringCase(line.substr(at, key.size()), key))
            ++found;
    }
    return found;
}

// "VAR FREQ MAG 201"; 0 without.
std::size_t citiCount(std::string_view line)
{
    if (!touchstone::startsWithIgnoringCase(line, "var "))
        return 0;
    const std::size_t last = line.find_last_of(" \t");
    std::size_t count = 0;
    for (const char c : line.substr(last + 1)) {
        // The limit is tested before multiplying, so a long row of digits gives 0 rather than
        // overflowing.
        if (c < '0' || c > '9' || count > std::size_t(1) << 40)
            return 0;
        count = count * 10 + std::size_t(c - '0');
    }
    return count;
}

} // namespace

std::size_t estimateSweepPoints(const touchstone::TextLines& lines, const DetectedFormat& detected)
{
    switch (detected.format) {
    case FileFormat::AntScopeAsd: {
        const std::string sample = lines.head(sampleSize);
        return scaled(countLines(sample, [](std::string_view line) { return keysIn(line, "\"fq\""); }), sample.size(),
                      lines);
    }
    case FileFormat::NecOutput: {
        const std::string sample = lines.head(sampleSize);
        return scaled(countLines(sample, [](std::string_view line) { return isNecFrequencyLine(line) ? 1 : 0; }),
                      sample.size(), lines);
    }
    case FileFormat::Citifile: {
        const std::string sample = lines.head(sampleSize);
        std::size_t count = 0;
        // Used only to walk the lines: the first VAR line with a usable count wins, and the
        // returned sum is dropped.
        countLines(sample, [&count](std::string_view line) {
            count = count != 0 ? count : citiCount(line);
            return 0;
        });
        if (count == 0)
            return touchstone::estimatePointCount(lines) / 2; // a frequency's line and a value's
        // A point takes two lines at least: a count beyond that is no help.
        return std::min<std::size_t>(count, lines.byteCount() / 4);
    }
    default:
        return touchstone::estimatePointCount(lines);
    }
}

} // namespace formats
