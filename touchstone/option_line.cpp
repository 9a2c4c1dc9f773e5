/*
 * Builds the settings by which data lines are read, either from the "#" line or from fixed values
 * when a file has none. The line is cut at its comment and split into words, each of which
 * overwrites one setting, so the last of several conflicting words wins. Any word that cannot be
 * honoured ends the parse with an Error quoting the whole line.
 */
#include "option_line.h"

#include "ascii_case.h"
#include "field_splitter.h"
#include "number_rules.h"
#include "quoted_input.h"
#include "touchstone_error.h"

#include <cmath>
#include <string>

namespace touchstone {

namespace {

// Never returns, so the code after a failed check can rely on the check having passed.
[[noreturn]] void reject(std::string_view line, const std::string& reason)
{
    throw Error("Unsupported option line " + quotedInput(line) + ": " + reason);
}

} // namespace

DataOptions optionsWithoutOptionLine()
{
    // Parameter S and 50 ohms stay at their defaults. A bare "#" line is a different case: it
    // gives gigahertz and magnitude/angle.
    DataOptions options;
    options.unit = FrequencyUnit::Hz;
    options.format = DataFormat::RealImaginary;
    return options;
}

DataOptions parseOptionLine(std::string_view line, const NumberFormat& format)
{
    // Needs at least the "#", since substr(1) throws on an empty line. The first character is
    // dropped without being checked, and a word may follow it directly, as in "#MHz".
    std::string_view words = line.substr(1);
    // Without a "!" find returns npos and substr keeps everything. The cut comes before the
    // splitting, so a "!" inside quotes starts a comment too.
    words = words.substr(0, words.find('!'));

    DataOptions options;
    FieldSplitter splitter(words);
    std::string_view word;
    while (splitter.next(word)) {
        if (equalsIgnoringCase(word, "hz")) {
            options.unit = FrequencyUnit::Hz;
        } else if (equalsIgnoringCase(word, "khz")) {
            options.unit = FrequencyUnit::KHz;
        } else if (equalsIgnoringCase(word, "mhz")) {
            options.unit = FrequencyUnit::MHz;
        } else if (equalsIgnoringCase(word, "ghz")) {
            options.unit = FrequencyUnit::GHz;
        } else if (equalsIgnoringCase(word, "s")) {
            options.parameter = Parameter::S;
        } else if (equalsIgnoringCase(word, "y")) {
            options.parameter = Parameter::Y;
        } else if (equalsIgnoringCase(word, "z")) {
            options.parameter = Parameter::Z;
        } else if (equalsIgnoringCase(word, "h") || equalsIgnoringCase(word, "g")) {
            const std::string parameter = equalsIgnoringCase(word, "h") ? "H" : "G";
            reject(line, "parameter " + parameter + " cannot be shown as VSWR, only S, Y and Z can");
        } else if (equalsIgnoringCase(word, "ri")) {
            options.format = DataFormat::RealImaginary;
        } else if (equalsIgnoringCase(word, "ma")) {
            options.format = DataFormat::MagnitudeAngle;
        } else if (equalsIgnoringCase(word, "db")) {
            options.format = DataFormat::DecibelAngle;
        } else if (equalsIgnoringCase(word, "r")) {
            std::string_view value;
            // Takes the next word whatever it is, so "R MHz" is rejected as a bad resistance and
            // not read as a unit.
            if (!splitter.next(value))
                reject(line, "R is not followed by a reference resistance");
            double resistance = 0.0;
            // parseNumber accepts "Inf" and "Nan", hence the finite check. The number follows the
            // user's format, so "50,5" is valid with a decimal comma.
            if (parseNumber(value, format, resistance) != NumberStatus::Ok || !std::isfinite(resistance)
                || resistance <= 0.0)
                reject(line, "reference resistance " + quotedInput(value) + " is not a positive number");
            options.referenceResistance = resistance;
        } else {
            reject(line, "unknown word " + quotedInput(word));
        }
    }
    return options;
}

} // namespace touchstone
