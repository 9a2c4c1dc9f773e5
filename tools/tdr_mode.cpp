/*
 * Turns a file's reflection points into a time-domain response and prints it sample by sample or
 * as its largest peaks. The options are checked when a mode is made, so a bad value throws
 * UsageError before a point arrives. After that add() collects the points, endFile() notes whether
 * the file was read whole, and finish() runs the transform and hands the result to the derived
 * class's print(). Both outputs share one conversion from time to distance.
 */
#include "tools/tdr_mode.h"

#include "rf/feedline.h"
#include "rf/line_description.h"
#include "rf/time_domain.h"
#include "rf/time_domain_peaks.h"
#include "tools/options.h"
#include "tools/output.h"
#include "touchstone/number_rules.h"
#include "touchstone/quoted_input.h"

#include <cmath>
#include <vector>

namespace {

using touchstone::quotedInput;

// The options after checking, held by value, so a mode does not depend on Options once it is made.
struct TdrChoices {
    rf::TimeDomainSettings settings;
    double velocityFactor;
    bool feet;
};

double velocityFactorFrom(const Options& options)
{
    if (!options.velocityFactor) {
        // The first line's, as the window reads a curve with a feedline; a
        // bad --line is reported as such later.
        std::vector<rf::Feedline> lines;
        for (const std::string& text : options.lines) {
            try {
                lines.push_back(rf::parseLineDescription(text).line);
            } catch (const rf::LineDescriptionError&) {
            }
        }
        return rf::velocityFactorFor(lines);
    }
    const std::string& text = *options.velocityFactor;
    double value = 0.0;
    const bool number = touchstone::parseTypedNumber(text, value) == touchstone::NumberStatus::Ok;
    // Text that did not parse is checked as NAN. The check has to refuse that, or the untouched
    // 0.0 would be returned as the factor.
    if (const std::optional<std::string> problem = rf::velocityFactorProblem(number ? value : NAN))
        throw UsageError("--vf " + quotedInput(text) + ": " + *problem);
    return value;
}

TdrChoices choicesFrom(const Options& options)
{
    // The settings start at their defaults; only an option that was given replaces the window or
    // the mode.
    TdrChoices choices{{}, velocityFactorFrom(options), options.feet};
    if (options.window) {
        const std::optional<rf::TimeDomainWindow> window = rf::parseTimeDomainWindow(*options.window);
        if (!window)
            throw UsageError("--window " + quotedInput(*options.window)
                             + ": the window must be rect, hann, kaiser or kaiser:BETA, BETA from 0 to 100");
        choices.settings.window = *window;
    }
    if (options.transformMode) {
        if (*options.transformMode == "lowpass")
            choices.settings.mode = rf::TimeDomainMode::LowPass;
        else if (*options.transformMode == "bandpass")
            choices.settings.mode = rf::TimeDomainMode::BandPass;
        else
            throw UsageError("--mode " + quotedInput(*options.transformMode) + ": the mode must be lowpass or bandpass");
    }
    return choices;
}

// A dash stands in for a value that is not finite, so the line keeps its number of columns.
std::string valueOrDash(double value)
{
    return std::isfinite(value) ? formatted(value) : "-";
}

// Every point of the file is kept, in frequency order or not, until it ends.
class TimeDomainPrinting : public Mode {
public:
    explicit TimeDomainPrinting(TdrChoices choices) : m_choices(choices) {}

protected:
    virtual void print(const rf::TimeDomain& result) = 0;

    double distance(double seconds) const
    {
        const double metres = rf::oneWayDistance(seconds, m_choices.velocityFactor);
        return m_choices.feet ? metres / rf::metresPerFoot : metres;
    }

private:
    void beginFile(const std::string& name) override { m_name = name; }

    // The sweep as shown, against the system impedance when one is set: the
    // impedance along the line is read against that.
    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection&) override
    {
        m_points.push_back(point);
        // Overwritten by each point, so the transform gets the resistance that came with the last
        // one.
        m_reference = facts.referenceResistance;
    }

    // A file that failed has no answer: its error says what happened.
    void endFile(bool readWhole) override { m_readWhole = readWhole; }

    void finish() override
    {
        if (!m_readWhole)
            return;
        rf::TimeDomain result;
        try {
            result = rf::timeDomain(m_points, m_reference, m_choices.settings);
        } catch (const rf::TimeDomainError& error) {
            // Rethrown as ModeError because printFiles() catches that type and lists it with the
            // read errors.
            throw ModeError(m_name + ": " + error.what());
        }
        // The points are not needed once the result exists, so they are dropped before the
        // printing.
        m_points = {};
        print(result);
    }

    TdrChoices m_choices;
    std::string m_name;
    touchstone::SweepPoints m_points;
    double m_reference = 50.0;
    bool m_readWhole = true;
};

class TdrMode : public TimeDomainPrinting {
public:
    using TimeDomainPrinting::TimeDomainPrinting;

private:
    void print(const rf::TimeDomain& result) override
    {
        for (std::size_t sample = 0; sample < result.size(); ++sample) {
            const double seconds = result.time(sample);
            // Times are in seconds and the first column is in nanoseconds: 2.5e-9 becomes 2.5.
            std::string line = formatted(seconds * 1e9) + '\t' + formatted(distance(seconds)) + '\t'
                               + formatted(result.impulse[sample]);
            // Step and impedance are read for a low-pass result only; otherwise two dashes fill
            // their places, so that each line has five columns.
            if (result.lowPass)
                line += '\t' + formatted(result.step[sample]) + '\t' + valueOrDash(result.impedance[sample]) + '\n';
            else
                line += "\t-\t-\n";
            writeOut(line);
        }
    }
};

class TdrPeaksMode : public TimeDomainPrinting {
public:
    TdrPeaksMode(TdrChoices choices, std::size_t count) : TimeDomainPrinting(choices), m_count(count) {}

private:
    void print(const rf::TimeDomain& result) override
    {
        for (const rf::TimeDomainPeak& peak : rf::largestTimeDomainPeaks(result, m_count))
            writeOut(formatted(distance(peak.time)) + '\t' + formatted(peak.value) + '\n');
    }

    std::size_t m_count;
};

// A "nan" fails the negated comparison. An "inf" passes the floor test and is stopped by the 1e9
// limit, which also keeps the conversion to std::size_t in range. "2e1" is accepted as 20.
std::size_t peakCount(const std::string& text)
{
    double count = 0.0;
    if (touchstone::parseTypedNumber(text, count) != touchstone::NumberStatus::Ok || !(count >= 1.0)
        || count != std::floor(count) || count > 1e9)
        throw UsageError("--tdr-peaks needs a whole number of peaks, 1 or more, not " + quotedInput(text));
    return std::size_t(count);
}

} // namespace

bool modeIsTimeDomain(const std::string& mode)
{
    return mode == "--tdr" || mode == "--tdr-peaks";
}

std::unique_ptr<Mode> makeTdrMode(const Options& options)
{
    return std::make_unique<TdrMode>(choicesFrom(options));
}

std::unique_ptr<Mode> makeTdrPeaksMode(const Options& options)
{
    return std::make_unique<TdrPeaksMode>(choicesFrom(options), peakCount(options.modeValue));
}
