/*
 * Builds the band table in two passes. The first goes over the curves and makes three headers and
 * one band reader for each; the second goes over the plan, asks each reader about the band and
 * turns the answers into a row. The vectors filled per curve all keep the order of `curves`, so
 * one index means the same curve throughout.
 */
#include "app/tables/band_table.h"

#include "app/curves/curve.h"
#include "app/curves/shown_points.h"
#include "rf/band_readings.h"
#include "rf/best_curve.h"

#include <memory>

namespace app {

// QString::number drops trailing zeros, so 2.0 gives "2:1" and 1.5 gives "1.5:1".
QString thresholdText(double threshold)
{
    return QString::number(threshold) + QStringLiteral(":1");
}

TableContent bandTable(const rf::BandPlan& plan, const std::vector<const Curve*>& curves, double threshold)
{
    TableContent table;
    table.headers = {QStringLiteral("Band"), QStringLiteral("From MHz"), QStringLiteral("To MHz")};
    for (const Curve* curve : curves) {
        const QString name = curve->displayName();
        table.headers << name + QStringLiteral(" lowest VSWR") << name + QStringLiteral(" at MHz")
                      << name + QStringLiteral(" under ") + thresholdText(threshold) + QStringLiteral(" (%)");
    }
    table.headers << QStringLiteral("Best");

    std::vector<std::vector<touchstone::VswrPoint>> points;
    std::vector<std::unique_ptr<rf::BandReadings>> readings;
    // With the room reserved, no later push_back moves the vectors already stored, so a reader
    // that refers to its curve's points keeps a valid reference.
    points.reserve(curves.size());
    for (const Curve* curve : curves) {
        points.push_back(vswrPoints(curve->shownReflection()));
        readings.push_back(std::make_unique<rf::BandReadings>(points.back()));
    }

    for (const rf::Band& band : plan) {
        std::vector<std::optional<rf::BandReading>> inBand;
        std::vector<std::optional<double>> lowest;
        bool reached = false;
        for (const auto& reading : readings) {
            inBand.push_back(reading->inBand(band.lower, band.upper, threshold));
            reached = reached || inBand.back().has_value();
            // A curve without a reading still adds an empty entry; leaving it out would shift the
            // index that bestCurve returns.
            lowest.push_back(inBand.back() && inBand.back()->lowest ? std::optional<double>(inBand.back()->lowest->vswr)
                                                                   : std::nullopt);
        }
        if (!reached)
            continue;
        const std::optional<std::size_t> best = rf::bestCurve(lowest);
        std::vector<TableCell> row = {TableCell::text(QString::fromStdString(band.name)),
                                      TableCell::number(band.lower, 3), TableCell::number(band.upper, 3)};
        for (std::size_t i = 0; i < curves.size(); ++i) {
            // An empty `best` equals no index, so a band without a best curve has no bold cells.
            const bool isBest = best == i;
            const std::optional<rf::BandReading>& reading = inBand[i];
            const std::optional<rf::LowestPoint> point = reading ? reading->lowest : std::nullopt;
            row.push_back(TableCell::number(point ? std::optional<double>(point->vswr) : std::nullopt, 2, isBest));
            row.push_back(
                TableCell::number(point ? std::optional<double>(point->frequency) : std::nullopt, 3, isBest));
            // The share is a fraction: 0.25 shows as 25.0.
            row.push_back(TableCell::number(reading ? std::optional<double>(100.0 * reading->shareUnder) : std::nullopt,
                                            1, isBest));
        }
        row.push_back(TableCell::text(best ? curves[*best]->displayName() : QStringLiteral("-")));
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace app
