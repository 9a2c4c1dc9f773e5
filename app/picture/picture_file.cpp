/*
 * Picks the format from the file name and writes a ChartPicture in it. savePicture() checks the
 * extension, then the target, and only then draws, so a refused name costs no drawing.
 */
#include "app/picture/picture_file.h"

#include "app/common/checked_write.h"
#include "app/common/native_paths.h"
#include "app/picture/chart_picture.h"

#include <QFileInfo>
#include <QImageWriter>

#include <stdexcept>

namespace app {

namespace {

const QString pictureWord = QStringLiteral("picture");

[[noreturn]] void failToSave(const QString& fileName, const QString& reason)
{
    // Both texts go in with one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    throw SaveError(QStringLiteral("Unable to save picture \"%1\": %2")
                                 .arg(shownFileName(fileName), reason)
                                 .toStdString());
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString& fileName)
{
    // What follows the last dot decides, in upper or lower case: "plot.PNG" is Png, while
    // "plot.svg.txt" and a name without a dot give no format.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Png;
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Svg;
    return std::nullopt;
}

void refuseUnwritablePicture(const QString& fileName, const QStringList& inputs)
{
    refuseUnwritableOutput(fileName, pictureWord, inputs);
}

void savePicture(ChartPicture& picture, const QString& fileName, const QStringList& inputs)
{
    const std::optional<PictureFormat> format = pictureFormatOf(fileName);
    if (!format)
        failToSave(fileName, QStringLiteral("the name must end in .png or .svg"));
    refuseUnwritablePicture(fileName, inputs);

    // Drawn before the file is made: no memory for the image, no file.
    QImage image;
    if (*format == PictureFormat::Png) {
        image = picture.toImage();
        if (image.isNull())
            failToSave(fileName, QStringLiteral("not enough memory to draw a picture of %1 x %2 pixels")
                                     .arg(picture.size().width())
                                     .arg(picture.size().height()));
    }
    // The PNG is encoded from the image drawn above; the SVG is drawn straight into the device, so
    // a lack of memory for it shows only during the write.
    writeFileChecked(fileName, pictureWord, inputs, [&](QIODevice& device) {
        if (*format == PictureFormat::Svg) {
            picture.writeSvg(device);
            return;
        }
        QImageWriter writer(&device, "png");
        // The callback returns nothing, so an exception is its way to report a failed write.
        if (!writer.write(image))
            throw std::runtime_error(writer.errorString().toStdString());
    });
}

} // namespace app
