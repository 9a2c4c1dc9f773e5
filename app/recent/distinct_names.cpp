#include "app/recent/distinct_names.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace app {

namespace {

// The last `count` parts of `parts`, or the whole path when that is all.
QString tail(const QStringList& parts, qsizetype count, const QString& path)
{
    return count >= parts.size() ? path : parts.mid(parts.size() - count).join(QLatin1Char('/'));
}

} // namespace

QStringList distinctNames(const QStringList& paths)
{
    std::vector<QStringList> parts;
    for (const QString& path : paths)
        parts.push_back(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    QStringList names;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QStringList& mine = parts[std::size_t(i)];
        qsizetype count = 1;
        for (qsizetype j = 0; j < paths.size(); ++j) {
            if (j == i)
                continue;
            const QStringList& other = parts[std::size_t(j)];
            // One part more than the two share at their ends.
            qsizetype shared = 0;
            while (shared < mine.size() && shared < other.size()
                   && mine[mine.size() - 1 - shared] == other[other.size() - 1 - shared])
                ++shared;
            count = std::max(count, shared + 1);
        }
        names << QDir::toNativeSeparators(tail(mine, count, paths[i]));
    }
    return names;
}

} // namespace app
