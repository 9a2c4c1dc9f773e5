#pragma once

#include "impedance.h"
#include "table_layout.h"

#include "touchstone/data_values.h"
#include "touchstone/number_format.h"
#include "touchstone/number_rules.h"
#include "touchstone/reflection_point.h"
#include "touchstone/touchstone_error.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <string_view>

namespace formats {

// One row of a table as a point, by its layout; inline, as it runs for every
// row of files of millions.
class TableRow {
public:
    // `separator` as the layout's, found already when the layout leaves it
    // open.
    TableRow(const TableLayout& layout, char separator, const touchstone::NumberFormat& userFormat)
        : m_layout(layout)
        , m_separator(separator)
        , m_format(fieldFormat(separator, userFormat))
        , m_plainFieldsPossible(touchstone::plainNumbersReadAsIs(m_format))
        , m_lastColumn(std::max({layout.frequencyColumn, layout.firstColumn,
                                 layout.values == TableValues::Swr ? 0 : layout.secondColumn}))
        , m_plainRowsPossible(m_plainFieldsPossible && separatorEndsPlainNumbers(separator))
    {
    }

    // "#" and "!" start a comment line in any table.
    static bool isComment(std::string_view trimmedLine)
    {
        return !trimmedLine.empty() && (trimmedLine[0] == '#' || trimmedLine[0] == '!');
    }

    // A line whose frequency starts like a number; others before the first
    // such line are a header.
    bool startsLikeRow(std::string_view line) const
    {
        Picked picked;
        if (pick(line, picked) < std::size_t(m_layout.frequencyColumn))
            return false;
        const std::string_view field = picked.fields[0];
        if (field.empty())
            return false;
        const char c = field[0];
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    }

    // The row's point; false for a line without data (blank or a comment).
    // Throws touchstone::Error, without the line's number.
    bool read(std::string_view rawLine, touchstone::ReflectionPoint& point) const
    {
        double values[3] = {0.0, 0.0, 0.0};
        if (!readPlainRow(rawLine, values) && !readFields(rawLine, values))
            return false;
        point.frequency = touchstone::data::frequencyInMegahertz(values[0], m_layout.unit);
        switch (m_layout.values) {
        case TableValues::ResistanceReactance:
            failForNan(values[1], values[2]);
            point.gamma = reflectionOfImpedance(values[1], values[2], m_layout.referenceResistance);
            break;
        case TableValues::RealImaginary:
            failForNan(values[1], values[2]);
            point.gamma = {values[1], values[2]};
            break;
        case TableValues::Swr:
            point.gamma = magnitudeOfSwr(values[1]);
            break;
        }
        return true;
    }

    // |gamma| of an SWR; an SWR below 1 is none, left out as a point
    // without a number.
    static double magnitudeOfSwr(double swr)
    {
        if (std::isnan(swr))
            throw touchstone::Error("Invalid floating point operation");
        if (!(swr >= 1.0))
            return std::numeric_limits<double>::quiet_NaN();
        if (std::isinf(swr))
            return 1.0;
        return (swr - 1.0) / (swr + 1.0);
    }

private:
    static bool isBlank(char c) { return static_cast<unsigned char>(c) < 33; }

    // Rows of plain numbers between separators that cannot be part of one
    // are read in one pass, as most rows are.
    static bool separatorEndsPlainNumbers(char separator)
    {
        return separator != ' ' && separator != '.' && separator != '+' && separator != '-' && separator != 'e'
            && separator != 'E' && !(separator >= '0' && separator <= '9');
    }

    // The row's numbers, each field read as it is split; false sends the line
    // the long way, which gives the same values or the error.
    bool readPlainRow(std::string_view line, double (&values)[3]) const
    {
        if (!m_plainRowsPossible)
            return false;
        const char* p = line.data();
        const char* const end = p + line.size();
        const char separator = m_separator;
        while (p < end && isBlank(*p))
            ++p;
        if (p == end || *p == '#' || *p == '!')
            return false;
        const int frequencyColumn = m_layout.frequencyColumn;
        const int firstColumn = m_layout.firstColumn;
        const int secondColumn = m_layout.values == TableValues::Swr ? 0 : m_layout.secondColumn;
        for (int column = 1;; ++column) {
            if (column == frequencyColumn || column == firstColumn || column == secondColumn) {
                while (p < end && isBlank(*p) && *p != separator)
                    ++p;
                double value = 0.0;
                p = touchstone::readPlainNumber(p, end, value);
                if (p == nullptr)
                    return false;
                while (p < end && isBlank(*p) && *p != separator)
                    ++p;
                if (p < end && *p != separator)
                    return false;
                if (column == frequencyColumn)
                    values[0] = value;
                if (column == firstColumn)
                    values[1] = value;
                if (column == secondColumn)
                    values[2] = value;
            } else {
                while (p < end && *p != separator)
                    ++p;
            }
            if (column == m_lastColumn)
                return true;
            if (p == end)
                return false;
            ++p;
        }
    }

