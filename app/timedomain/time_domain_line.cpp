/*
 * Turns one curve's sweep into what the time-domain view shows. The transform runs first, then the
 * figures that hold for every quantity (resolution, range, faults), and last the samples of the
 * chosen quantity with their places across. A sweep without phase, or one the transform refuses,
 * stops before any figure is set. A band-pass result asked for step or impedance stops later and
 * keeps its figures and faults, with only the line left out. valueAt() reads the finished samples
 * back.
 */
#include "app/timedomain/time_domain_line.h"

#include "rf/time_domain.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

// Gives a reference into `result`, so the caller can move the samples out instead of copying them.
std::vector<double>& quantityOf(rf::TimeDomain& result, TimeDomainQuantity quantity)
{
    switch (quantity) {
    case TimeDomainQuantity::Step:
        return result.step;
    case TimeDomainQuantity::Impedance:
        return result.impedance;
    case TimeDomainQuantity::Impulse:
        break;
    }
    return result.impulse;
}

QString capitalised(const std::string& text)
{
    QString sentence = QString::fromStdString(text);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence;
}

} // namespace

double TimeDomainLine::acrossAt(double seconds, TimeDomainAcross across) const
{
    return acrossValue(seconds, velocityFactor, across);
}

std::optional<double> TimeDomainLine::valueAt(double acrossPlace, TimeDomainAcross across) const
{
    // Across is proportional to time, through 0.
    const double perSecond = acrossAt(1.0, across);
    if (values.empty() || !(timeStep > 0.0) || !(perSecond > 0.0))
        return std::nullopt;
    // The place goes back to seconds and then to a sample number: 1 ns on a line that starts at -2
    // ns with 0.5 ns steps gives (1 + 2) / 0.5 = 6.
    const double sample = (acrossPlace / perSecond - startTime) / timeStep;
    // Written as a negation so that a place that is not a number is refused too. Both bounds must
    // hold before the cast to an index below.
    if (!(sample >= 0.0) || sample > double(values.size() - 1))
        return std::nullopt;
    const auto below = std::size_t(sample);
    const double share = sample - double(below);
    // Exactly on a sample the next one is not read: it may not exist, or may be not a number and
    // spoil a good value.
    const double value = below + 1 < values.size() && share > 0.0
                             ? values[below] + (values[below + 1] - values[below]) * share
                             : values[below];
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

TimeDomainLine timeDomainLine(const TimeDomainInput& input, const TimeDomainChoice& choice)
{
    TimeDomainLine line;
    // Set before anything is placed across, since acrossAt() reads it.
    line.velocityFactor = input.velocityFactor;
    const touchstone::Sweep& sweep = *input.sweep;
    // A file of SWR alone holds |S11| without its phase: no reflection to transform.
    if (!sweep.facts.phaseKnown) {
        line.problem = QStringLiteral("The file holds no phase, which the time domain needs");
        return line;
    }
    rf::TimeDomain result;
    try {
        result = rf::timeDomain(sweep.points, sweep.facts.referenceResistance,
                                {rf::TimeDomainMode::Automatic, choice.window});
    } catch (const rf::TimeDomainError& error) {
        line.problem = capitalised(error.what());
        return line;
    }
    line.transformed = true;
    line.lowPass = result.lowPass;
    line.startTime = result.startTime;
    line.timeStep = result.timeStep;
    const TimeDomainAcross across = choice.axes.across;
    line.resolution = line.acrossAt(1.0 / result.span, across);
    line.range = line.acrossAt(1.0 / result.frequencyStep, across);
    // Must come before the move below, which takes a quantity's samples out of `result`.
    line.peaks = rf::timeDomainPeaks(result, choice.faultThreshold);

    const TimeDomainQuantity quantity = choice.axes.quantity;
    if (!result.lowPass && quantity != TimeDomainQuantity::Impulse) {
        line.problem = capitalised(rf::bandPassHasNoStep);
        return line;
    }
    ShownPoints shown;
    shown.source = PointSource::OwnPoints;
    shown.ys = std::move(quantityOf(result, quantity));
    shown.xs.resize(shown.ys.size());
    for (std::size_t i = 0; i < shown.xs.size(); ++i)
        shown.xs[i] = line.acrossAt(result.time(i), across);
    line.points = summarised(std::move(shown), nullptr);
    // Kept beside the points because the view hands those to the curve and empties them here,
    // while valueAt() still needs the samples.
    line.values = line.points.line.ys;
    return line;
}

} // namespace app
