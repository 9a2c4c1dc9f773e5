#include "app/curves/prepared_points.h"

#include "app/curves/curve_feedline.h"

namespace app {

PreparedPoints preparePoints(const touchstone::Sweep& sweep, Quantity quantity, std::optional<double> systemImpedance,
                             StopFlag stop)
{
    PreparedPoints prepared;
    prepared.quantity = quantity;
    prepared.systemImpedance = systemImpedance;
    prepared.throughLines = sweepThroughLines(sweep, lineChain(std::nullopt, systemImpedance), stop);
    const touchstone::Sweep& shown = prepared.throughLines ? *prepared.throughLines : sweep;
    ShownPoints points = shownPoints(readsTheLoadsOwn(quantity) ? sweep : shown, quantity, {}, stop,
                                     leftOutPointsOf(prepared.throughLines));
    prepared.line = chart::summarisePoints(std::move(points.xs), std::move(points.ys));
    prepared.secondLine = chart::summarisePoints(std::move(points.secondXs), std::move(points.secondYs));
    prepared.tally = vswrTally(shown, stop);
    return prepared;
}

} // namespace app
