/*
 * Takes files and folders dropped on a window and passes their paths to a callback. An event
 * filter on the window sees the drag enter and the drop first; both are accepted only if every URL
 * is a local file. On a drop, folders are expanded to the files in them at once, but the callback
 * runs later from the event loop.
 */
#include "app/files/dropped_files.h"

#include "app/common/command_guard.h"
#include "app/common/native_paths.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace app {

namespace {

// The file a URL names, byte for byte: Qt's own toLocalFile() turns bytes
// that are not UTF-8 into U+FFFD, but the URL keeps them percent-encoded.
QString localFileOf(const QUrl& url)
{
#ifdef Q_OS_WIN
    return url.toLocalFile();
#else
    // toLocalFile() puts the host in front of the path, which path() alone would lose.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing: a name byte 0xE9 arrives
    // as "%E9" and is decoded to that same byte.
    return fileNameFromSystem(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
#endif
}

// The ".s1p" files directly in a folder (any case, hidden ones too, links
// to files as well), sorted by name, their names kept byte for byte.
QStringList s1pFilesIn(const std::filesystem::path& folder)
{
    QStringList files;
    std::error_code error;
    // A folder that cannot be read ends the loop without an exception. is_regular_file() reports
    // into the same error, but the increment sets it anew before the next test, so an entry that
    // fails there is only skipped.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const QString name = fromPath(it->path().filename());
        if (name.endsWith(QLatin1String(".s1p"), Qt::CaseInsensitive) && it->is_regular_file(error))
            files << fromPath(it->path());
    }
    // The iterator promises no order. QString's "<" compares character codes, so "B.s1p" comes
    // before "a.s1p".
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

bool holdsLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    // all_of() is true for an empty list, so data without URLs needs its own test. A single URL
    // that is not local refuses the whole drop.
    return !urls.isEmpty() && std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) {
        return url.isLocalFile() && !localFileOf(url).isEmpty();
    });
}

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    if (!holdsLocalFiles(data))
        return files;
    for (const QUrl& url : data.urls()) {
        const QString path = localFileOf(url);
        std::error_code error;
        // On failure this is false, so a path that cannot be examined is passed on as a file.
        if (std::filesystem::is_directory(toPath(path), error))
            files << s1pFilesIn(toPath(path));
        else
            files << path;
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
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    return guardedEvent(static_cast<QWidget*>(parent()), true, [&] { return takeDrop(event); });
}

bool FileDropTarget::takeDrop(QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (holdsLocalFiles(*enter->mimeData()))
            enter->acceptProposedAction();
        // True ends the handling here even when the data was refused, so the window's own handler
        // does not see the event.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (holdsLocalFiles(*drop->mimeData())) {
            drop->acceptProposedAction();
            // The paths are taken out now because the event's data may be gone when the timer
            // fires. With `this` as context, the call is dropped if the object is destroyed first.
            const QStringList files = droppedFiles(*drop->mimeData());
            QTimer::singleShot(0, this, [this, files] { m_load(files); });
        }
        return true;
    }
    return false;
}

} // namespace app
