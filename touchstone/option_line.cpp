#include "option_line.h"

#include "field_splitter.h"
#include "number_rules.h"
#include "touchstone_error.h"

#include <cmath>
#include <string>

namespace touchstone {

namespace {

std::string upperCase(std::string_view word)
{
    std::string result(word);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return result;
}

[[noreturn]] void reject(std::string_view line, const std::string& reason)
{
    throw Error("Unsupported option line \"" + std::string(line) + "\": " + reason);
}

} // namespace

DataOptions optionsWithoutOptionLine()
{
    DataOptions options;
    options.unit = FrequencyUnit::Hz;
    options.format = DataFormat::RealImaginary;
    return options;
}

DataOptions parseOptionLine(std::string_view line, const NumberFormat& format)
{
    std::string_view words = line.substr(1);
    words = words.substr(0, words.find('!'));

    DataOptions options;
    FieldSplitter splitter(words);
    std::string_view word;
    while (splitter.next(word)) {
        const std::string upper = upperCase(word);
        if (upper == "HZ") {
            options.unit = FrequencyUnit::Hz;
        } else if (upper == "KHZ") {
            options.unit = FrequencyUnit::KHz;
        } else if (upper == "MHZ") {
            options.unit = FrequencyUnit::MHz;
        } else if (upper == "GHZ") {
            options.unit = FrequencyUnit::GHz;
        } else if (upper == "S") {
            options.parameter = Parameter::S;
        } else if (upper == "Y") {
            options.parameter = Parameter::Y;
        } else if (upper == "Z") {
            options.parameter = Parameter::Z;
        } else if (upper == "H" || upper == "G") {
            reject(line, "parameter " + upper + " cannot be shown as VSWR, only S, Y and Z can");
        } else if (upper == "RI") {
            options.format = DataFormat::RealImaginary;
        } else if (upper == "MA") {
            options.format = DataFormat::MagnitudeAngle;
        } else if (upper == "DB") {
            options.format = DataFormat::DecibelAngle;
        } else if (upper == "R") {
            std::string_view value;
            if (!splitter.next(value))
                reject(line, "R is not followed by a reference resistance");
            double resistance = 0.0;
            if (parseNumber(value, format, resistance) != NumberStatus::Ok || !std::isfinite(resistance)
                || resistance <= 0.0)
                reject(line, "reference resistance \"" + std::string(value) + "\" is not a positive number");
            options.referenceResistance = resistance;
        } else {
            reject(line, "unknown word \"" + std::string(word) + "\"");
        }
    }
    return options;
}

} // namespace touchstone
