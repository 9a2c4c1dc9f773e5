/*
 * Gives a file dialog the shared setup for saving, including its start folder.
 */
#include "app/common/save_dialog.h"

#include "app/common/start_folder.h"

#include <QFileDialog>

namespace app {

void prepareSaveDialog(QFileDialog& dialog, const QString& objectName, const QString& folder)
{
    dialog.setObjectName(objectName);
    // Qt wants this option set before the dialog's other properties are changed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(dialogStartFolder(folder));
}

} // namespace app
