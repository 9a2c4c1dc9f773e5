/*
 * Builds the table that compares curves band by band. bandTable first works out each curve's VSWR
 * points, band readings and frequency span, in lists that share the curve's index. Then it reads
 * every curve in each band, lets rf::bestCurve choose among the lowest values and adds one row per
 * curve. spanOf and reachOf tell why a curve has no value in a band, and ReferenceReadings
 * supplies the figures for the difference columns when there is a reference.
 */
#include "app/tables/band_table.h"

#include "app/curves/curve.h"
#include "app/curves/shown_points.h"
#include "rf/band_difference.h"
#include "rf/band_readings.h"
#include "rf/best_curve.h"
#include "rf/rereference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace app {

namespace {

// How a curve's sweep, every point as read, meets a band it has no VSWR
// point in.
enum class SweepReach { None, Encloses, PointsLeftOut };

// Starts inside out, so the first finite frequency sets both ends. A sweep without one stays that
// way and reachOf finds it reaching no band.
struct Span {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
};

Span spanOf(const touchstone::Sweep& sweep)
{
    Span span;
    for (const touchstone::ReflectionPoint& point : sweep.points) {
        if (std::isfinite(point.frequency)) {
            span.lowest = std::min(span.lowest, point.frequency);
            span.highest = std::max(span.highest, point.frequency);
        }
    }
    return span;
}

// Meant for a band without a lowest VSWR. Points at 1, 10 and 20 with a band from 12 to 15 give
// Encloses: the span covers the band, yet no point lies in it. With a point at 13 as well it is
// PointsLeftOut.
SweepReach reachOf(const touchstone::Sweep& sweep, const Span& span, const rf::Band& band)
{
    if (span.highest < band.lower || span.lowest > band.upper)
        return SweepReach::None;
    // Points inside a band without a VSWR point are all ones the VSWR rule
    // leaves out; looked for only then.
    const bool inside = std::any_of(sweep.points.cbegin(), sweep.points.cend(), [&band](const auto& point) {
        return point.frequency >= band.lower && point.frequency <= band.upper;
    });
    return inside ? SweepReach::PointsLeftOut : SweepReach::Encloses;
}

// The reference's band figures at each resistance a curve is shown against,
// for a fair comparison: worked out once per resistance.
class ReferenceReadings {
public:
    // Keeps a reference to the curve, which has to outlive this object.
    explicit ReferenceReadings(const Curve& reference) : m_reference(reference) {}

    // The key is compared exactly. Curves at 50, 75 and 50 ohms lead to two entries, the second 50
    // finding the first; the returned reference stays valid as the map grows.
    const rf::BandReadings& at(double resistance)
    {
        auto found = m_readings.find(resistance);
        if (found == m_readings.end()) {
            const touchstone::Sweep& shown = m_reference.shownReflection();
            Readings readings;
            // A sweep already at the wanted resistance is used as it is; any other is converted
            // first.
            readings.points = std::make_unique<std::vector<touchstone::VswrPoint>>(
                vswrPoints(shown.facts.referenceResistance == resistance ? shown
                                                                         : rf::rereferenced(shown, resistance)));
            readings.readings = std::make_unique<rf::BandReadings>(*readings.points);
            found = m_readings.emplace(resistance, std::move(readings)).first;
        }
        return *found->second.readings;
    }

private:
    // The points are held by pointer so that their address stays the same when the struct moves
    // into the map. They are declared before the readings built on them, so they are destroyed
    // after them.
    struct Readings {
        std::unique_ptr<std::vector<touchstone::VswrPoint>> points;
        std::unique_ptr<rf::BandReadings> readings;
    };
    const Curve& m_reference;
    std::map<double, Readings> m_readings;
};

} // namespace

// 2.0 gives "2:1" and 1.5 gives "1.5:1".
QString thresholdText(double threshold)
{
    return QString::number(threshold) + QStringLiteral(":1");
}

