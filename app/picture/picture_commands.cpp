/*
 * Connects the user's save and copy commands to the picture code; failures travel to the caller as
 * exceptions, while a cancelled dialog just returns.
 */
#include "app/picture/picture_commands.h"

#include "app/picture/chart_picture.h"
#include "app/picture/picture_file.h"
#include "app/picture/save_picture_dialog.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <stdexcept>

namespace app {

void askAndSavePicture(QWidget* parent, ChartPicture& picture, const QString& baseName, QString& folder,
                       const QStringList& inputs)
{
    const QString fileName = askPictureFileName(parent, folder, baseName);
    if (fileName.isEmpty())
        return;
    // Throws on failure, which skips the assignment below and leaves the caller's folder
    // unchanged.
    savePicture(picture, fileName, inputs);
    // Only a folder that took the picture is worth starting in again.
    folder = QFileInfo(fileName).absolutePath();
}

void copyPicture(ChartPicture& picture)
{
    const QImage image = picture.toImage();
    // Checked before the clipboard is touched, so its old content survives a failure.
    if (image.isNull())
        throw std::runtime_error("Not enough memory to copy the picture");
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace app
