#include "app/files/dropped_files.h"

#include "app/common/command_guard.h"
#include "app/common/native_paths.h"
#include "formats/format_detection.h"
#include "touchstone/regular_file.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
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

// Whether the program reads the file without being told anything: a
// Touchstone file by its name, any other by what its first 64 KiB name it.
// A table whose columns are not known, or a file whose kind is a guess (a
// README starting with "#", a JSON file, any ".out"), is not asked about.
// Never more than those bytes is read, and nothing waits on a pipe.
bool readsOnItsOwn(const std::filesystem::path& path)
{
    if (formats::hasTouchstoneName(path))
        return true;
    try {
        const touchstone::RegularFile file(path);
        std::string head(std::size_t(65536), '\0');
        head.resize(file.readAt(0, head.data(), head.size()));
        return formats::detectFormat(touchstone::TextLines::fromBytes(std::move(head), path)).told;
    } catch (const touchstone::Error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The files directly in a folder that the program reads on its own (any
// name, hidden ones too, links to files as well), sorted by name, their
// names kept byte for byte.
QStringList readableFilesIn(const std::filesystem::path& folder)
{
    QStringList files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_regular_file(kindError) && readsOnItsOwn(it->path()))
            files << fromPath(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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

QStringList droppedPaths(const QMimeData& data)
{
    QStringList paths;
    if (!holdsLocalFiles(data))
        return paths;
    for (const QUrl& url : data.urls())
        paths << localFileOf(url);
    return paths;
}

QStringList filesToLoad(const QStringList& dropped)
{
    QStringList files;
    for (const QString& path : dropped) {
        std::error_code error;
        if (std::filesystem::is_directory(toPath(path), error))
            files << readableFilesIn(toPath(path));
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
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (holdsLocalFiles(*drop->mimeData())) {
            drop->acceptProposedAction();
            // Folders are looked into after the drop, which the program the
            // files came from waits for.
            const QStringList dropped = droppedPaths(*drop->mimeData());
            QTimer::singleShot(0, this, [this, dropped] {
                QStringList files;
                guardedEvent(static_cast<QWidget*>(parent()), [&] {
                    // A folder of thousands of files takes a moment.
                    const WaitCursor waiting;
                    files = filesToLoad(dropped);
                });
                m_load(files);
            });
        }
        return true;
    }
    return false;
}

} // namespace app
