#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace app {

// Loads the files one after another, each as if it had been loaded alone. An
// error ends that file's load and shows the error dialog; "OK" goes on with
// the next file, "Abort" ends the program.
void loadEach(QWidget* dialogParent, const QStringList& files, const std::function<void(const QString&)>& loadOne);

} // namespace app
