#pragma once

// The sweep reader's line rules, a template over what receives each point so
// that a receiver applying a rule costs no call of its own. Only for
// sweep_reader.cpp and s1p_reader.cpp.

#include "ascii_case.h"
#include "data_values.h"
#include "field_splitter.h"
#include "port_count.h"
#include "record_layout.h"
#include "sweep.h"
#include "text_lines.h"
#include "unmeasured.h"

#include <cmath>
#include <new>
#include <string>

namespace touchstone::detail {


constexpr int largestPortCount = 99;

inline std::string portName(int port)
{
    const std::string digits = std::to_string(port);
    return port < 10 ? "S" + digits + digits : "S" + digits + "," + digits;
}

template <class Consumer>
class SweepLineReader {
public:
    SweepLineReader(const NumberFormat& format, int port, int portsByName, const Consumer& consumer,
                    SweepFacts& facts)
        : m_format(format)
        , m_consumer(consumer)
        , m_facts(facts)
        , m_plainFieldsPossible(plainNumbersReadAsIs(format))
        , m_options(optionsWithoutOptionLine())
    {
        m_facts = SweepFacts{};
        m_facts.port = port;
        m_facts.ports = portsByName;
        m_facts.referenceResistance = m_options.referenceResistance;
    }

    // An option or keyword line: one that may change how the lines after it
    // are read.
    static bool isControlLine(std::string_view rawLine)
    {
        const std::string_view line = data::trimmed(rawLine);
        return !line.empty() && (line[0] == '#' || line[0] == '[');
    }

    // A line that gives or continues a point.
    static bool isDataLine(std::string_view rawLine)
    {
        const std::string_view line = data::trimmed(rawLine);
        return !line.empty() && line[0] != '!' && !isControlLine(line);
    }

    // Whether data lines from now on change nothing but the points given:
    // one-port records of the first port, data not yet ended. Then readers
    // set up by the same lines read any run of data lines alike.
    bool dataLinesReadAlone() const
    {
        const int ports = m_layoutFixed ? m_layout.ports : m_facts.ports;
        return ports == 1 && m_facts.port == 1 && !m_networkDataEnded;
    }

    void read(std::string_view rawLine, std::size_t lineNumber)
    {
        const std::string_view line = data::trimmed(rawLine);
        if (line.empty() || line[0] == '!')
            return;
        if (line[0] == '#') {
            if (!m_optionLineSeen) {
                m_options = parseOptionLine(line, m_format);
                m_optionLineSeen = true;
                m_facts.referenceResistance = referenceResistance();
            }
            return;
        }
        if (line[0] == '[') {
            readKeyword(line);
            return;
        }
        if (m_networkDataEnded)
            return;
        if (!m_layoutFixed)
            fixLayout();
        if (m_layout.ports == 1)
            readOnePortLine(line);
        else
            readRecordFields(line, lineNumber);
    }

    // A record cut off by the end of the file is an error about its first line.
    void finish() const
    {
        if (m_field == 0)
            return;
        throw Error("The file ends inside the record that starts here: it has " + std::to_string(m_field)
                        + " of the " + std::to_string(m_layout.fieldCount()) + " numbers of a "
                        + std::to_string(m_layout.ports) + "-port record",
                    m_recordLine);
    }

private:
    void readKeyword(std::string_view line)
    {
        const std::string_view argument = data::trimmed(line.substr(line.find(']') + 1));
        if (startsWithIgnoringCase(line, "[version]")) {
            m_version2 = true;
        } else if (startsWithIgnoringCase(line, "[reference]")) {
            FieldSplitter splitter(argument);
            std::string_view field;
            double resistance = 0.0;
            if (splitter.next(field) && parseNumber(field, m_format, resistance) == NumberStatus::Ok
                && std::isfinite(resistance) && resistance > 0.0) {
                m_keywordReference = resistance;
                m_facts.referenceResistance = referenceResistance();
            }
        } else if (startsWithIgnoringCase(line, "[number of ports]")) {
            readPortCount(argument);
        } else if (startsWithIgnoringCase(line, "[matrix format]")) {
            readMatrixFormat(argument);
        } else if (startsWithIgnoringCase(line, "[noise data]") || startsWithIgnoringCase(line, "[end]")) {
            m_networkDataEnded = true;
        }
    }

    void readPortCount(std::string_view argument)
    {
        FieldSplitter splitter(argument);
        std::string_view field;
        double count = 0.0;
        if (!splitter.next(field) || parseNumber(field, m_format, count) != NumberStatus::Ok || count < 1.0
            || count > largestPortCount || count != std::floor(count))
            throw Error("[Number of Ports] must be a whole number from 1 to " + std::to_string(largestPortCount)
                        + ", not " + quotedInput(argument));
        if (!m_layoutFixed)
            m_facts.ports = static_cast<int>(count);
    }

    void readMatrixFormat(std::string_view argument)
    {
        FieldSplitter splitter(argument);
        std::string_view word;
        splitter.next(word);
        if (equalsIgnoringCase(word, "full"))
            m_matrix = MatrixFormat::Full;
        else if (equalsIgnoringCase(word, "lower"))
            m_matrix = MatrixFormat::Lower;
        else if (equalsIgnoringCase(word, "upper"))
            m_matrix = MatrixFormat::Upper;
        else
            throw Error("[Matrix Format] must be Full, Lower or Upper, not " + quotedInput(argument));
    }

