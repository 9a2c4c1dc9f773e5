#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QIODevice;

namespace app {

// An output that was not written: refused, or failed on the way. Nothing of
// it is left and an older file of its name is as it was, so it is told as a
// plain warning, not as an error that may have damaged anything.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SaveError ("Unable to save <what> \"<file>\": <reason>")
// when `fileName` may not be written (see whyNotWritable), before any work
// is done for it.
void refuseUnwritableOutput(const QString& fileName, const QString& what, const QStringList& inputs);

// Writes a file whole or not at all; every output of the program goes
// through here. The output is refused as above; then `writeContent` writes
// to a new file beside it, every byte is checked, flushed and handed to the
// storage, and only then does the new file take the name, in one step. Any
// failure (a full disk, no memory, an exception from `writeContent`) removes
// the new file and leaves an older file of that name as it was. Throws
// std::runtime_error as above, the reason from the system or from what
// `writeContent` threw.
void writeFileChecked(const QString& fileName, const QString& what, const QStringList& inputs,
                      const std::function<void(QIODevice&)>& writeContent);

} // namespace app
