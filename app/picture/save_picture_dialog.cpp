#include "app/picture/save_picture_dialog.h"

#include "app/common/start_folder.h"
#include "app/picture/picture_file.h"

#include <QFileDialog>

namespace app {

namespace {

const QString pngFilter = QStringLiteral("PNG image (*.png)");
const QString svgFilter = QStringLiteral("SVG image (*.svg)");

QString extensionOf(const QString& filter)
{
    return filter == svgFilter ? QStringLiteral("svg") : QStringLiteral("png");
}

} // namespace

QString askPictureFileName(QWidget* parent, const QString& folder, const QString& baseName)
{
    // A fresh dialog each time: one used again keeps the completion list of
    // its last use.
    QFileDialog dialog(parent, QStringLiteral("Save picture"));
    dialog.setObjectName(QStringLiteral("SavePictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({pngFilter, svgFilter});
    dialog.setDirectory(dialogStartFolder(folder));
    // The dialog asks before replacing a file by the name with this added.
    dialog.setDefaultSuffix(extensionOf(pngFilter));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    dialog.selectFile(baseName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString chosen = dialog.selectedFiles().constFirst();
    if (!pictureFormatOf(chosen))
        chosen += QLatin1Char('.') + extensionOf(dialog.selectedNameFilter());
    return chosen;
}

} // namespace app
