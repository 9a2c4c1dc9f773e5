#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace app {

// File names exactly as the system keeps them. On Windows a name is UTF-16,
// as a QString is. Elsewhere it is bytes that need not be UTF-8; Qt turns
// such bytes into U+FFFD and loses the name, so here each byte that is not
// part of valid UTF-8 is carried as the lone surrogate U+DC80 ... U+DCFF and
// turned back into that byte when the file is opened.
QString fileNameFromSystem(const QByteArray& name);
QByteArray fileNameForSystem(const QString& fileName);

// The path the reader and the writers open for a file name.
std::filesystem::path toPath(const QString& fileName);
QString fromPath(const std::filesystem::path& path);

// A file name as messages, the legend and the read-out show it: bytes that
// are not UTF-8, control and invisible characters written out as the reader
// writes them out in what it quotes from a file ("\xFF", "\x1B", "\uFEFF").
// On Windows with the system's separators.
QString shownFileName(const QString& fileName);

} // namespace app
