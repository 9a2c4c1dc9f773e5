#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace app {

// Whether a drop holds only local files and folders, which the window takes.
bool holdsLocalFiles(const QMimeData& data);

// The files and folders of a drop, in the order dropped. Names are kept as
// the system's bytes (see fileNameFromSystem).
QStringList droppedPaths(const QMimeData& data);

// The files those load: a file as it is, a folder as the files directly in
// it that the program reads without being asked their columns (Touchstone
// files by their names, analysers' and models' files by their first lines),
// sorted by name.
QStringList filesToLoad(const QStringList& dropped);

// Makes `window` take drops of local files and hand them to `load`, just
// after the drop: loading may show the error dialog, and the program the
// files were dragged from must not wait for it.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    FileDropTarget(QWidget* window, std::function<void(const QStringList&)> load);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeDrop(QEvent* event);

    std::function<void(const QStringList&)> m_load;
};

} // namespace app
