/*
 * Splits paths purely as text, by the last separator or dot, without asking the file system.
 */
#include "app/files/file_names.h"

#include <QStringView>

#include <algorithm>

namespace app {

QString fileNamePart(const QString& path, PathRules rules)
{
    const QStringView separators = rules == PathRules::Windows ? QStringView(u"\\/:") : QStringView(u"/");
    // Without a separator this stays -1, so mid(0) returns the whole path; a path ending in one
    // gives an empty name.
    qsizetype cut = -1;
    for (const QChar separator : separators)
        cut = std::max(cut, path.lastIndexOf(separator));
    return path.mid(cut + 1);
}

QString shortName(const QString& path, PathRules rules)
{
    const QString name = fileNamePart(path, rules);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.b.s1p" gives "a.b", while ".s1p" has its dot at 0 and stays whole.
    return dot > 0 ? name.left(dot) : name;
}

} // namespace app
