#include "app/markers/marker_table.h"

#include "app/curves/curve.h"
#include "rf/best_curve.h"
#include "rf/impedance.h"
#include "rf/reflection_interpolation.h"
#include "rf/reflection_quantities.h"

#include <complex>
#include <memory>

namespace app {

namespace {

// " against 75 Ω" while the curves are shown against a system impedance,
// which they all share.
QString againstNote(const std::vector<const Curve*>& curves)
{
    if (curves.empty() || !curves.front()->systemImpedance())
        return {};
    return QLatin1Char(' ') + systemImpedanceNote(curves.front()->systemImpedance(), '.');
}

} // namespace

TableContent markerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves)
{
    TableContent table;
    // The readings that depend on it name the system impedance; the curves'
    // names carry their feedlines.
    const QString against = againstNote(curves);
    table.headers = {QStringLiteral("Marker"),
                     QStringLiteral("Curve"),
                     QStringLiteral("MHz"),
                     QStringLiteral("VSWR") + against,
                     QStringLiteral("Return loss") + against + QStringLiteral(" (dB)"),
                     QStringLiteral("R (ohm)"),
                     QStringLiteral("X (ohm)"),
                     QStringLiteral("Best")};
    // The load's own reflection is read between its points, and only then
    // taken against the system impedance, so that R and X stay the load's.
    std::vector<std::unique_ptr<rf::ReflectionInterpolation>> interpolations;
    interpolations.reserve(curves.size());
    for (const Curve* curve : curves)
        interpolations.push_back(std::make_unique<rf::ReflectionInterpolation>(curve->loadReflection().points));

    for (const Marker& marker : markers) {
        std::vector<std::optional<std::complex<double>>> loads;
        std::vector<std::optional<std::complex<double>>> shown;
        std::vector<std::optional<double>> vswrs;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            loads.push_back(interpolations[i]->at(marker.frequency));
            shown.push_back(loads.back() ? rf::rereferenced(*loads.back(),
                                                            curves[i]->loadReflection().facts.referenceResistance,
                                                            curves[i]->shownReflection().facts.referenceResistance)
                                         : std::nullopt);
            vswrs.push_back(shown.back() ? rf::vswr(*shown.back()) : std::nullopt);
        }
        const std::optional<std::size_t> best = rf::bestCurve(vswrs);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const bool isBest = best == i;
            const double reference = curves[i]->loadReflection().facts.referenceResistance;
            const std::optional<std::complex<double>>& load = loads[i];
            // A file of SWR alone has no R and X to read.
            const bool phaseKnown = curves[i]->loadReflection().facts.phaseKnown;
            const auto ofLoad = [&load, phaseKnown](auto quantity) {
                return load && phaseKnown ? quantity(*load) : std::nullopt;
            };
            const std::optional<double> returnLoss = shown[i] ? rf::returnLoss(*shown[i]) : std::nullopt;
            table.rows.push_back({
                TableCell::text(QString::number(marker.number), isBest),
                TableCell::text(curves[i]->displayName(), isBest),
                TableCell::number(marker.frequency, 3, isBest),
                TableCell::number(vswrs[i], 2, isBest),
                TableCell::number(returnLoss, 2, isBest),
                TableCell::number(ofLoad([reference](auto g) { return rf::resistance(g, reference); }), 2, isBest),
                TableCell::number(ofLoad([reference](auto g) { return rf::reactance(g, reference); }), 2, isBest),
                TableCell::text(isBest ? QStringLiteral("best") : QString(), isBest),
            });
        }
    }
    return table;
}

} // namespace app
