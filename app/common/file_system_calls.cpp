/*
 * Wraps the system calls for creating, filling, syncing and renaming a file, with one set for
 * Windows and one for POSIX systems. The write loop is shared and relies on the platform's
 * writeSome, which may take only part of the data. Each function sets the error on failure but
 * does not clear it on success, so callers must pass in a cleared one.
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
#include <unistd.h>
#endif

namespace app {

#ifdef _WIN32

int createNewFile(const std::filesystem::path& path, std::error_code& error)
{
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                  _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        error.assign(errno, std::generic_category());
    return descriptor;
}

namespace {

long long writeSome(int descriptor, const char* data, std::size_t size)
{
    // _write returns an int, so a request is capped at 1 GiB to keep the count positive; writeAll
    // comes back for the rest.
    return _write(descriptor, data, unsigned(std::min<std::size_t>(size, 1u << 30)));
}

} // namespace

void syncAndClose(int descriptor, std::error_code& error)
{
    if (_commit(descriptor) != 0)
        error.assign(errno, std::generic_category());
    // The descriptor is closed even after a failed commit, and the first error is the one kept.
    if (_close(descriptor) != 0 && !error)
        error.assign(errno, std::generic_category());
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error.assign(int(GetLastError()), std::system_category());
}

#else

int createNewFile(const std::filesystem::path& path, std::error_code& error)
{
    // O_EXCL makes the check for an existing name and the creation one step; the umask still
    // narrows the 0666 mode.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0)
        error.assign(errno, std::generic_category());
    return descriptor;
}

namespace {

long long writeSome(int descriptor, const char* data, std::size_t size)
{
    ssize_t written;
    // A signal that arrives before anything is written gives EINTR, which calls for another try,
    // not a failure.
    do
        written = ::write(descriptor, data, size);
    while (written < 0 && errno == EINTR);
    return written;
}

} // namespace

void syncAndClose(int descriptor, std::error_code& error)
{
    // A file system that cannot sync says so with EINVAL; that is no loss.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        error.assign(errno, std::generic_category());
    if (::close(descriptor) != 0 && errno != EINTR && !error)
        error.assign(errno, std::generic_category());
}

void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        error.assign(errno, std::generic_category());
}

#endif

void writeAll(int descriptor, const char* data, std::size_t size, std::error_code& error)
{
    while (size > 0) {
        const long long written = writeSome(descriptor, data, size);
        if (written <= 0) {
            // A result of zero sets no errno, so it is reported as a full disk; going on instead
            // could loop forever.
            error.assign(written < 0 ? errno : ENOSPC, std::generic_category());
            return;
        }
        data += written;
        size -= std::size_t(written);
    }
}

} // namespace app
