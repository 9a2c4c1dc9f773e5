/*
 * Works out a new curve's lines and tally ahead of showing it, from a finished sweep or while one
 * is still being read. preparePoints() does it in one go and first applies the system impedance,
 * if that changes anything. PointsPreparedWhileRead goes on from the last point done at each
 * take(), and finish() adds the rest and builds the lines.
 */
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
    // For a 50 ohm file shown against 75, VSWR is read from the sweep through the chain, but R and
    // X from the file's own.
    const SharedSweep& source = readsTheLoadsOwn(quantity) ? sweep : shown;
    ShownPoints points = shownPoints(*source, quantity, {}, stop, leftOutPointsOf(prepared.throughLines));
    // The VSWR curve tallied the rule's verdicts on the sweep shown already.
    prepared.tally = points.tally && source == shown ? *points.tally : vswrTally(*shown, stop);
    // This moves the points away, so the tally has to be taken from them first.
    SummarisedPoints lines = summarised(std::move(points), source);
    prepared.line = std::move(lines.line);
    prepared.secondLine = std::move(lines.secondLine);
    return prepared;
}

PointsPreparedWhileRead::PointsPreparedWhileRead(Quantity quantity, StopFlag stop)
    : m_quantity(quantity), m_stop(stop)
{
}

void PointsPreparedWhileRead::take(const touchstone::Sweep& sweep, std::size_t count)
{
    // A count that brings nothing new is passed over, and after a failure so is every later call.
    if (m_failed || count <= m_done)
        return;
    try {
        if (!m_begun) {
            beginShownPoints(m_shown, m_quantity);
            // As much room as the reader took for the points.
            makeRoomFor(m_shown, sweep.points.capacity(), m_quantity);
            m_begun = true;
        }
        appendShownPoints(m_shown, sweep, m_quantity, m_done, count, m_stop);
        // Moved on only once the append has succeeded. With 1000 done and a count of 2500, the
        // points 1000 to 2499 are appended.
        m_done = count;
    } catch (const std::bad_alloc&) {
        // The lists may have stopped at different lengths, so the partial result is dropped and
        // its memory given back.
        m_failed = true;
        m_shown = ShownPoints();
    }
}

std::optional<PreparedPoints> PointsPreparedWhileRead::finish(const SharedSweep& sweep)
{
    take(*sweep, sweep->points.size());
    if (m_failed)
        return std::nullopt;
    try {
        PreparedPoints prepared;
        prepared.quantity = m_quantity;
        prepared.tally = m_shown.tally ? *m_shown.tally : vswrTally(*sweep, m_stop);
        SummarisedPoints lines = summarised(std::move(m_shown), sweep);
        prepared.line = std::move(lines.line);
        prepared.secondLine = std::move(lines.secondLine);
        return prepared;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace app
