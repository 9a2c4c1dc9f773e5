#include "app/csv/csv_commands.h"

#include "app/common/checked_write.h"
#include "app/common/save_dialog.h"
#include "app/csv/csv_text.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QIODevice>

namespace app {

namespace {

const QString csvWord = QStringLiteral("CSV file");

QString askCsvFileName(QWidget* parent, const QString& folder, const QString& baseName)
{
    QFileDialog dialog(parent, QStringLiteral("Save points as CSV"));
    prepareSaveDialog(dialog, QStringLiteral("SaveCsvDialog"), folder);
    dialog.setNameFilters({QStringLiteral("CSV file (*.csv)"), QStringLiteral("All files (*)")});
    // The dialog asks before replacing a file by the name with this added.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(baseName + QStringLiteral(".csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void askAndSaveCsv(QWidget* parent, const std::vector<const Curve*>& curves, const QString& baseName,
                   QString& folder, const QStringList& inputs, const Curve* reference)
{
    const QString fileName = askCsvFileName(parent, folder, baseName);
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
    refuseUnwritableCsv(fileName, inputs);
    // Made before the file is: no memory for the text, no file.
    const QByteArray text = csvText(curves, reference);
    writeFileChecked(fileName, csvWord, inputs, [&text](QIODevice& device) { device.write(text); });
}

} // namespace app
