#include "tools/at_mode.h"

#include "rf/reflection_interpolation.h"
#include "rf/reflection_quantities.h"
#include "tools/options.h"
#include "tools/output.h"
#include "tools/point_columns.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

std::vector<double> parseFrequencies(const std::string& list)
{
    std::vector<double> frequencies;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string field = list.substr(start, end - start);
        char* stop = nullptr;
        errno = 0;
        const double value = field.empty() ? NAN : std::strtod(field.c_str(), &stop);
        if (field.empty() || *stop != '\0' || !std::isfinite(value) || errno == ERANGE || value < 0)
            throw UsageError("--at needs frequencies in MHz, comma separated, not \"" + field + "\"");
        frequencies.push_back(value);
        start = end + 1;
    }
    return frequencies;
}

std::string valueOrDash(const std::optional<double>& value)
{
    return value ? formatted(*value) : "-";
}

// The line of a file that reaches the frequency, without --columns.
std::string defaultLine(std::complex<double> gamma, double reference)
{
    return valueOrDash(rf::vswr(gamma)) + '\t' + valueOrDash(rf::returnLoss(gamma)) + '\t'
        + valueOrDash(rf::resistance(gamma, reference)) + '\t' + valueOrDash(rf::reactance(gamma, reference));
}

// Every point of each file is kept until the file ends, as the
// interpolation needs them in frequency order.
class AtMode : public Mode {
public:
    AtMode(std::vector<double> frequencies, std::optional<std::vector<ColumnValue>> columns)
        : m_frequencies(std::move(frequencies))
        , m_columns(std::move(columns))
    {
    }

private:
    void beginFile(const std::string& name) override
    {
        m_name = name;
        m_points.clear();
    }

    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts) override
    {
        m_points.push_back(point);
        m_reference = facts.referenceResistance;
    }

    void endFile() override
    {
        const rf::ReflectionInterpolation interpolation(m_points);
        std::vector<std::string> lines;
        for (double frequency : m_frequencies) {
            const std::optional<std::complex<double>> gamma = interpolation.at(frequency);
            if (!gamma) {
                lines.push_back(m_name + "\t-\n");
                continue;
            }
            const std::string values = m_columns ? columnsText(*m_columns, {frequency, *gamma, m_reference})
                                                 : defaultLine(*gamma, m_reference);
            lines.push_back(m_name + '\t' + values + '\n');
        }
        m_lines.push_back(std::move(lines));
        m_points = {};
    }

    void finish() override
    {
        for (std::size_t f = 0; f < m_frequencies.size(); ++f) {
            for (const std::vector<std::string>& file : m_lines)
                writeOut(file[f]);
        }
    }

    std::vector<double> m_frequencies;
    std::optional<std::vector<ColumnValue>> m_columns;
    std::string m_name;
    std::vector<touchstone::ReflectionPoint> m_points;
    double m_reference = 50.0;
    // Per file, one line per frequency.
    std::vector<std::vector<std::string>> m_lines;
};

} // namespace

std::unique_ptr<Mode> makeAtMode(const Options& options)
{
    std::optional<std::vector<ColumnValue>> columns;
    if (options.atColumns)
        columns = parseColumns(*options.atColumns);
    return std::make_unique<AtMode>(parseFrequencies(options.modeValue), std::move(columns));
}
