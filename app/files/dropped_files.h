#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace app {

// Whether a drop holds only local files and folders, which the window takes.
bool holdsLocalFiles(const QMimeData& data);

// The files a drop loads, in the order dropped: a file as it is, a folder as
// the ".s1p" files directly in it, sorted by name. Names are kept as the
// system's bytes (see fileNameFromSystem).
QStringList droppedFiles(const QMimeData& data);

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
