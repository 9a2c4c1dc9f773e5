/*
 * Runs the save dialog and makes sure the returned name has an extension that pictureFormatOf()
 * accepts, with the selected filter deciding which one is added.
 */
#include "app/picture/save_picture_dialog.h"

#include "app/common/save_dialog.h"
#include "app/picture/picture_file.h"

#include <QFileDialog>

namespace app {

namespace {

const QString pngFilter = QStringLiteral("PNG image (*.png)");
const QString svgFilter = QStringLiteral("SVG image (*.svg)");

QString extensionOf(const QString& filter)
{
    // Any filter text other than the SVG one counts as PNG.
    return filter == svgFilter ? QStringLiteral("svg") : QStringLiteral("png");
}

} // namespace

QString askPictureFileName(QWidget* parent, const QString& folder, const QString& baseName)
{
    QFileDialog dialog(parent, QStringLiteral("Save picture"));
    prepareSaveDialog(dialog, QStringLiteral("SavePictureDialog"), folder);
    dialog.setNameFilters({pngFilter, svgFilter});
    // The dialog asks before replacing a file by the name with this added.
    dialog.setDefaultSuffix(extensionOf(pngFilter));
    // The dialog holds a single default suffix, so it has to follow each change of filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    dialog.selectFile(baseName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString chosen = dialog.selectedFiles().constFirst();
    // The dialog adds its suffix only to names that have none, so "plot.txt" under the SVG filter
    // arrives here unchanged and becomes "plot.txt.svg".
    if (!pictureFormatOf(chosen))
        chosen += QLatin1Char('.') + extensionOf(dialog.selectedNameFilter());
    return chosen;
}

} // namespace app
