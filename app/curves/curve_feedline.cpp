/*
 * Puts a feedline and a system impedance into words for the legend and into a chain that
 * reflections are carried through. sweepThroughLines() does the arithmetic for a given chain, and
 * loadThroughLine() reuses it with the feedline alone. Both return nullopt when there is no
 * separate sweep to keep, so points are worked out anew only when they would differ.
 */
#include "app/curves/curve_feedline.h"

#include "rf/line_presets.h"

namespace app {

QString feedlineNote(const CurveFeedline& feedline)
{
    const QChar sign = feedline.line.direction == rf::LineDirection::Remove ? QChar('-') : QChar('+');
    const QString unit = feedline.inFeet ? QStringLiteral("ft") : QStringLiteral("m");
    // The size goes along with the pointer, so the comparison does not depend on a closing null.
    const bool custom = feedline.name == QLatin1String(rf::CustomLineName.data(), int(rf::CustomLineName.size()));
    const QString name = custom ? QStringLiteral("custom line") : feedline.name;
    return sign + feedline.lengthText + ' ' + unit + ' ' + name;
}

QString systemImpedanceNote(std::optional<double> ohms, char decimalSeparator)
{
    if (!ohms)
        return {};
    // As typed: 75, 62.5, 1e+06 rather than fixed decimals.
    const QString number = QString::number(*ohms, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
    return QStringLiteral("against %1 \u03a9").arg(number);
}

rf::LineChain lineChain(const std::optional<CurveFeedline>& feedline, std::optional<double> systemImpedance)
{
    rf::LineChain chain;
    if (feedline)
        chain.lines.push_back(feedline->line);
    // Left as nullopt, this makes sweepThroughLines() fall back to the file's own reference.
    chain.systemImpedance = systemImpedance;
    return chain;
}

std::optional<touchstone::Sweep> sweepThroughLines(const touchstone::Sweep& sweep, const rf::LineChain& chain,
                                                   StopFlag stop)
{
    const double reference = sweep.facts.referenceResistance;
    // A line and another reference turn the phase too: a sweep of SWR alone
    // is shown as read.
    if (rf::leavesAsRead(chain, reference) || !sweep.facts.phaseKnown)
        return std::nullopt;
    touchstone::Sweep shown;
    shown.facts = sweep.facts;
    // The facts have to name the resistance the new reflections are against, or R and X worked out
    // of them later would be wrong.
    shown.facts.referenceResistance = chain.systemImpedance.value_or(reference);
    shown.points.reserve(sweep.points.size());
    const touchstone::ReflectionPoint* points = sweep.points.data();
    // Each block appends to the same vector, so the blocks have to come in rising order.
    forEachBlock(sweep.points.size(), stop, [&](std::size_t begin, std::size_t end) {
        rf::appendThroughChain(points + begin, points + end, reference, chain, shown.points);
    });
    return shown;
}

std::optional<touchstone::Sweep> loadThroughLine(const touchstone::Sweep& sweep,
                                                 const std::optional<CurveFeedline>& feedline,
                                                 std::optional<double> systemImpedance, StopFlag stop)
{
    // For a 50 ohm file, a system impedance of 50 gives none, as the sweep shown is already the
    // load through the line; 75 gives a sweep against 50.
    if (!feedline || !systemImpedance || *systemImpedance == sweep.facts.referenceResistance)
        return std::nullopt;
    return sweepThroughLines(sweep, lineChain(feedline, std::nullopt), stop);
}

} // namespace app
