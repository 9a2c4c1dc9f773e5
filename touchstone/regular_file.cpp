/*
 * Opens a path through the platform's own calls, refuses what is not a regular file, and reads
 * bytes at given offsets. The members are written twice, for Windows and for POSIX, and both
 * halves must behave alike. The constructor checks the open handle, not the path, then takes the
 * stamp that later calls of currentStamp are compared with. Because the stamp also comes from the
 * handle, it keeps describing the opened file even if another one takes over its name. Failures
 * end in fail, which throws with the path and a reason.
 */
#include "regular_file.h"

#include "quoted_input.h"
#include "touchstone_error.h"

#include <algorithm>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace touchstone {

namespace {

const char notRegularReason[] = "not a regular file";

// A folder can be opened without any call failing, so there is no system error to quote and the
// text is made from the error code instead.
std::string isDirectoryReason()
{
    return std::make_error_code(std::errc::is_a_directory).message();
}

} // namespace

void RegularFile::fail(const std::string& reason) const
{
    throw Error("Unable to open file \"" + shownPath(m_path) + "\": " + reason);
}

#ifdef _WIN32

namespace {

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

// Must directly follow the failed call, since another system call in between may replace the last
// error.
void RegularFile::failWithSystemReason() const
{
    fail(std::error_code(int(GetLastError()), std::system_category()).message());
}

// Others may go on writing: the file stays open as long as its lines are
// kept, and a change is noticed by its stamp.
RegularFile::RegularFile(const std::filesystem::path& path) : m_path(path)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, so that it can be refused below with
    // its own reason.
    const HANDLE handle
        = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        failWithSystemReason();
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information)) {
        // A constructor that throws runs no destructor, so the handle is closed here before fail
        // throws.
        CloseHandle(handle);
        fail(notRegularReason);
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        CloseHandle(handle);
        fail(isDirectoryReason());
    }
    m_stampAtOpening = currentStamp();
}

RegularFile::~RegularFile()
{
    CloseHandle(asHandle(m_handle));
}

FileStamp RegularFile::currentStamp() const
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(asHandle(m_handle), &information))
        failWithSystemReason();
    FileStamp stamp;
    // The size comes in two 32-bit halves, widened before the shift: high 1 and low 5 give
    // 4294967301.
    stamp.size = std::uint64_t(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    stamp.modified = std::int64_t(std::uint64_t(information.ftLastWriteTime.dwHighDateTime) << 32
                                  | information.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

std::size_t RegularFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        // The offset travels with each call, so a read does not depend on where another reader
        // left off. It is split in two: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
        OVERLAPPED position{};
        position.Offset = DWORD(offset + done);
        position.OffsetHigh = DWORD((offset + done) >> 32);
        // ReadFile takes a 32-bit count, so a larger request is read in steps of at most 1 GiB.
        const DWORD wanted = DWORD(std::min<std::size_t>(size - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(asHandle(m_handle), buffer + done, wanted, &got, &position)) {
            // A read that starts at or beyond the end is reported as this error, which here means
            // a short count and no failure.
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            failWithSystemReason();
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

#else

void RegularFile::failWithSystemReason() const
{
    // An errno of 0 would read as success, so EIO stands in for it.
    fail(std::error_code(errno != 0 ? errno : EIO, std::generic_category()).message());
}

// O_NONBLOCK: opening a pipe without a writer would otherwise wait for one.
RegularFile::RegularFile(const std::filesystem::path& path) : m_path(path)
{
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        failWithSystemReason();
    m_handle = descriptor;
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        // close may overwrite errno, so the reason fstat gave is put back before it is turned into
        // a message.
        const int reason = errno;
        ::close(descriptor);
        errno = reason;
        failWithSystemReason();
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        fail(S_ISDIR(status.st_mode) ? isDirectoryReason() : std::string(notRegularReason));
    }
    m_stampAtOpening = currentStamp();
}

RegularFile::~RegularFile()
{
    ::close(int(m_handle));
}

FileStamp RegularFile::currentStamp() const
{
    struct stat status;
    if (::fstat(int(m_handle), &status) != 0)
        failWithSystemReason();
    FileStamp stamp;
    stamp.size = std::uint64_t(status.st_size);
    // Nanoseconds in one number: 2 s and 5 ns give 2000000005.
    stamp.modified = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

std::size_t RegularFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's own position alone, so readers sharing it do not move each
        // other.
        const ssize_t got = ::pread(int(m_handle), buffer + done, size - done, off_t(offset + done));
        if (got < 0) {
            // A signal came before anything was read; the same piece is asked for again.
            if (errno == EINTR)
                continue;
            failWithSystemReason();
        }
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

#endif

} // namespace touchstone
