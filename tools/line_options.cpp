/*
 * Puts a wrapper around a mode so that it receives points already taken through the feed lines and
 * against the chosen impedance. chainFrom turns the options into a chain, and ThroughLines changes
 * what add passes on while handing the other calls through as they are. Bad arguments are reported
 * while the wrapper is built, before any point is handled.
 */
#include "tools/line_options.h"

#include "rf/impedance.h"
#include "rf/line_chain.h"
#include "rf/line_description.h"
#include "tools/options.h"
#include "touchstone/number_rules.h"
#include "touchstone/quoted_input.h"
#include "touchstone/touchstone_error.h"

#include <string>

namespace {

using touchstone::quotedInput;

double systemImpedance(const std::string& text)
{
    double ohms = 0.0;
    const bool number = touchstone::parseTypedNumber(text, ohms) == touchstone::NumberStatus::Ok;
    // Text that is not a number is checked as 0 ohms, so it shares the error path of a bad value.
    // This relies on 0 being refused.
    const std::optional<std::string> problem = rf::systemImpedanceProblem(number ? ohms : 0.0);
    if (problem)
        throw UsageError("--z0 " + quotedInput(text) + ": " + *problem);
    return ohms;
}

rf::LineChain chainFrom(const Options& options)
{
    rf::LineChain chain;
    for (const std::string& text : options.lines) {
        try {
            chain.lines.push_back(rf::parseLineDescription(text).line);
        } catch (const rf::LineDescriptionError& error) {
            throw UsageError("--line " + quotedInput(text) + ": " + error.what());
        }
    }
    if (options.systemImpedance)
        chain.systemImpedance = systemImpedance(*options.systemImpedance);
    return chain;
}

// The next mode sees each point through the lines and against the system
// impedance, and beside it the load's own: through the lines alone.
class ThroughLines : public Mode {
public:
    ThroughLines(rf::LineChain chain, std::unique_ptr<Mode> next) : m_chain(std::move(chain)), m_next(std::move(next))
    {
        // Copied from m_chain because the parameter has already been moved from. The system
        // impedance stays unset here, so this chain keeps the file's own reference.
        m_linesOnly.lines = m_chain.lines;
    }

    void beginFile(const std::string& name) override
    {
        m_name = name;
        m_next->beginFile(name);
    }

    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection& asRead) override
    {
        // Checked per point, as the facts arrive with the points; the first one without phase ends
        // the run through the file.
        if (!facts.phaseKnown)
            throw touchstone::Error("\"" + touchstone::shownText(m_name)
                                    + "\" holds SWR alone: --line and --z0 need the phase");
        const double reference = facts.referenceResistance;
        const std::optional<std::complex<double>> gamma =
            rf::throughChain(point.gamma, point.frequency, reference, m_chain);
        if (!gamma)
            return;
        touchstone::SweepFacts shown = facts;
        shown.referenceResistance = m_chain.systemImpedance.value_or(reference);
        LoadReflection load = asRead;
        // With no --z0, or one equal to the file's reference, the full chain already gives the
        // load's own reflection. A 50 ohm file with --z0 75 and a line needs a second pass through
        // the lines alone; with --z0 and no line, the load stays as read.
        if (shown.referenceResistance == reference) {
            load.gamma = *gamma;
        } else if (!m_linesOnly.lines.empty()) {
            const std::optional<std::complex<double>> throughLines =
                rf::throughChain(point.gamma, point.frequency, reference, m_linesOnly);
            // The point is dropped here too, so the next mode gets both reflections or neither.
            if (!throughLines)
                return;
            load.gamma = *throughLines;
        }
        m_next->add({point.frequency, *gamma}, shown, load);
    }

    void endFile(bool readWhole) override { m_next->endFile(readWhole); }
    void finish() override { m_next->finish(); }

private:
    rf::LineChain m_chain;
    rf::LineChain m_linesOnly;
    std::unique_ptr<Mode> m_next;
    std::string m_name;
};

} // namespace

std::unique_ptr<Mode> throughLines(const Options& options, std::unique_ptr<Mode> mode)
{
    if (options.lines.empty() && !options.systemImpedance)
        return mode;
    return std::make_unique<ThroughLines>(chainFrom(options), std::move(mode));
}
