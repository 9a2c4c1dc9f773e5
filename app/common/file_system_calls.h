#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

// What writing a file whole needs of the system beyond std::filesystem, one
// branch per platform. Plain C++ with the system's own calls.

namespace app {

// Creates `path` for writing; fails (-1 and `error`) when anything of that
// name exists already, a link included.
int createNewFile(const std::filesystem::path& path, std::error_code& error);

// Writes all `size` bytes, or sets `error`: a write the system takes only in
// part is gone on with, never taken as done.
void writeAll(int descriptor, const char* data, std::size_t size, std::error_code& error);

// Hands what was written to the storage and closes the file; `error` tells
// what failed, a full disk found only now included.
void syncAndClose(int descriptor, std::error_code& error);

// Gives `from` the name `to` in one step, replacing the file of that name.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// What reading a small file found, beside its bytes.
enum class SmallFileRead { Read, Missing, NotRegular, TooLarge, Failed };

// Reads the whole of `path` when it is a regular file (a link to one is
// followed) of at most `maxBytes`; never waits on a pipe or a device, which
// are NotRegular. `error` tells why for Failed.
SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                            std::error_code& error);
// True when `path` itself is a symbolic link, or on Windows any reparse
// point (a junction, a mount point too), which the standard library there
// follows without telling.
bool isLink(const std::filesystem::path& path);

} // namespace app
