/*
 * Turns a curve's key figures into the lines of text shown for it. keyFigureLines builds them in a
 * fixed order: points not drawn or left out, then the lowest VSWR, the 2:1 window and one line for
 * each band. Without a lowest VSWR it stops early and gives the reason there are no points.
 * figuresText puts the path on top and, given a line limit, shortens the bands at the end, so it
 * relies on their coming last.
 */
#include "app/legend/figures_text.h"

#include "app/common/fixed_decimal.h"

#include <QStringList>

#include <algorithm>

namespace app {

namespace {

QString fixed(double value, int decimals, char decimalSeparator)
{
    return QString::fromStdString(formatFixed(value, decimals, decimalSeparator));
}

// Why a file gave no points: nothing read as data, or every point left out.
QStringList noPointsLines(const std::optional<touchstone::ReadTally>& tally)
{
    if (!tally)
        return {QStringLiteral("No points")};
    const QString beforeStop =
        tally->stoppedAtLine == 0 ? QString() : QStringLiteral(" before line %1").arg(tally->stoppedAtLine);
    if (tally->dataLines == 0) {
        if (tally->stoppedAtLine != 0)
            return {QStringLiteral("No points: reading stopped at line %1").arg(tally->stoppedAtLine)};
        return {QStringLiteral("No points: the file holds no data line a Touchstone reader understands")};
    }
    const QString dataLines =
        tally->dataLines == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(tally->dataLines);
    return {QStringLiteral("No points: %1 held data%2").arg(dataLines, beforeStop),
            QStringLiteral("Left out: %1 above VSWR 20, %2 at |S11| >= 1")
                .arg(tally->aboveLargestVswr)
                .arg(tally->fullReflection)};
}

} // namespace

QString figuresText(const QString& path, const rf::KeyFigures& figures, char decimalSeparator,
                    const std::optional<touchstone::ReadTally>& tally, UndrawnPoints undrawn,
                    std::optional<int> lineLimit)
{
    QStringList lines = QStringList{path} + keyFigureLines(figures, decimalSeparator, tally, undrawn);
    // The bands' lines come last, and only where there are points.
    const qsizetype bandLines = figures.lowest ? qsizetype(figures.bands.size()) : 0;
    if (lineLimit) {
        // Counts line breaks in the joined text, not list entries, so a break inside an entry such
        // as the path counts too. With a limit of 10, 4 other lines and 8 bands, room is 6: 5
        // bands stay, 3 go, and the closing line makes 10.
        const qsizetype otherLines = lines.join(QLatin1Char('\n')).count(QLatin1Char('\n')) + 1 - bandLines;
        const qsizetype room = *lineLimit - otherLines;
        if (bandLines > room) {
            // A band gives way whenever one does, so at least two are counted.
            const qsizetype shown = std::max<qsizetype>(room - 1, 0);
            lines.erase(lines.end() - (bandLines - shown), lines.end());
            lines << QStringLiteral("and %1 more bands (the band table lists them all)").arg(bandLines - shown);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList keyFigureLines(const rf::KeyFigures& figures, char decimalSeparator,
                           const std::optional<touchstone::ReadTally>& tally, UndrawnPoints undrawn)
{
    const auto megahertz = [decimalSeparator](double value) { return fixed(value, 3, decimalSeparator); };
    const auto vswr = [decimalSeparator](double value) { return fixed(value, 2, decimalSeparator); };

    QStringList lines;
    // The count must be above zero, or a curve with no points at all, 0 of 0, would pass as one
    // whose points all have bad frequencies.
    const bool nothingDrawn = undrawn.count > 0 && undrawn.count == undrawn.of;
    if (nothingDrawn)
        lines << QStringLiteral("Nothing drawn: the frequency of every point is infinite or not a number");
    else if (undrawn.count > 0)
        lines << QStringLiteral("%1 of %2 points not drawn: their frequency is infinite or not a number")
                     .arg(undrawn.count)
                     .arg(undrawn.of);
    if (undrawn.leftOut > 0 && figures.lowest)
        lines << QStringLiteral("%1 of %2 points left out of the view").arg(undrawn.leftOut).arg(undrawn.of);
    // Returns before any band line is added, which is why figuresText counts no band lines in this
    // case.
    if (!figures.lowest) {
        // The points were read; only their frequencies keep them off the chart.
        if (!nothingDrawn)
            lines << noPointsLines(tally);
        return lines;
    }
    lines << QStringLiteral("Lowest VSWR %1 at %2 MHz")
                 .arg(vswr(figures.lowest->vswr), megahertz(figures.lowest->frequency));
    // An open edge is marked as a bound: a window open below from 14 to 14.35 reads "2:1 window
    // <=14.000 ... 14.350 MHz".
    if (const auto& window = figures.window2) {
        lines << QStringLiteral("2:1 window %1%2 ... %3%4 MHz")
                     .arg(window->lowEdgeOpen ? QStringLiteral("<=") : QString(), megahertz(window->lowEdge),
                          window->highEdgeOpen ? QStringLiteral(">=") : QString(), megahertz(window->highEdge));
    } else {
        lines << QStringLiteral("No 2:1 window");
    }
    // Exactly one line for each band, and nothing after them: figuresText removes lines from the
    // end by that count, so a line added below would be cut in place of a band.
    for (const rf::BandFigures& band : figures.bands) {
        QString line = QStringLiteral("%1 ... %2 MHz: ").arg(megahertz(band.lower), megahertz(band.upper));
        line += band.lowestVswr ? QStringLiteral("lowest VSWR %1").arg(vswr(*band.lowestVswr))
                                : QStringLiteral("no point inside");
        if (band.wholeBandUnder2)
            line += QStringLiteral(", whole band under 2:1");
        lines << line;
    }
    return lines;
}

} // namespace app