    // Fields split first, then read: quotes, commas as decimal points,
    // missing columns and bad numbers.
    bool readFields(std::string_view rawLine, double (&values)[3]) const
    {
        const std::string_view line = touchstone::data::trimmed(rawLine);
        if (line.empty() || isComment(line))
            return false;
        Picked picked;
        const std::size_t count = pick(line, picked);
        values[0] = number(picked, count, 0, "the frequency");
        switch (m_layout.values) {
        case TableValues::ResistanceReactance:
            values[1] = number(picked, count, 1, "R");
            values[2] = number(picked, count, 2, "X");
            break;
        case TableValues::RealImaginary:
            values[1] = number(picked, count, 1, "re");
            values[2] = number(picked, count, 2, "im");
            break;
        case TableValues::Swr:
            values[1] = number(picked, count, 1, "the SWR");
            break;
        }
        return true;
    }

    // The fields of the frequency, the first and the second value column.
    struct Picked {
        std::string_view fields[3];
    };

    // A field may be quoted, as spreadsheets write them; "." is always a
    // decimal point, and "," is one too where it cannot separate.
    static touchstone::NumberFormat fieldFormat(char separator, const touchstone::NumberFormat& user)
    {
        touchstone::NumberFormat format;
        format.thousandsSeparator = '\0';
        if (separator == ',')
            format.decimalSeparator = user.decimalSeparator == ',' ? '.' : user.decimalSeparator;
        else
            format.decimalSeparator = ',';
        return format;
    }

    static std::string_view trimmedField(std::string_view field)
    {
        field = touchstone::data::trimmed(field);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = touchstone::data::trimmed(field.substr(1, field.size() - 2));
        return field;
    }

    void keep(std::size_t column, std::string_view field, Picked& picked) const
    {
        if (column == std::size_t(m_layout.frequencyColumn))
            picked.fields[0] = trimmedField(field);
        if (column == std::size_t(m_layout.firstColumn))
            picked.fields[1] = trimmedField(field);
        if (column == std::size_t(m_layout.secondColumn))
            picked.fields[2] = trimmedField(field);
    }

    // Walks the fields up to the last column the layout reads, keeping the
    // ones it reads; returns how many there are up to it.
    std::size_t pick(std::string_view line, Picked& picked) const
    {
        const std::size_t wanted = std::size_t(m_lastColumn);
        std::size_t count = 0;
        if (m_separator == ' ') {
            std::size_t i = 0;
            while (count < wanted) {
                while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                    ++i;
                if (i == line.size())
                    break;
                const std::size_t begin = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                    ++i;
                keep(++count, line.substr(begin, i - begin), picked);
            }
            return count;
        }
        // Fields are short: a plain scan beats a search call per field.
        const char* const data = line.data();
        const std::size_t size = line.size();
        std::size_t begin = 0;
        while (count < wanted) {
            std::size_t end = begin;
            while (end < size && data[end] != m_separator)
                ++end;
            keep(++count, line.substr(begin, end - begin), picked);
            if (end == size)
                break;
            begin = end + 1;
        }
        return count;
    }

    double number(const Picked& picked, std::size_t count, int which, const char* what) const
    {
        const int column = which == 0 ? m_layout.frequencyColumn : which == 1 ? m_layout.firstColumn
                                                                              : m_layout.secondColumn;
        if (std::size_t(column) > count)
            throw touchstone::Error("The line has " + std::to_string(count) + (count == 1 ? " column" : " columns")
                                    + ", but the table reads " + what + " from column " + std::to_string(column));
        const std::string_view field = picked.fields[which];
        if (m_plainFieldsPossible && !field.empty()) {
            double value = 0.0;
            const char* end = field.data() + field.size();
            if (touchstone::readPlainNumber(field.data(), end, value) == end)
                return value;
        }
        return touchstone::data::readNumber(field, m_format);
    }

    static void failForNan(double a, double b)
    {
        if (std::isnan(a) || std::isnan(b))
            throw touchstone::Error("Invalid floating point operation");
    }

    const TableLayout m_layout;
    const char m_separator;
    const touchstone::NumberFormat m_format;
    const bool m_plainFieldsPossible;
    const int m_lastColumn;
    const bool m_plainRowsPossible;
};

} // namespace formats
