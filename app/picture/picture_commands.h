#pragma once

#include <QString>

class QWidget;

namespace app {

class ChartPicture;

// Save: asks for a PNG or SVG file, offering `baseName` in `folder`, and
// writes the picture there; once written, `folder` becomes the folder saved
// to.
void askAndSavePicture(QWidget* parent, ChartPicture& picture, const QString& baseName, QString& folder);

// Copy: the picture goes to the clipboard as an image.
void copyPicture(ChartPicture& picture);

} // namespace app
