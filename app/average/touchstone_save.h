#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace app {

class Curve;

// Asks for a file, offering the curve's name in `folder` (the last folder
// used when empty), and writes the curve's sweep there as a one-port
// Touchstone file (touchstone::writeTouchstone: "# Hz S RI R <ohms>", every
// number reading back to the same double), what it is made of as its
// comment; remembers the folder. Cancelling writes nothing; a refused or
// failed write throws SaveError, naming the file.
void askAndSaveTouchstone(QWidget* parent, const Curve& curve, QString& folder, const QStringList& inputs);

// The same without asking, through the checked write: whole or not at all,
// and never over one of `inputs`, a link or anything but a regular file.
void saveTouchstone(const Curve& curve, const QString& fileName, const QStringList& inputs);

} // namespace app