    // At the first data line the header is complete.
    void fixLayout()
    {
        m_layoutFixed = true;
        m_layout = RecordLayout{m_facts.ports, m_matrix};
        if (m_layout.ports > 1 && m_options.parameter != Parameter::S)
            throw Error("This " + std::to_string(m_layout.ports) + "-port file holds "
                        + (m_options.parameter == Parameter::Z ? "Z" : "Y")
                        + " parameters; only S parameters of a file with more than one port can be shown");
        if (m_facts.port > m_layout.ports)
            throw Error("The file has " + std::to_string(m_layout.ports) + (m_layout.ports == 1 ? " port" : " ports")
                        + ", so it holds no " + portName(m_facts.port));
        m_wantedPair = m_layout.diagonalPair(m_facts.port);
        m_s22Pair = m_layout.ports == 2 ? m_layout.diagonalPair(2) : -1;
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
            values[i] = data::readNumber(fields[i], m_format);
        return true;
    }

    // One line, one point: the first three fields, the rest of the line unread.
    void readOnePortLine(std::string_view line)
    {
        double values[3];
        if (!readPlainFields(line, values) && !readFields(line, values))
            return;
        const double frequency = data::frequencyInMegahertz(values[0], m_options.unit);
        if (std::isnan(values[1]) || std::isnan(values[2]))
            throw Error("Invalid floating point operation");
        const std::complex<double> gamma = data::reflection(data::pairAsComplex(values[1], values[2], m_options.format),
                                                            m_options.parameter, m_version2, referenceResistance());
        m_consumer(ReflectionPoint{frequency, gamma});
    }

    void readRecordFields(std::string_view line, std::size_t lineNumber)
    {
        const int pairValues = m_layout.fieldCount() - 1;
        FieldSplitter splitter(line);
        std::string_view field;
        while (splitter.next(field)) {
            if (field[0] == '!')
                return;
            const double value = data::readNumber(field, m_format);
            if (m_field == 0) {
                // Version 1 puts a two-port's noise data after the network
                // data, starting at a frequency not above the last one.
                if (!m_version2 && m_layout.ports == 2 && m_recordCount > 0 && !(value > m_lastFrequencyField)) {
                    m_networkDataEnded = true;
                    return;
                }
                m_frequencyField = value;
                m_recordLine = lineNumber;
            } else {
                const int pair = (m_field - 1) / 2;
                const int half = (m_field - 1) % 2;
                if (pair == m_wantedPair)
                    m_wanted[half] = value;
                if (pair == m_s22Pair)
                    m_s22[half] = value;
            }
            if (m_field++ == pairValues) {
                m_field = 0;
                finishRecord();
            }
        }
    }

    void finishRecord()
    {
        ++m_recordCount;
        m_lastFrequencyField = m_frequencyField;
        if (m_s22Pair >= 0 && !m_facts.s22Measured)
            m_facts.s22Measured = !isPlaceholder(data::pairAsComplex(m_s22[0], m_s22[1], m_options.format));
        if (std::isnan(m_wanted[0]) || std::isnan(m_wanted[1]))
            throw Error("Invalid floating point operation");
        m_consumer(ReflectionPoint{data::frequencyInMegahertz(m_frequencyField, m_options.unit),
                                   data::pairAsComplex(m_wanted[0], m_wanted[1], m_options.format)});
    }

    const NumberFormat& m_format;
    const Consumer& m_consumer;
    SweepFacts& m_facts;
    const bool m_plainFieldsPossible;
    DataOptions m_options;
    bool m_optionLineSeen = false;
    bool m_version2 = false;
    double m_keywordReference = 0.0; // none until a "[Reference]" line gives one
    MatrixFormat m_matrix = MatrixFormat::Full;
    bool m_layoutFixed = false;
    bool m_networkDataEnded = false;
    RecordLayout m_layout{1, MatrixFormat::Full};
    int m_wantedPair = 0;
    int m_s22Pair = -1;

    // The record being read, for files of more than one port.
    int m_field = 0;
    std::size_t m_recordLine = 0;
    std::size_t m_recordCount = 0;
    double m_frequencyField = 0.0;
    double m_lastFrequencyField = 0.0;
    double m_wanted[2] = {};
    double m_s22[2] = {};
};

// A reader of `lines` by the rules, `facts` reset.
template <class Consumer>
SweepLineReader<Consumer> startReader(const TextLines& lines, const NumberFormat& format, int port,
                                      const Consumer& consumer, SweepFacts& facts)
{
    return SweepLineReader<Consumer>(format, port, portsFromFileName(lines.path()), consumer, facts);
}

// One line through `reader`; an error in it names the line.
template <class Reader>
void readLine(Reader& reader, std::string_view line, std::size_t lineNumber)
{
    try {
        reader.read(line, lineNumber);
    } catch (const Error& error) {
        throw Error(error.what(), lineNumber);
    }
}

// The lines `walker` has left, through `reader`.
template <class Reader>
void readRest(Reader& reader, LineWalker& walker)
{
    std::string_view line;
    while (walker.nextNonEmpty(line))
        readLine(reader, line, walker.lineNumber());
}

// Walks every line of `lines` through the rules, as readReflections
// describes.
template <class Consumer>
void walkSweep(const TextLines& lines, const NumberFormat& format, int port, const Consumer& consumer,
               SweepFacts& facts)
{
    auto reader = startReader(lines, format, port, consumer, facts);
    LineWalker walker(lines);
    try {
        readRest(reader, walker);
        reader.finish();
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace touchstone::detail
