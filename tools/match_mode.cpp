/*
 * Finds the L-networks that match one file's load at one frequency and prints a line for each. add
 * collects the load's reflections, and finish interpolates between them, converts the result to an
 * impedance and solves for the target. When there is no answer, a ModeError says which step
 * failed. The points are not cleared between files, so one object serves one file.
 */
#include "tools/match_mode.h"

#include "rf/impedance.h"
#include "rf/l_network.h"
#include "rf/reflection_interpolation.h"
#include "tools/options.h"
#include "tools/output.h"
#include "touchstone/number_rules.h"

#include <cmath>
#include <vector>

namespace {

double parseFrequency(const std::string& text)
{
    double value = 0.0;
    // NaN is not caught by the comparison with 0, as NaN <= 0.0 is false, so the finite check has
    // to refuse it.
    if (touchstone::parseTypedNumber(text, value) != touchstone::NumberStatus::Ok || !std::isfinite(value)
        || value <= 0.0)
        throw UsageError("--match needs a frequency in MHz above 0, not \"" + text + "\"");
    return value;
}

std::string elementText(const rf::MatchElement& element)
{
    return std::string(element.kind == rf::ElementKind::Inductor ? "L" : "C") + '\t' + shortest(element.value);
}

// A network may have a single element: the line then has three tab-separated fields, and five with
// a second element.
std::string networkLine(const rf::LNetwork& network)
{
    std::string line = network.order == rf::MatchOrder::ShuntFirst ? "shunt-first" : "series-first";
    line += '\t' + elementText(network.first);
    if (network.second)
        line += '\t' + elementText(*network.second);
    return line + '\n';
}

// The load's own reflection is kept, point by point, until the file ends:
// it is read between its points and only then taken as an impedance, so
// that an extreme --z0 cannot spoil the load.
class MatchMode : public Mode {
public:
    explicit MatchMode(double frequency) : m_frequency(frequency) {}

private:
    void beginFile(const std::string& name) override { m_name = name; }

    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection& load) override
    {
        m_points.push_back({point.frequency, load.gamma});
        // The two impedances play different parts: the reflection is converted with the load's
        // reference, while the match aims at the system impedance. A 50 ohm file under --z0 75 is
        // read at 50 and matched to 75.
        m_reference = load.reference;
        m_target = facts.referenceResistance;
    }

    // A file that failed has no answer: its error says what happened.
    void endFile(bool readWhole) override { m_readWhole = readWhole; }

    void finish() override
    {
        // Leaving before the checks below keeps a partly read file from also being reported as not
        // reaching the frequency.
        if (!m_readWhole)
            return;
        const std::string at = " at " + shortest(m_frequency) + " MHz";
        const std::optional<std::complex<double>> gamma = rf::ReflectionInterpolation(m_points).at(m_frequency);
        if (!gamma)
            throw ModeError(m_name + " does not reach " + shortest(m_frequency) + " MHz");
        // An ideal open circuit, with reflection 1, has no finite impedance: (1 + g) / (1 - g)
        // would divide by 0.
        const std::optional<std::complex<double>> load = rf::impedanceFromReflection(*gamma, m_reference);
        if (!load)
            throw ModeError("the load of " + m_name + at + " has no finite impedance");
        const rf::MatchSolutions solutions = rf::matchLNetworks(*load, m_frequency, m_target);
        if (solutions.outcome == rf::MatchOutcome::NoMatch)
            throw ModeError("no L-network matches " + m_name + at + ": " + solutions.reason);
        // A load that already matches is a success with its own one-word line, so no network lines
        // follow.
        if (solutions.outcome == rf::MatchOutcome::AlreadyMatched) {
            writeOut("matched\n");
            return;
        }
        for (const rf::LNetwork& network : solutions.networks)
            writeOut(networkLine(network));
    }

    double m_frequency;
    std::string m_name;
    touchstone::SweepPoints m_points;
    double m_reference = 50.0;
    double m_target = 50.0;
    bool m_readWhole = true;
};

} // namespace

std::unique_ptr<Mode> makeMatchMode(const Options& options)
{
    return std::make_unique<MatchMode>(parseFrequency(options.modeValue));
}
