#include "tools/at_mode.h"

#include "rf/impedance.h"
#include "rf/reflection_interpolation.h"
#include "rf/reflection_quantities.h"
#include "tools/options.h"
#include "tools/output.h"
#include "tools/point_columns.h"
#include "tools/reference_file.h"
#include "touchstone/number_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<double> parseFrequencies(const std::string& list)
{
    std::vector<double> frequencies;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string field = list.substr(start, end - start);
        double value = 0.0;
        if (touchstone::parseTypedNumber(field, value) != touchstone::NumberStatus::Ok || !std::isfinite(value)
            || value < 0)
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

// The line of a file that reaches the frequency, without --columns: VSWR and
// return loss as shown, R and X of the load.
std::string defaultLine(const std::optional<std::complex<double>>& shown, const LoadReflection& load)
{
    return valueOrDash(shown ? rf::vswr(*shown) : std::nullopt) + '\t'
        + valueOrDash(shown ? rf::returnLoss(*shown) : std::nullopt) + '\t'
        + valueOrDash(load.phaseKnown ? rf::resistance(load.gamma, load.reference) : std::nullopt) + '\t'
        + valueOrDash(load.phaseKnown ? rf::reactance(load.gamma, load.reference) : std::nullopt);
}

// A value of no reflection: nothing but the load's columns can be read.
constexpr double noReflection = std::numeric_limits<double>::quiet_NaN();

// Every point of each file is kept until the file ends, as the
// interpolation needs them in frequency order.
class AtMode : public Mode {
public:
    AtMode(std::vector<double> frequencies, std::optional<std::vector<ColumnValue>> columns,
           std::unique_ptr<ReferenceFile> reference)
        : m_frequencies(std::move(frequencies))
        , m_columns(std::move(columns))
        , m_reference(std::move(reference))
    {
    }

private:
    void beginFile(const std::string& name) override
    {
        if (m_reference)
            m_reference->sweep();
        m_name = name;
        m_points.clear();
    }

    // The load's own reflection is read between its points, and only then
    // taken against the system impedance, so that R and X stay the load's.
    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection& load) override
    {
        m_points.push_back({point.frequency, load.gamma});
        m_resistance = load.reference;
        m_system = facts.referenceResistance;
        m_phaseKnown = load.phaseKnown;
    }

    // A file that failed has no reading, not even one it would not reach:
    // its error says what happened.
    void endFile(bool readWhole) override
    {
        if (!readWhole) {
            m_points = {};
            return;
        }
        const rf::ReflectionInterpolation interpolation(m_points);
        std::vector<std::string> lines;
        for (double frequency : m_frequencies) {
            const std::optional<std::complex<double>> gamma = interpolation.at(frequency);
            if (!gamma) {
                lines.push_back(m_name + "\t-\n");
                continue;
            }
            const LoadReflection load{*gamma, m_resistance, m_phaseKnown};
            const std::optional<std::complex<double>> shown = rf::rereferenced(*gamma, m_resistance, m_system);
            ColumnReading reading{frequency, shown.value_or(noReflection), load};
            if (m_reference) {
                const rf::ReferenceSweep& reference = m_reference->sweep();
                reading.compared = ColumnReading::Compared{
                    {reading.gamma, reference.at(frequency, m_system).value_or(noReflection), m_system},
                    {*gamma, reference.at(frequency, m_resistance).value_or(noReflection), m_resistance}};
            }
            const std::string values = m_columns ? columnsText(*m_columns, reading) : defaultLine(shown, load);
            lines.push_back(m_name + '\t' + values + '\n');
        }
        m_lines.push_back(std::move(lines));
        m_points = {};
    }

    void finish() override
    {
        // With files A and B and two frequencies the order is A, B at the first, then A, B at the
        // second.
        for (std::size_t f = 0; f < m_frequencies.size(); ++f) {
            for (const std::vector<std::string>& file : m_lines)
                writeOut(file[f]);
        }
    }

    std::vector<double> m_frequencies;
    std::optional<std::vector<ColumnValue>> m_columns;
    std::unique_ptr<ReferenceFile> m_reference;
    std::string m_name;
    touchstone::SweepPoints m_points;
    double m_resistance = 50.0; // the file's
    double m_system = 50.0;
    bool m_phaseKnown = true;
    // Per file, one line per frequency.
    std::vector<std::vector<std::string>> m_lines;
};

} // namespace

std::unique_ptr<Mode> makeAtMode(const Options& options)
{
    std::optional<std::vector<ColumnValue>> columns;
    if (options.atColumns)
        columns = parseColumns(*options.atColumns, options.reference.has_value());
    std::unique_ptr<ReferenceFile> reference;
    if (options.reference)
        reference = std::make_unique<ReferenceFile>(options);
    return std::make_unique<AtMode>(parseFrequencies(options.modeValue), std::move(columns), std::move(reference));
}
