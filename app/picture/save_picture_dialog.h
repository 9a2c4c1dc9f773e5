#pragma once

#include <QString>

class QWidget;

namespace app {

// Asks where to save the picture, with a PNG and an SVG filter, in `folder`
// (the current folder when it is empty or in a special file system) with
// `baseName` filled in. Returns the chosen file name, ending in .png or .svg
// (the selected filter's extension is added when the typed name has neither),
// or an empty string when the user cancels.
QString askPictureFileName(QWidget* parent, const QString& folder, const QString& baseName);

} // namespace app
