#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace app {

class Curve;

// Asks for a CSV file, offering `baseName` in `folder` (the last folder used
// when empty), and writes the curves' points there, with their differences
// to `reference` when there is one; remembers the folder. Cancelling writes
// nothing; a failed write throws, naming the file.
void askAndSaveCsv(QWidget* parent, const std::vector<const Curve*>& curves, const QString& baseName,
                   QString& folder, const QStringList& inputs, const Curve* reference = nullptr);

// Throws SaveError when no CSV file may be written under `fileName` (see
// whyNotWritable), before any work is done for it.
void refuseUnwritableCsv(const QString& fileName, const QStringList& inputs);

// Writes the curves' points as the CSV file `fileName`, without asking,
// through the checked write: whole or not at all, and never over one of
// `inputs`, a link or anything but a regular file.
void saveCsv(const std::vector<const Curve*>& curves, const QString& fileName, const QStringList& inputs,
             const Curve* reference = nullptr);

} // namespace app
