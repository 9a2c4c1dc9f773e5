#include "nec_output_reader.h"

#include "impedance.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/number_rules.h"
#include "touchstone/option_line.h"

#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace formats {

namespace {

using touchstone::Error;

constexpr double referenceResistance = 50.0;

touchstone::NumberFormat necNumbers()
{
    touchstone::NumberFormat format;
    format.decimalSeparator = '.';
    format.thousandsSeparator = '\0';
    return format;
}

// The fields of a row; writers with narrow columns glue a negative number to
// the one before it ("6.7028E+01-4.8002E+01"), so a sign after a digit
// starts a field too.
std::vector<std::string_view> rowFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
            if (i < line.size() && (line[i] == '-' || line[i] == '+') && line[i - 1] >= '0' && line[i - 1] <= '9')
                break;
        }
        if (i > begin)
            fields.push_back(line.substr(begin, i - begin));
    }
    return fields;
}

bool isWholeNumber(std::string_view field)
{
    if (field.empty())
        return false;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::string_view afterWord(std::string_view line, std::string_view word)
{
    return touchstone::data::trimmed(line.substr(word.size()));
}

class NecReader {
public:
    NecReader(const touchstone::ReflectionConsumer& consumer, touchstone::SweepFacts& facts)
        : m_consumer(consumer), m_format(necNumbers())
    {
        facts = touchstone::SweepFacts{};
        facts.referenceResistance = referenceResistance;
    }

    void read(std::string_view rawLine, std::size_t lineNumber)
    {
        const std::string_view line = touchstone::data::trimmed(rawLine);
        if (isNecFrequencyLine(line)) {
            readFrequency(line, lineNumber);
            return;
        }
        if (line.find("ANTENNA INPUT PARAMETERS") != std::string_view::npos) {
            if (!m_frequency)
                throw Error("ANTENNA INPUT PARAMETERS come before any FREQUENCY line");
            m_inInputParameters = !m_pointTaken;
            return;
        }
        if (m_inInputParameters)
            readInputRow(line);
    }

    void finish(std::size_t lastLine) const
    {
        if (m_firstFrequencyLine == 0)
            throw Error("The file holds no FREQUENCY line, so it is no NEC output", lastLine == 0 ? 1 : lastLine);
        if (!m_anyPoint)
            throw Error("No frequency block has ANTENNA INPUT PARAMETERS: the model has no voltage source",
                        m_firstFrequencyLine);
    }

private:
    void readFrequency(std::string_view line, std::size_t lineNumber)
    {
        std::string_view rest = afterWord(line, "FREQUENCY");
        rest = touchstone::data::trimmed(rest.substr(1));
        const std::size_t end = rest.find_first_of(" \t");
        const double value = touchstone::data::readNumber(rest.substr(0, end), m_format);
        const std::string_view unit
            = end == std::string_view::npos ? std::string_view() : touchstone::data::trimmed(rest.substr(end));
        touchstone::FrequencyUnit frequencyUnit = touchstone::FrequencyUnit::MHz;
        if (touchstone::equalsIgnoringCase(unit, "hz"))
            frequencyUnit = touchstone::FrequencyUnit::Hz;
        else if (touchstone::equalsIgnoringCase(unit, "khz"))
            frequencyUnit = touchstone::FrequencyUnit::KHz;
        else if (touchstone::equalsIgnoringCase(unit, "ghz"))
            frequencyUnit = touchstone::FrequencyUnit::GHz;
        m_frequency = touchstone::data::frequencyInMegahertz(value, frequencyUnit);
        m_pointTaken = false;
        m_inInputParameters = false;
        if (m_firstFrequencyLine == 0)
            m_firstFrequencyLine = lineNumber;
    }

    // The column heads come first; the first row is the first source's.
    void readInputRow(std::string_view line)
    {
        const std::vector<std::string_view> fields = rowFields(line);
        if (fields.empty())
            return;
        if (touchstone::equalsIgnoringCase(fields[0], "tag") || touchstone::equalsIgnoringCase(fields[0], "no:"))
            return;
        m_inInputParameters = false;
        if (fields.size() < 8 || !isWholeNumber(fields[0]) || !isWholeNumber(fields[1]))
            throw Error("The first row of ANTENNA INPUT PARAMETERS must be TAG SEG Vre Vim Ire Iim Zre Zim");
        const double resistance = touchstone::data::readNumber(fields[6], m_format);
        const double reactance = touchstone::data::readNumber(fields[7], m_format);
        if (std::isnan(resistance) || std::isnan(reactance))
            throw Error("Invalid floating point operation");
        m_pointTaken = true;
        m_anyPoint = true;
        m_consumer(touchstone::ReflectionPoint{
            *m_frequency, reflectionOfImpedance(resistance, reactance, referenceResistance)});
    }

    const touchstone::ReflectionConsumer& m_consumer;
    const touchstone::NumberFormat m_format;
    std::optional<double> m_frequency;
    bool m_pointTaken = false;
    bool m_inInputParameters = false;
    bool m_anyPoint = false;
    std::size_t m_firstFrequencyLine = 0;
};

} // namespace

bool isNecFrequencyLine(std::string_view line)
{
    if (!touchstone::startsWithIgnoringCase(line, "frequency"))
        return false;
    const std::string_view rest = afterWord(line, "FREQUENCY");
    return !rest.empty() && (rest[0] == ':' || rest[0] == '=');
}

void readNecReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, touchstone::ReadControl* control)
{
    NecReader reader(consumer, facts);
    touchstone::LineWalker walker(lines);
    walker.reportTo(control);
    try {
        std::string_view line;
        while (walker.nextNonEmpty(line)) {
            try {
                reader.read(line, walker.lineNumber());
            } catch (const Error& error) {
                throw Error(error.what(), walker.lineNumber());
            }
        }
        reader.finish(walker.lineNumber());
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace formats
