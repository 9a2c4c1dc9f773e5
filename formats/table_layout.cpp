/*
 * Converts a table layout to and from a text of KEY=VALUE items joined by commas, such as
 * "f=1:MHz,r=2,x=3". parseTableLayout() first collects the columns as optionals and checks their
 * combination only after the last item, so the order of keys does not matter. tableLayoutText()
 * writes the same keys, and the small helpers come in pairs so that a name written by one is
 * understood by the other. Bad text ends in a LayoutError that says what was expected.
 */
#include "table_layout.h"

#include "touchstone/ascii_case.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace formats {

namespace {

using touchstone::FrequencyUnit;

constexpr int largestColumn = 1000;

std::string lowered(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = touchstone::asciiLower(c);
    return lower;
}

// The whole value must be digits: from_chars stops at the first character it cannot use, so
// comparing `end` refuses "3a", and an empty or overflowing value sets `error`. The key is passed
// only for the message.
int columnNumber(const std::string& key, const std::string& value)
{
    int column = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), column);
    if (error != std::errc() || end != value.data() + value.size() || column < 1 || column > largestColumn)
        throw LayoutError(key + "= needs a column number from 1 to " + std::to_string(largestColumn) + ", not \""
                          + value + "\"");
    return column;
}

char separatorNamed(const std::string& value)
{
    const std::string name = lowered(value);
    if (name == "comma")
        return ',';
    if (name == "semicolon")
        return ';';
    if (name == "tab")
        return '\t';
    if (name == "blank" || name == "space")
        return ' ';
    // Other printable characters stand for themselves. A comma has to be named, because
    // parseTableLayout() splits there first: "sep=," arrives as an empty value and is refused
    // below.
    if (value.size() == 1 && static_cast<unsigned char>(value[0]) > 32 && static_cast<unsigned char>(value[0]) < 127)
        return value[0];
    throw LayoutError("sep= needs comma, semicolon, tab, blank or one character, not \"" + value + "\"");
}

// Gives the names separatorNamed() reads. A comma written as itself would break the text into
// wrong items.
std::string separatorName(char separator)
{
    switch (separator) {
    case ',':
        return "comma";
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    case ' ':
        return "blank";
    default:
        return std::string(1, separator);
    }
}

