#pragma once

#include "number_format.h"
#include "number_rules.h"
#include "option_line.h"
#include "quoted_input.h"
#include "touchstone_error.h"

#include <cmath>
#include <complex>
#include <string>
#include <string_view>

// The numbers of a data line as the reader turns them into frequency and
// reflection; inline, as the reader calls them for every point.
namespace touchstone::data {

inline std::string_view trimmed(std::string_view line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) < 33)
        --end;
    return line.substr(begin, end - begin);
}

inline double readNumber(std::string_view field, const NumberFormat& format)
{
    double value = 0.0;
    switch (parseNumber(field, format, value)) {
    case NumberStatus::Ok:
        return value;
    case NumberStatus::Overflow:
        throw Error("Floating point overflow");
    case NumberStatus::NotANumber:
        break;
    }
    throw Error(quotedInput(field) + " is an invalid float");
}

inline double frequencyInMegahertz(double value, FrequencyUnit unit)
{
    switch (unit) {
    case FrequencyUnit::Hz:
        return value / 1000000.0;
    case FrequencyUnit::KHz:
        return value / 1000.0;
    case FrequencyUnit::MHz:
        break;
    case FrequencyUnit::GHz:
        return value * 1000.0;
    }
    return value;
}

// Written out rather than std::polar, which requires a magnitude >= 0 and
// files do not promise one.
inline std::complex<double> fromMagnitudeAngle(double magnitude, double degrees)
{
    constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
    const double radians = degrees * radiansPerDegree;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

inline std::complex<double> pairAsComplex(double first, double second, DataFormat format)
{
    switch (format) {
    case DataFormat::RealImaginary:
        break;
    case DataFormat::MagnitudeAngle:
        return fromMagnitudeAngle(first, second);
    case DataFormat::DecibelAngle:
        return fromMagnitudeAngle(std::pow(10.0, first / 20.0), second);
    }
    return {first, second};
}

// Version-1 files give Z and Y already normalised; version 2 gives them in
// ohms and siemens.
inline std::complex<double> reflection(std::complex<double> value, Parameter parameter, bool version2,
                                       double reference)
{
    switch (parameter) {
    case Parameter::S:
        break;
    case Parameter::Z: {
        const std::complex<double> z = version2 ? value / reference : value;
        return (z - 1.0) / (z + 1.0);
    }
    case Parameter::Y: {
        const std::complex<double> y = version2 ? value * reference : value;
        return (1.0 - y) / (1.0 + y);
    }
    }
    return value;
}

} // namespace touchstone::data
