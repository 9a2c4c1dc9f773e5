#include "app/curves/prepared_points.h"

#include "app/curves/curve_feedline.h"

#include <memory>

namespace app {

PreparedPoints preparePoints(const SharedSweep& sweep, Quantity quantity, std::optional<double> systemImpedance,
                             StopFlag stop)
{
    PreparedPoints prepared;
    prepared.quantity = quantity;
    prepared.systemImpedance = systemImpedance;
    if (std::optional<touchstone::Sweep> through =
            sweepThroughLines(*sweep, lineChain(std::nullopt, systemImpedance), stop))
        prepared.throughLines = std::make_shared<const touchstone::Sweep>(std::move(*through));
    const SharedSweep& shown = prepared.throughLines ? prepared.throughLines : sweep;
    const SharedSweep& source = readsTheLoadsOwn(quantity) ? sweep : shown;
    SummarisedPoints points =
        summarised(shownPoints(*source, quantity, {}, stop, leftOutPointsOf(prepared.throughLines)), source);
    prepared.line = std::move(points.line);
    prepared.secondLine = std::move(points.secondLine);
    prepared.tally = vswrTally(*shown, stop);
    return prepared;
}

} // namespace app
