#include "app/picture/picture_file.h"

#include "app/picture/chart_picture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <stdexcept>

namespace app {

namespace {

[[noreturn]] void failToSave(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("Unable to save picture \"%1\": %2").arg(fileName, reason).toStdString());
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Png;
    if (suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
        return PictureFormat::Svg;
    return std::nullopt;
}

void savePicture(ChartPicture& picture, const QString& fileName)
{
    const std::optional<PictureFormat> format = pictureFormatOf(fileName);
    if (!format)
        failToSave(fileName, QStringLiteral("the name must end in .png or .svg"));

    // Drawn before the file is opened: no memory for the image, no file.
    QImage image;
    if (*format == PictureFormat::Png) {
        image = picture.toImage();
        if (image.isNull())
            failToSave(fileName, QStringLiteral("not enough memory for a picture of %1 x %2 pixels")
                                     .arg(picture.size().width())
                                     .arg(picture.size().height()));
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        failToSave(fileName, file.errorString());
    if (*format == PictureFormat::Png) {
        QImageWriter writer(&file, "png");
        if (!writer.write(image))
            failToSave(fileName, file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
    } else {
        picture.writeSvg(file);
    }
    if (!file.commit())
        failToSave(fileName, file.errorString());
}

} // namespace app
