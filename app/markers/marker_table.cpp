/*
 * Builds the table marker by marker from one interpolation per curve, made once and used again for
 * each marker. For a marker, the curves are first read into gammas and vswrs, and only then are
 * its rows written, because the best curve must be known before the first row can be styled. The
 * curves, interpolations and readings are parallel lists joined by index.
 */
#include "app/markers/marker_table.h"

#include "app/curves/curve.h"
#include "rf/best_curve.h"
#include "rf/reflection_interpolation.h"
#include "rf/reflection_quantities.h"

#include <complex>
#include <memory>

namespace app {

TableContent markerTable(const std::vector<Marker>& markers, const std::vector<const Curve*>& curves)
{
    TableContent table;
    table.headers = {QStringLiteral("Marker"),  QStringLiteral("Curve"),           QStringLiteral("MHz"),
                     QStringLiteral("VSWR"),    QStringLiteral("Return loss (dB)"), QStringLiteral("R (ohm)"),
                     QStringLiteral("X (ohm)"), QStringLiteral("Best")};
    std::vector<std::unique_ptr<rf::ReflectionInterpolation>> interpolations;
    interpolations.reserve(curves.size());
    for (const Curve* curve : curves)
        interpolations.push_back(std::make_unique<rf::ReflectionInterpolation>(curve->shownReflection().points));

    for (const Marker& marker : markers) {
        std::vector<std::optional<std::complex<double>>> gammas;
        std::vector<std::optional<double>> vswrs;
        for (const auto& interpolation : interpolations) {
            gammas.push_back(interpolation->at(marker.frequency));
            // A curve that does not reach the marker still adds an empty entry, so index i keeps
            // meaning the same curve.
            vswrs.push_back(gammas.back() ? rf::vswr(*gammas.back()) : std::nullopt);
        }
        const std::optional<std::size_t> best = rf::bestCurve(vswrs);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // An empty optional never equals an index, so without a best curve no row is marked.
            const bool isBest = best == i;
            const double reference = curves[i]->shownReflection().facts.referenceResistance;
            const std::optional<std::complex<double>>& gamma = gammas[i];
            // The quantity must itself return an optional, so a cell ends up empty either for want
            // of a gamma or because the quantity has no result.
            const auto read = [&gamma](auto quantity) { return gamma ? quantity(*gamma) : std::nullopt; };
            table.rows.push_back({
                TableCell::text(QString::number(marker.number), isBest),
                TableCell::text(curves[i]->displayName(), isBest),
                TableCell::number(marker.frequency, 3, isBest),
                TableCell::number(vswrs[i], 2, isBest),
                TableCell::number(read(rf::returnLoss), 2, isBest),
                TableCell::number(read([reference](auto g) { return rf::resistance(g, reference); }), 2, isBest),
                TableCell::number(read([reference](auto g) { return rf::reactance(g, reference); }), 2, isBest),
                TableCell::text(isBest ? QStringLiteral("best") : QString(), isBest),
            });
        }
    }
    return table;
}

} // namespace app
