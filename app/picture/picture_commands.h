#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace app {

class ChartPicture;

// Save: asks for a PNG or SVG file, offering `baseName` in `folder`, and
// writes the picture there; once written, `folder` becomes the folder saved
// to. None of `inputs`, the files the picture shows, is ever written over.
void askAndSavePicture(QWidget* parent, ChartPicture& picture, const QString& baseName, QString& folder,
                       const QStringList& inputs);

// Copy: the picture goes to the clipboard as an image.
void copyPicture(ChartPicture& picture);

} // namespace app
