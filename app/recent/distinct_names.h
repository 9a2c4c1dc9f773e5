#pragma once

#include <QStringList>

namespace app {

// For each of `paths` (absolute, with "/"), as little of it as tells it from
// the others: its file name, with as many of the folders above as it takes
// ("40m/antenna.s1p" beside "20m/antenna.s1p"), in the platform's way of
// writing paths.
QStringList distinctNames(const QStringList& paths);

} // namespace app
