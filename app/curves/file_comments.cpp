/*
 * Walks a file's lines from the top and gathers its heading comments, stopping at the first line
 * of another kind or once enough are found. Each is stripped of its mark, trimmed and shortened
 * before it is kept.
 */
#include "app/curves/file_comments.h"

#include "touchstone/touchstone_error.h"

#include <string_view>

namespace app {

namespace {

std::string_view trimmedFront(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

QString cut(QString text, int maxLength)
{
    text = text.trimmed();
    if (text.size() <= maxLength)
        return text;
    // One place is left for the ellipsis: with a limit of 80, 79 characters stay.
    return text.left(maxLength - 1).trimmed() + QChar(0x2026);
}

} // namespace

QStringList leadingComments(const touchstone::TextLines& lines, int maxLines, int maxLength)
{
    QStringList comments;
    try {
        touchstone::LineWalker walker(lines);
        std::string_view line;
        while (comments.size() < maxLines && walker.next(line)) {
            const std::string_view text = trimmedFront(line);
            if (text.empty() || text.front() == '#' || text.front() == '[')
                continue;
            if (text.front() != '!')
                break;
            const QString comment = cut(QString::fromUtf8(text.substr(1)), maxLength);
            // A bare "!" is dropped and does not count towards `maxLines`.
            if (!comment.isEmpty())
                comments << comment;
        }
    } catch (const touchstone::Error&) {
        // The reading of the points reports the failure.
    }
    return comments;
}

} // namespace app
