#include "s1p_reader.h"

#include "ascii_case.h"
#include "field_splitter.h"
#include "number_rules.h"
#include "option_line.h"
#include "quoted_input.h"
#include "touchstone_error.h"

#include <cmath>
#include <complex>
#include <new>
#include <string>

namespace touchstone {

namespace {

constexpr double hertzPerMegahertz = 1000000.0;
constexpr double kilohertzPerMegahertz = 1000.0;
constexpr double megahertzPerGigahertz = 1000.0;
constexpr double magnitudeLimit = 1.0;
constexpr double largestVswr = 20.0;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

std::string_view trimmed(std::string_view line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) < 33)
        --end;
    return line.substr(begin, end - begin);
}

double readNumber(std::string_view field, const NumberFormat& format)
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

double frequencyInMegahertz(double value, FrequencyUnit unit)
{
    switch (unit) {
    case FrequencyUnit::Hz:
        return value / hertzPerMegahertz;
    case FrequencyUnit::KHz:
        return value / kilohertzPerMegahertz;
    case FrequencyUnit::MHz:
        break;
    case FrequencyUnit::GHz:
        return value * megahertzPerGigahertz;
    }
    return value;
}

// Written out rather than std::polar, which requires a magnitude >= 0 and
// files do not promise one.
std::complex<double> fromMagnitudeAngle(double magnitude, double degrees)
{
    const double radians = degrees * radiansPerDegree;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

std::complex<double> pairAsComplex(double first, double second, DataFormat format)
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
std::complex<double> reflection(std::complex<double> value, Parameter parameter, bool version2, double reference)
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

class LineReader {
public:
    LineReader(const NumberFormat& format, const PointConsumer& consumer)
        : m_format(format)
        , m_consumer(consumer)
        , m_plainFieldsPossible(plainNumbersReadAsIs(format))
        , m_options(optionsWithoutOptionLine())
    {
    }

    void read(std::string_view rawLine)
    {
        const std::string_view line = trimmed(rawLine);
        if (line.empty() || line[0] == '!')
            return;
        if (line[0] == '#') {
            if (!m_optionLineSeen) {
                m_options = parseOptionLine(line, m_format);
                m_optionLineSeen = true;
            }
            return;
        }
        if (line[0] == '[') {
            readKeyword(line);
            return;
        }
        readData(line);
    }

    const ReadTally& tally() const { return m_tally; }
    void stoppedAt(std::size_t lineNumber) { m_tally.stoppedAtLine = lineNumber; }

private:
    void readKeyword(std::string_view line)
    {
        if (startsWithIgnoringCase(line, "[version]")) {
            m_version2 = true;
        } else if (startsWithIgnoringCase(line, "[reference]")) {
            FieldSplitter splitter(line.substr(line.find(']') + 1));
            std::string_view field;
            double resistance = 0.0;
            if (splitter.next(field) && parseNumber(field, m_format, resistance) == NumberStatus::Ok
                && std::isfinite(resistance) && resistance > 0.0)
                m_keywordReference = resistance;
        }
    }

    // "[Reference]" overrides the option line's R wherever either stands.
    double referenceResistance() const
    {
        return m_keywordReference > 0.0 ? m_keywordReference : m_options.referenceResistance;
    }

    // The usual data line, three plain numbers each ended by a blank, a tab
    // or the line end, splits and reads in one pass. Quotes cannot be in a
    // plain number, so the fields are the ones the splitter would give.
    bool readPlainFields(std::string_view line, double (&values)[3]) const
    {
        if (!m_plainFieldsPossible)
            return false;
        const char* p = line.data();
        const char* const end = p + line.size();
        for (double& value : values) {
            while (p < end && (*p == ' ' || *p == '\t'))
                ++p;
            p = readPlainNumber(p, end, value);
            if (p == nullptr || (p < end && *p != ' ' && *p != '\t'))
                return false;
        }
        return true;
    }

    // Fewer than three fields: false, and the line is skipped.
    bool readFields(std::string_view line, double (&values)[3]) const
    {
        FieldSplitter splitter(line);
        std::string_view fields[3];
        for (std::string_view& field : fields) {
            if (!splitter.next(field))
                return false;
        }
        for (int i = 0; i < 3; ++i)
            values[i] = readNumber(fields[i], m_format);
        return true;
    }

    void readData(std::string_view line)
    {
        double values[3];
        if (!readPlainFields(line, values) && !readFields(line, values))
            return;
        ++m_tally.dataLines;
        const double frequencyField = values[0];
        const double first = values[1];
        const double second = values[2];

        const double frequency = frequencyInMegahertz(frequencyField, m_options.unit);
        if (std::isnan(first) || std::isnan(second))
            throw Error("Invalid floating point operation");
        const std::complex<double> s11
            = reflection(pairAsComplex(first, second, m_options.format), m_options.parameter, m_version2,
                         referenceResistance());
        const double re = s11.real();
        const double im = s11.imag();
        const double magnitude = std::sqrt(re * re + im * im);
        // Also skips the not-a-number magnitudes that infinite inputs can give
        // once they pass through angles or the Z and Y conversions.
        if (!(magnitude < magnitudeLimit)) {
            ++m_tally.fullReflection;
            return;
        }
        const double vswr = (1.0 + magnitude) / (1.0 - magnitude);
        if (vswr > largestVswr) {
            ++m_tally.aboveLargestVswr;
            return;
        }
        m_consumer(VswrPoint{frequency, vswr});
    }

    const NumberFormat& m_format;
    const PointConsumer& m_consumer;
    const bool m_plainFieldsPossible;
    DataOptions m_options;
    bool m_optionLineSeen = false;
    bool m_version2 = false;
    double m_keywordReference = 0.0; // none until a "[Reference]" line gives one
    ReadTally m_tally;
};

// Hands the tally over however the reading ends.
class TallyHandover {
public:
    TallyHandover(const LineReader& reader, ReadTally* tally) : m_reader(reader), m_tally(tally) {}
    TallyHandover(const TallyHandover&) = delete;
    TallyHandover& operator=(const TallyHandover&) = delete;
    ~TallyHandover()
    {
        if (m_tally)
            *m_tally = m_reader.tally();
    }

private:
    const LineReader& m_reader;
    ReadTally* m_tally;
};

} // namespace

void ReadS1PPoints(const TextLines& lines, const NumberFormat& format, const PointConsumer& consumer,
                   ReadTally* tally)
{
    LineReader reader(format, consumer);
    const TallyHandover handover(reader, tally);
    LineWalker walker(lines);
    std::string_view line;
    try {
        while (walker.nextNonEmpty(line)) {
            try {
                reader.read(line);
            } catch (const Error& error) {
                reader.stoppedAt(walker.lineNumber());
                throw Error(error.what(), walker.lineNumber());
            }
        }
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace touchstone
