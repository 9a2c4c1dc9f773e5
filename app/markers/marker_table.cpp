/*
 * Builds the marker table's contents: first the headers, then a row for each pair of marker and
 * curve. Within a marker the curves are all read before a row is written, because the best one has
 * to be known before its row can be emphasised. The chosen figures drive both the headers and the
 * cells, and a reference curve puts five difference columns between them and the closing "Best"
 * column. Nothing is kept between calls: the interpolations last only while one table is built.
 */
#include "app/markers/marker_table.h"

#include "app/curves/curve.h"
#include "app/curves/point_figures.h"
#include "app/markers/marker_columns.h"
#include "rf/best_curve.h"
#include "rf/reflection_interpolation.h"
#include "rf/reference_sweep.h"
#include "rf/reflection_difference.h"

#include <memory>

namespace app {

namespace {

// " against 75 Ω" while the curves are shown against a system impedance,
// which they all share.
QString againstNote(const std::vector<const Curve*>& curves)
{
    // The emptiness test has to come first, since front() of an empty vector is undefined.
    if (curves.empty() || !curves.front()->systemImpedance())
        return {};
    return QLatin1Char(' ') + systemImpedanceNote(curves.front()->systemImpedance(), '.');
}

// Walks markerColumnGroups() and not `columns`, so a repeated key adds nothing twice and a key
// that no group has is passed over. The addresses are used until the table is complete, so
// pointFigure() has to return references that last at least that long.
std::vector<const PointFigure*> chosenFigures(const QStringList& columns)
{
    std::vector<const PointFigure*> figures;
    for (const MarkerColumnGroup& group : markerColumnGroups()) {
        if (!columns.contains(group.key))
            continue;
        for (const QString& key : group.figures)
            figures.push_back(&pointFigure(key));
    }
    return figures;
}

// The curve's reading less the reference's at the marker, each quantity of
// the reflection it is read from: R and X of the loads' own, the rest as
// shown; of SWR alone only VSWR and return loss. "-" where either has none.
void appendDifferences(std::vector<TableCell>& row, const rf::ReferenceSweep& reference, const PointReading& reading,
                       bool emphasised)
{
    // The reference is read once per resistance, as two reflections compare only when both are
    // taken against the same one: a load of 100 ohms reflects 1/3 against 50 ohms and 0 against
    // 100.
    const std::optional<std::complex<double>> referenceLoad = reference.at(reading.frequency, reading.loadResistance);
    const std::optional<std::complex<double>> referenceShown =
        reference.at(reading.frequency, reading.shownResistance);
    const auto of = [](rf::Difference which, const std::optional<std::complex<double>>& gamma,
                       const std::optional<std::complex<double>>& referenceGamma, double ohms) {
        return gamma && referenceGamma ? rf::difference(which, *gamma, *referenceGamma, ohms) : std::nullopt;
    };
    // Without a known phase a reflection gives no R or X, so the load is dropped here and both of
    // those cells come out empty. |ΔΓ| is held back in the same way below, while VSWR and return
    // loss need the magnitude alone.
    const std::optional<std::complex<double>> load = reading.phaseKnown ? reading.load : std::nullopt;
    const auto& shown = reading.shown;
    row.push_back(
        TableCell::number(of(rf::Difference::Vswr, shown, referenceShown, reading.shownResistance), 2, emphasised));
    row.push_back(TableCell::number(of(rf::Difference::ReturnLoss, shown, referenceShown, reading.shownResistance), 2,
                                    emphasised));
    row.push_back(TableCell::number(of(rf::Difference::Resistance, load, referenceLoad, reading.loadResistance), 2,
                                    emphasised));
    row.push_back(TableCell::number(of(rf::Difference::Reactance, load, referenceLoad, reading.loadResistance), 2,
                                    emphasised));
    // Three decimals here, because two would show a difference below 0.005 as 0.00.
    row.push_back(TableCell::number(
        reading.phaseKnown ? of(rf::Difference::Reflection, shown, referenceShown, reading.shownResistance)
                           : std::nullopt,
        3, emphasised));
}

} // namespace

TableContent markerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves,
                         const QStringList& columns, const Curve* referenceCurve)
{
    TableContent table;
    // The readings that depend on it name the system impedance; the curves'
    // names carry their feedlines.
    const QString against = againstNote(curves);
    const std::vector<const PointFigure*> figures = chosenFigures(columns);
    table.headers = {QStringLiteral("Marker"), QStringLiteral("Curve"), QStringLiteral("MHz")};
    // Headers are appended in the order the cells are pushed below, and the two must change
    // together. With four figures and a reference a row has 3 + 4 + 5 + 1 = 13 cells.
    for (const PointFigure* figure : figures)
        table.headers << figure->header(against);
    // Stays null without a reference; the headers here and the cells in the row loop both depend
    // on that, which keeps their columns in step.
    std::unique_ptr<rf::ReferenceSweep> referenceReading;
    if (referenceCurve) {
        referenceReading = std::make_unique<rf::ReferenceSweep>(referenceCurve->loadReflection());
        table.headers << QStringLiteral("\u0394VSWR") + against
                      << QStringLiteral("\u0394RL") + against + QStringLiteral(" (dB)") << QStringLiteral("\u0394R (ohm)")
                      << QStringLiteral("\u0394X (ohm)") << QStringLiteral("|\u0394\u0393|") + against;
    }
    table.headers << QStringLiteral("Best");
    // The load's own reflection is read between its points, and only then
    // taken against the system impedance, so that R and X stay the load's.
    std::vector<std::unique_ptr<rf::ReflectionInterpolation>> interpolations;
    interpolations.reserve(curves.size());
    // One interpolation per curve, at the curve's own index, made before the marker loop so that
    // each serves all markers.
    for (const Curve* curve : curves)
        interpolations.push_back(std::make_unique<rf::ReflectionInterpolation>(curve->loadReflection().points));

    // Fetched apart from the chosen figures, so the best curve is found even when `columns` leaves
    // VSWR out.
    const PointFigure& vswr = pointFigure(QStringLiteral("vswr"));
    for (const Marker& marker : markers) {
        // Both lists keep a place for each curve, even one with no value at this marker; the index
        // bestCurve() returns would otherwise not fit `curves`.
        std::vector<PointReading> readings;
        std::vector<std::optional<double>> vswrs;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            readings.push_back(pointReadingAt(*curves[i], *interpolations[i], marker.frequency));
            vswrs.push_back(vswr.value(readings.back()));
        }
        const std::optional<std::size_t> best = rf::bestCurve(vswrs);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // Compares an optional with an index: an empty `best` equals no index, so then no row
            // is marked.
            const bool isBest = best == i;
            std::vector<TableCell> row = {TableCell::text(QString::number(marker.number), isBest),
                                          TableCell::text(curves[i]->displayName(), isBest),
                                          TableCell::number(marker.frequency, 3, isBest)};
            for (const PointFigure* figure : figures)
                row.push_back(TableCell::number(figure->value(readings[i]), figure->decimals, isBest));
            if (referenceReading)
                appendDifferences(row, *referenceReading, readings[i], isBest);
            row.push_back(TableCell::text(isBest ? QStringLiteral("best") : QString(), isBest));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

} // namespace app
