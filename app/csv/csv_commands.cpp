/*
 * Turns curves into a CSV file on disk, with or without a dialog first. askAndSaveCsv() gets a
 * name and hands it to saveCsv(), which checks that the name may be written, builds the whole text
 * in memory and then passes it to the checked write. A failure throws out of both, so the caller's
 * folder is changed only after a finished write.
 */
#include "app/csv/csv_commands.h"

#include "app/common/checked_write.h"
#include "app/common/save_dialog.h"
#include "app/csv/csv_text.h"

#include <QFileInfo>
#include <QIODevice>

namespace app {

namespace {

const QString csvWord = QStringLiteral("CSV file");

const SaveQuestion csvQuestion{QStringLiteral("Save points as CSV"), QStringLiteral("SaveCsvDialog"),
                               {QStringLiteral("CSV file (*.csv)"), QStringLiteral("All files (*)")},
                               QStringLiteral("csv")};

} // namespace

void askAndSaveCsv(QWidget* parent, const std::vector<const Curve*>& curves, const QString& baseName,
                   QString& folder, const QStringList& inputs, const Curve* reference)
{
    const QString fileName = askSaveFileName(parent, csvQuestion, folder, baseName);
    if (fileName.isEmpty())
        return;
    saveCsv(curves, fileName, inputs, reference);
    // Only a folder that took the file is worth starting in again.
    folder = QFileInfo(fileName).absolutePath();
}

void refuseUnwritableCsv(const QString& fileName, const QStringList& inputs)
{
    refuseUnwritableOutput(fileName, csvWord, inputs);
}

void saveCsv(const std::vector<const Curve*>& curves, const QString& fileName, const QStringList& inputs,
             const Curve* reference)
{
    // Checked before csvText() runs, so a name that is refused costs no work on the points.
    refuseUnwritableCsv(fileName, inputs);
    // Made before the file is: no memory for the text, no file.
    const QByteArray text = csvText(curves, reference);
    writeFileChecked(fileName, csvWord, inputs, [&text](QIODevice& device) { device.write(text); });
}

} // namespace app
