/*
 * Wraps the system calls for two jobs. A file is written whole by createNewFile, writeAll,
 * syncAndClose and then replaceFile, so that the final name only ever leads to finished content; a
 * small file is read by readSmallFile with a limit on its size. The four writing functions set
 * `error` on failure but do not clear it on success, so the caller starts with an empty one. The
 * descriptor belongs to the caller from createNewFile until syncAndClose, also when writeAll fails
 * in between.
 */
#include "app/common/file_system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace app {

namespace {

#ifdef _WIN32

// _write takes an unsigned count and returns an int, so one call is held to 1 GiB; writeAll comes
// back for the rest.
long long writeSome(int descriptor, const char* data, std::size_t size)
{
    return _write(descriptor, data, unsigned(std::min<std::size_t>(size, 1u << 30)));
}

long long readSome(int descriptor, char* data, std::size_t size)
{
    return _read(descriptor, data, unsigned(std::min<std::size_t>(size, 1u << 30)));
}

void closeFile(int descriptor)
{
    _close(descriptor);
}

#else

// A signal that arrives before anything is written gives EINTR, which is no failure, so the call
// is made again.
long long writeSome(int descriptor, const char* data, std::size_t size)
{
    ssize_t written;
    do
        written = ::write(descriptor, data, size);
    while (written < 0 && errno == EINTR);
    return written;
}

long long readSome(int descriptor, char* data, std::size_t size)
{
    ssize_t count;
    do
        count = ::read(descriptor, data, size);
    while (count < 0 && errno == EINTR);
    return count;
}

void closeFile(int descriptor)
{
    ::close(descriptor);
}

#endif

// The rest of a small file's read, on its open descriptor, which it closes.
SmallFileRead readOpened(int descriptor, std::size_t maxBytes, std::string& bytes, std::error_code& error)
{
    bytes.clear();
    char block[65536];
    SmallFileRead result = SmallFileRead::Read;
    for (;;) {
        const long long count = readSome(descriptor, block, sizeof block);
        if (count < 0) {
            // Taken before closeFile, which may change errno.
            error.assign(errno, std::generic_category());
            result = SmallFileRead::Failed;
            break;
        }
        if (count == 0)
            break;
        // Checked before appending, so `bytes` never grows past the limit, even when the file
        // grows while it is read. With maxBytes 100000, blocks of 65536 and 34464 bytes are
        // accepted; one byte more makes 100001 and gives TooLarge.
        if (bytes.size() + std::size_t(count) > maxBytes) {
            result = SmallFileRead::TooLarge;
            break;
        }
        bytes.append(block, std::size_t(count));
    }
    closeFile(descriptor);
    // A part of a file is not handed out as if it were the content.
    if (result != SmallFileRead::Read)
        bytes.clear();
    return result;
}

} // namespace

#ifdef _WIN32

int createNewFile(const std::filesystem::path& path, std::error_code& error)
{
    // _O_EXCL makes the call fail on an existing name instead of opening it, _O_BINARY keeps line
    // ends from being translated, and _O_NOINHERIT keeps child processes from holding the file
    // open.
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                  _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        error.assign(errno, std::generic_category());
    return descriptor;
}

void syncAndClose(int descriptor, std::error_code& error)
{
    if (_commit(descriptor) != 0)
        error.assign(errno, std::generic_category());
    // Closed even when the commit failed, or the descriptor would leak; the earlier error is kept,
    // as it is nearer the cause.
    if (_close(descriptor) != 0 && !error)
        error.assign(errno, std::generic_category());
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    // GetLastError gives a Windows code and not an errno value, hence the system category. Without
    // MOVEFILE_COPY_ALLOWED a move to another volume fails, so both names must be on the same one.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error.assign(int(GetLastError()), std::system_category());
}

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                            std::error_code& error)
{
    // No pipe nor device here sits under a file's name that a read could
    // wait on; what is not a regular file is refused before it is opened.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // status() sets `error` for a missing file too, so this case comes before the test of `error`
    // and clears it.
    if (status.type() == std::filesystem::file_type::not_found) {
        error.clear();
        return SmallFileRead::Missing;
    }
    if (error)
        return SmallFileRead::Failed;
    if (status.type() != std::filesystem::file_type::regular)
        return SmallFileRead::NotRegular;
    const int descriptor = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) {
        error.assign(errno, std::generic_category());
        return SmallFileRead::Failed;
    }
    return readOpened(descriptor, maxBytes, bytes, error);
}

bool isLink(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a path that does not
    // exist would pass for a link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

#else

int createNewFile(const std::filesystem::path& path, std::error_code& error)
{
    // With O_CREAT, O_EXCL refuses a symbolic link even when it leads nowhere. The mode 0666 is
    // narrowed by the process's umask.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0)
        error.assign(errno, std::generic_category());
    return descriptor;
}

void syncAndClose(int descriptor, std::error_code& error)
{
    // A file system that cannot sync says so with EINVAL; that is no loss.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        error.assign(errno, std::generic_category());
    // An interrupted close is not repeated: on Linux the descriptor is already released, and a
    // second close could hit one that another thread has just been given.
    if (::close(descriptor) != 0 && errno != EINTR && !error)
        error.assign(errno, std::generic_category());
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    // rename works only within one file system, so `from` has to be created on the same one as
    // `to`.
    if (::rename(from.c_str(), to.c_str()) != 0)
        error.assign(errno, std::generic_category());
}

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                            std::error_code& error)
{
    // Opened without waiting, so that a pipe with no writer cannot hold the
    // program; only then is the kind of file known for sure.
    int descriptor;
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // Nothing of that name, a file standing in for a folder included.
        if (errno == ENOENT || errno == ENOTDIR)
            return SmallFileRead::Missing;
        error.assign(errno, std::generic_category());
        return SmallFileRead::Failed;
    }
    struct stat status;
    // Asks about the open descriptor and not the path, so the file checked is the one read, even
    // if the name is given to another file in the meantime.
    if (::fstat(descriptor, &status) != 0) {
        error.assign(errno, std::generic_category());
        ::close(descriptor);
        return SmallFileRead::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return SmallFileRead::NotRegular;
    }
    return readOpened(descriptor, maxBytes, bytes, error);
}

bool isLink(const std::filesystem::path& path)
{
    // The error is dropped: a path that cannot be looked at counts as no link.
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

#endif

void writeAll(int descriptor, const char* data, std::size_t size, std::error_code& error)
{
    while (size > 0) {
        const long long written = writeSome(descriptor, data, size);
        // A write of zero bytes sets no errno and would repeat for ever, so it is reported as a
        // full disk.
        if (written <= 0) {
            error.assign(written < 0 ? errno : ENOSPC, std::generic_category());
            return;
        }
        data += written;
        size -= std::size_t(written);
    }
}

} // namespace app
