#include "app/files/dropped_files.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace app {

bool holdsLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) {
        return url.isLocalFile() && !url.toLocalFile().isEmpty();
    });
}

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    if (!holdsLocalFiles(data))
        return files;
    for (const QUrl& url : data.urls()) {
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        const QDir folder(path);
        const QStringList names =
            folder.entryList({QStringLiteral("*.s1p")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names)
            files << folder.filePath(name);
    }
    return files;
}

FileDropTarget::FileDropTarget(QWidget* window, std::function<void(const QStringList&)> load)
    : QObject(window), m_load(std::move(load))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (holdsLocalFiles(*enter->mimeData()))
            enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (holdsLocalFiles(*drop->mimeData())) {
            drop->acceptProposedAction();
            const QStringList files = droppedFiles(*drop->mimeData());
            QTimer::singleShot(0, this, [this, files] { m_load(files); });
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
