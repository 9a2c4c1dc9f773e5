/*
 * Asks for a file name with a dialog that lives for one question: prepareSaveDialog sets what all
 * save dialogs share, then askSaveFileName adds the filters, suffix and name and blocks until it
 * is closed.
 */
#include "app/common/save_dialog.h"

#include "app/common/start_folder.h"

#include <QFileDialog>

namespace app {

void prepareSaveDialog(QFileDialog& dialog, const QString& objectName, const QString& folder)
{
    dialog.setObjectName(objectName);
    // Qt wants this option set before the other properties, as it decides which dialog they apply
    // to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(dialogStartFolder(folder));
}

QString askSaveFileName(QWidget* parent, const SaveQuestion& question, const QString& folder,
                        const QString& baseName)
{
    QFileDialog dialog(parent, question.title);
    prepareSaveDialog(dialog, question.objectName, folder);
    dialog.setNameFilters(question.filters);
    // The dialog asks before replacing a file by the name with this added.
    dialog.setDefaultSuffix(question.suffix);
    dialog.selectFile(baseName + QLatin1Char('.') + question.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace app