TableContent bandTable(const rf::BandPlan& plan, const std::vector<const Curve*>& curves, double threshold,
                       const Curve* reference)
{
    TableContent table;
    // The system impedance holds for every curve; the figures it changes name
    // it, the curves' names carry their feedlines.
    const std::optional<double> ohms = curves.empty() ? std::nullopt : curves.front()->systemImpedance();
    const QString against = ohms ? QLatin1Char(' ') + systemImpedanceNote(ohms, '.') : QString();
    // The figures first, the band's edges last: a narrow window shows what
    // is compared.
    table.headers = {QStringLiteral("Band"),
                     QStringLiteral("Curve"),
                     QStringLiteral("Lowest VSWR") + against,
                     QStringLiteral("At MHz"),
                     QStringLiteral("Under ") + thresholdText(threshold) + against + QStringLiteral(" (%)"),
                     QStringLiteral("Best"),
                     QStringLiteral("From MHz"),
                     QStringLiteral("To MHz")};
    // The differences among the figures, before the mark of the best.
    std::optional<ReferenceReadings> referenceReadings;
    if (reference) {
        referenceReadings.emplace(*reference);
        // "Best" stands at 5: the first insertion moves it to 6, the second to 7. The rows below
        // add their cells in this same order, so a change here needs one there.
        table.headers.insert(5, QStringLiteral("\u0394VSWR lowest") + against);
        table.headers.insert(6, QStringLiteral("\u0394 share under threshold") + against + QStringLiteral(" (%)"));
    }

    std::vector<std::vector<touchstone::VswrPoint>> points;
    std::vector<std::unique_ptr<rf::BandReadings>> readings;
    std::vector<Span> spans;
    // Room for every curve up front: the vectors then never move while readings are built on them.
    points.reserve(curves.size());
    for (const Curve* curve : curves) {
        points.push_back(vswrPoints(curve->shownReflection()));
        readings.push_back(std::make_unique<rf::BandReadings>(points.back()));
        spans.push_back(spanOf(curve->shownReflection()));
    }

    for (const rf::Band& band : plan) {
        std::vector<std::optional<rf::BandReading>> inBand;
        std::vector<std::optional<double>> lowest;
        std::vector<SweepReach> reach;
        bool reached = false;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            inBand.push_back(readings[i]->inBand(band.lower, band.upper, threshold));
            lowest.push_back(inBand.back() && inBand.back()->lowest ? std::optional<double>(inBand.back()->lowest->vswr)
                                                                   : std::nullopt);
            // With a lowest value Encloses only means that neither special case below applies; the
            // sweep is not searched.
            reach.push_back(lowest.back() ? SweepReach::Encloses
                                          : reachOf(curves[i]->shownReflection(), spans[i], band));
            reached = reached || inBand.back().has_value() || reach.back() != SweepReach::None;
        }
        // A band that no curve reaches gets no rows, and without curves only the headers are left.
        if (!reached)
            continue;
        const std::optional<std::size_t> best = rf::bestCurve(lowest);
        // The curves of a band one under the other, as the marker table has
        // them: a narrow table, however many curves are compared.
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // An empty `best` equals no index, so then no row is marked.
            const bool isBest = best == i;
            std::vector<TableCell> row = {TableCell::text(QString::fromStdString(band.name), isBest),
                                          TableCell::text(curves[i]->displayName(), isBest)};
            const std::optional<rf::BandReading>& reading = inBand[i];
            if (reach[i] == SweepReach::PointsLeftOut) {
                // Reached, but every point there is past what the VSWR curve shows.
                row.push_back(TableCell::missing(QStringLiteral("above 20:1")));
                row.push_back(TableCell::number(std::nullopt, 3));
                // Zero rather than missing: there are points in the band, but none of them is
                // under the threshold.
                row.push_back(TableCell::number(0.0, 1));
            } else if (!reading && reach[i] == SweepReach::None) {
                row.push_back(TableCell::missing(QStringLiteral("not reached")));
                row.push_back(TableCell::number(std::nullopt, 3));
                row.push_back(TableCell::number(std::nullopt, 1));
            } else {
                // Also taken when the sweep passes over the band without a point in it: what is
                // not known becomes an empty number.
                const std::optional<rf::LowestPoint> point = reading ? reading->lowest : std::nullopt;
                row.push_back(
                    TableCell::number(point ? std::optional<double>(point->vswr) : std::nullopt, 2, isBest));
                row.push_back(
                    TableCell::number(point ? std::optional<double>(point->frequency) : std::nullopt, 3, isBest));
                // shareUnder is a fraction: 0.25 is shown as 25 percent.
                row.push_back(TableCell::number(
                    reading ? std::optional<double>(100.0 * reading->shareUnder) : std::nullopt, 1, isBest));
            }
            if (referenceReadings) {
                // The reference is read at this curve's own resistance, so that both figures of a
                // difference refer to the same one.
                const double resistance = curves[i]->shownReflection().facts.referenceResistance;
                const rf::BandDifference difference = rf::bandDifference(
                    reading, referenceReadings->at(resistance).inBand(band.lower, band.upper, threshold));
                row.push_back(TableCell::number(difference.lowestVswr, 2, isBest));
                row.push_back(TableCell::number(
                    difference.shareUnder ? std::optional<double>(100.0 * *difference.shareUnder) : std::nullopt, 1,
                    isBest));
            }
            row.push_back(TableCell::text(isBest ? QStringLiteral("best") : QString(), isBest));
            row.push_back(TableCell::number(band.lower, 3, isBest));
            row.push_back(TableCell::number(band.upper, 3, isBest));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace app
