#pragma once

#include <QString>
#include <QStringList>

class TfrmMain;

namespace app {

// A kind of file --export writes, chosen by the output's extension: a new
// kind is one more entry in the list of exportOutputFor().
struct ExportOutput {
    // Lower case, without the dot.
    const char* extension;
    // Whether --size means anything to it.
    bool takesSize;
    // Throws when nothing may be written under the name (see whyNotWritable),
    // before any file is read.
    void (*refuse)(const QString& fileName, const QStringList& inputs);
    // Writes what the window shows once every file is in, whole or not at
    // all; throws with the text for the user.
    void (*write)(TfrmMain& window, const QString& fileName, const QStringList& inputs);
};

// The kind `fileName` asks for; none for an extension no kind has.
const ExportOutput* exportOutputFor(const QString& fileName);

// ".png, .svg or .csv", for messages.
QString exportExtensions();

} // namespace app
