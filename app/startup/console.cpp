/*
 * Finds out whether output goes to a Windows console and writes to it there. useStartingConsole
 * attaches the parent's console and reopens the streams that were not handed over; writeToConsole
 * asks the handle behind a stream for its console mode and, by returning false, leaves other
 * targets to the caller. Elsewhere the first does nothing and the second returns false.
 */
#include "app/startup/console.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace app {

#ifdef _WIN32

namespace {

bool handedOver(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void useStartingConsole()
{
    const bool output = handedOver(STD_OUTPUT_HANDLE);
    const bool errors = handedOver(STD_ERROR_HANDLE);
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))));
    if (!errors && std::freopen("CONOUT$", "w", stderr))
        SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
}

bool writeToConsole(std::FILE* stream, const QString& text)
{
    const int descriptor = _fileno(stream);
    if (descriptor < 0)
        return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    // What stdio still holds goes out first, so that earlier text stays ahead of what is written
    // past its buffer.
    std::fflush(stream);
    const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
    DWORD left = DWORD(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(handle, characters, left, &written, nullptr) || written == 0)
            break;
        characters += written;
        left -= written;
    }
    return true;
}

#else

void useStartingConsole()
{
}

bool writeToConsole(std::FILE*, const QString&)
{
    return false;
}

#endif

} // namespace app
