#include "app/curves/prepared_points.h"

#include "app/curves/curve_feedline.h"

namespace app {

PreparedPoints preparePoints(const touchstone::Sweep& sweep, Quantity quantity, std::optional<double> systemImpedance)
{
    PreparedPoints prepared;
    prepared.quantity = quantity;
    prepared.systemImpedance = systemImpedance;
    prepared.throughLines = sweepThroughLines(sweep, lineChain(std::nullopt, systemImpedance));
    const touchstone::Sweep& shown = prepared.throughLines ? *prepared.throughLines : sweep;
    prepared.shown = shownPoints(shown, quantity);
    prepared.tally = vswrTally(shown);
    return prepared;
}

} // namespace app
