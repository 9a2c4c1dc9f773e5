/*
 * Builds at most two lines, one on the format and one on the missing phase; a Touchstone file with
 * phase gives an empty list.
 */
#include "app/legend/source_text.h"

namespace app {

QStringList sourceText(formats::FileFormat format, const std::optional<formats::TableLayout>& table, bool phaseKnown,
                       Quantity shown)
{
    QStringList lines;
    // A layout decides before `format` does, so with one given the format is not looked at.
    if (table)
        lines << QStringLiteral("Read as a table: %1").arg(QString::fromStdString(formats::tableLayoutText(*table)));
    else if (format != formats::FileFormat::Touchstone)
        lines << QStringLiteral("Read as %1").arg(QString::fromStdString(formats::formatName(format)));
    if (!phaseKnown) {
        lines << (needsPhase(shown)
                      ? QStringLiteral("Not drawn in this view: it needs the phase, which the file does not hold")
                      : QStringLiteral("No phase in the file: shown as VSWR and return loss only, without feedlines"));
    }
    return lines;
}

} // namespace app
