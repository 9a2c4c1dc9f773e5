#pragma once

#include "touchstone/s1p_reader.h"
#include "touchstone/text_lines.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace touchstone::testing {

// A path as the reader's messages name it: with the system's separators.
inline std::string shownAsSystem(const std::filesystem::path& path)
{
    return std::filesystem::path(path).make_preferred().u8string();
}

// The system's reason for a file that is not there, in the system's words.
inline std::string missingFileReason()
{
#ifdef _WIN32
    constexpr int fileNotFound = 2; // ERROR_FILE_NOT_FOUND
    return std::system_category().message(fileNotFound);
#else
    return std::make_error_code(std::errc::no_such_file_or_directory).message();
#endif
}

inline std::vector<VswrPoint> readPoints(const std::string& text, const NumberFormat& format = {})
{
    std::vector<VswrPoint> points;
    ReadS1PPoints(TextLines::fromBytes(text), format, [&](const VswrPoint& point) { points.push_back(point); });
    return points;
}

// The conversion written the plainest way, for bit-exact comparison.
inline bool referencePoint(double hertz, double re, double im, VswrPoint& point)
{
    const double magnitude = std::sqrt(re * re + im * im);
    if (magnitude >= 1.0)
        return false;
    const double vswr = (1.0 + magnitude) / (1.0 - magnitude);
    if (vswr > 20.0)
        return false;
    point = VswrPoint{hertz / 1000000.0, vswr};
    return true;
}

} // namespace touchstone::testing