std::string shortest(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

// The second column means nothing for SWR and is not written by tableLayoutText() either, so two
// SWR layouts differing only there are equal.
bool TableLayout::operator==(const TableLayout& other) const
{
    return frequencyColumn == other.frequencyColumn && unit == other.unit && values == other.values
        && firstColumn == other.firstColumn && (values == TableValues::Swr || secondColumn == other.secondColumn)
        && separator == other.separator && skip == other.skip && referenceResistance == other.referenceResistance;
}

// MHz leaves the switch for the common return, which also covers a value outside the enumeration.
std::string unitName(FrequencyUnit unit)
{
    switch (unit) {
    case FrequencyUnit::Hz:
        return "Hz";
    case FrequencyUnit::KHz:
        return "kHz";
    case FrequencyUnit::MHz:
        break;
    case FrequencyUnit::GHz:
        return "GHz";
    }
    return "MHz";
}

// Compares in lower case with unitName(), so "MHZ" and "mhz" both give MHz, and the spellings live
// in one place.
std::optional<FrequencyUnit> unitNamed(const std::string& name)
{
    const std::string lower = lowered(name);
    for (FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
        if (lower == lowered(unitName(unit)))
            return unit;
    }
    return std::nullopt;
}

TableLayout parseTableLayout(const std::string& text)
{
    TableLayout layout;
    std::optional<int> frequency, resistance, reactance, real, imaginary, swr;
    std::size_t begin = 0;
    // <= rather than <: an empty text, or one ending in a comma, yields an empty item, which is
    // refused as not KEY=VALUE. After the last item begin is size + 1, which ends the loop.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        const std::string item = text.substr(begin, end - begin);
        begin = end + 1;
        // Splits at the first '=', so "sep==" gives the separator '='. Keys ignore case, and a key
        // given twice keeps its last value.
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos)
            throw LayoutError("\"" + item + "\" is not KEY=VALUE");
        const std::string key = lowered(item.substr(0, equals));
        const std::string value = item.substr(equals + 1);
        if (key == "f") {
            const std::size_t colon = value.find(':');
            // For "1:MHz" this is "1"; without a colon substr takes the whole value, and the unit
            // stays as the layout has it.
            frequency = columnNumber(key, value.substr(0, colon));
            if (colon != std::string::npos) {
                const std::optional<FrequencyUnit> unit = unitNamed(value.substr(colon + 1));
                if (!unit)
                    throw LayoutError("the frequency's unit must be Hz, kHz, MHz or GHz, not \""
                                      + value.substr(colon + 1) + "\"");
                layout.unit = *unit;
            }
        } else if (key == "r") {
            resistance = columnNumber(key, value);
        } else if (key == "x") {
            reactance = columnNumber(key, value);
        } else if (key == "re") {
            real = columnNumber(key, value);
        } else if (key == "im") {
            imaginary = columnNumber(key, value);
        } else if (key == "swr") {
            swr = columnNumber(key, value);
        } else if (key == "sep") {
            layout.separator = separatorNamed(value);
        } else if (key == "skip") {
            // Unsigned, so from_chars refuses a minus sign. skip=0 is stored as a given value,
            // distinct from no skip at all.
            std::size_t lines = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), lines);
            if (error != std::errc() || stop != value.data() + value.size())
                throw LayoutError("skip= needs a number of lines, not \"" + value + "\"");
            layout.skip = lines;
        } else if (key == "z0") {
            double ohms = 0.0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), ohms);
            // from_chars also reads "inf" and "nan", hence the test for a finite value.
            if (error != std::errc() || stop != value.data() + value.size() || !std::isfinite(ohms) || ohms <= 0.0)
                throw LayoutError("z0= needs a resistance in ohms above 0, not \"" + value + "\"");
            layout.referenceResistance = ohms;
        } else {
            throw LayoutError("unknown key \"" + key + "\" (f, r, x, re, im, swr, sep, skip, z0)");
        }
    }
    if (!frequency)
        throw LayoutError("f= must name the frequency's column");
    layout.frequencyColumn = *frequency;
    // Counts the kinds touched, even by half a pair: "r=2,swr=4" makes two and is refused here,
    // while "r=2" alone makes one and gets the more exact message below. No kind at all makes 0
    // and is refused too.
    const int kinds = int(resistance || reactance) + int(real || imaginary) + int(bool(swr));
    if (kinds != 1)
        throw LayoutError("give r= and x=, or re= and im=, or swr= alone");
    if (swr) {
        layout.values = TableValues::Swr;
        layout.firstColumn = *swr;
    } else if (resistance || reactance) {
        if (!resistance || !reactance)
            throw LayoutError("r= and x= go together");
        layout.values = TableValues::ResistanceReactance;
        layout.firstColumn = *resistance;
        layout.secondColumn = *reactance;
    } else {
        if (!real || !imaginary)
            throw LayoutError("re= and im= go together");
        layout.values = TableValues::RealImaginary;
        layout.firstColumn = *real;
        layout.secondColumn = *imaginary;
    }
    return layout;
}

// The frequency with its unit and the value columns are written in every case, the rest only where
// needed: separator 0 and an unset skip are left out, as is a resistance of 50. The second column
// is left out for SWR.
std::string tableLayoutText(const TableLayout& layout)
{
    std::string text = "f=" + std::to_string(layout.frequencyColumn) + ":" + unitName(layout.unit);
    const std::string first = std::to_string(layout.firstColumn);
    const std::string second = std::to_string(layout.secondColumn);
    switch (layout.values) {
    case TableValues::ResistanceReactance:
        text += ",r=" + first + ",x=" + second;
        break;
    case TableValues::RealImaginary:
        text += ",re=" + first + ",im=" + second;
        break;
    case TableValues::Swr:
        text += ",swr=" + first;
        break;
    }
    if (layout.separator != 0)
        text += ",sep=" + separatorName(layout.separator);
    // Tests whether a skip is set, not its value, so a skip of 0 is written as ",skip=0".
    if (layout.skip)
        text += ",skip=" + std::to_string(*layout.skip);
    if (layout.referenceResistance != 50.0)
        text += ",z0=" + shortest(layout.referenceResistance);
    return text;
}

} // namespace formats
