/*
 * Converts file names between the system's form, QString and std::filesystem::path. On Windows
 * paths pass through as UTF-16. Elsewhere fileNameFromSystem and fileNameForSystem are each
 * other's inverse for any bytes, and the path functions and shownFileName go through them, so a
 * name that is not UTF-8 still opens the right file.
 */
#include "app/common/native_paths.h"

#include "touchstone/quoted_input.h"
#include "touchstone/utf8_sequence.h"

#include <QDir>
#include <QStringDecoder>
#include <QtGlobal>

#include <string_view>

namespace app {

#ifdef Q_OS_WIN

QString fileNameFromSystem(const QByteArray& name)
{
    return QString::fromLocal8Bit(name);
}

QByteArray fileNameForSystem(const QString& fileName)
{
    return fileName.toLocal8Bit();
}

std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(fileName.toStdWString());
}

QString fromPath(const std::filesystem::path& path)
{
    return QString::fromStdWString(path.native());
}

QString shownFileName(const QString& fileName)
{
    // Qt keeps paths with '/', but Windows users know theirs by '\\'.
    return QString::fromStdString(touchstone::shownText(QDir::toNativeSeparators(fileName).toStdString()));
}

#else

namespace {

// A byte is added to this base to carry it: 0xE9 becomes U+DCE9. Bytes below 0x80 are valid UTF-8
// by themselves and never need it.
constexpr char16_t escapedByteBase = 0xDC00;

bool isEscapedByte(char16_t unit)
{
    return unit >= escapedByteBase + 0x80 && unit <= escapedByteBase + 0xFF;
}

// A mark at the start of a name is part of the name, not a mark.
QString fromUtf8(const char* bytes, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes, size));
}

} // namespace

QString fileNameFromSystem(const QByteArray& name)
{
    QString fileName;
    fileName.reserve(name.size());
    // Valid sequences are gathered into a run and decoded together. For the bytes 61 E9 62 the run
    // "a" is added at E9, then U+DCE9, and the run "b" after the loop.
    qsizetype runStart = 0;
    qsizetype at = 0;
    while (at < name.size()) {
        const std::size_t length =
            touchstone::utf8SequenceAt(std::string_view(name.constData() + at, std::size_t(name.size() - at))).length;
        if (length > 0) {
            at += qsizetype(length);
            continue;
        }
        fileName += fromUtf8(name.constData() + runStart, at - runStart);
        fileName += QChar(char16_t(escapedByteBase + static_cast<unsigned char>(name[at])));
        runStart = ++at;
    }
    fileName += fromUtf8(name.constData() + runStart, at - runStart);
    return fileName;
}

QByteArray fileNameForSystem(const QString& fileName)
{
    QByteArray name;
    name.reserve(fileName.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) { name += fileName.mid(runStart, end - runStart).toUtf8(); };
    // U+1F4C1 is the pair D83D DCC1, whose second half lies in the range of the carried bytes;
    // taken alone it would be written as the byte 0xC1.
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const char16_t unit = fileName[i].unicode();
        // The second half of a pair is a letter's, not a byte's.
        if (QChar::isHighSurrogate(unit) && i + 1 < fileName.size() && fileName[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!isEscapedByte(unit))
            continue;
        // The text before the carried byte goes out first to keep the order; toUtf8 could not
        // encode the lone surrogate itself.
        flushRun(i);
        name += char(unit - escapedByteBase);
        runStart = i + 1;
    }
    flushRun(fileName.size());
    return name;
}

std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(fileNameForSystem(fileName).toStdString());
}

QString fromPath(const std::filesystem::path& path)
{
    return fileNameFromSystem(QByteArray::fromStdString(path.native()));
}

QString shownFileName(const QString& fileName)
{
    // Carried bytes are turned back first, because shownText works on the name's bytes.
    return QString::fromStdString(touchstone::shownText(fileNameForSystem(fileName).toStdString()));
}

#endif

} // namespace app
