#pragma once

#include "app/views/view.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace app {

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, Export, UsageError };
    Action action = Action::OpenWindow;
    // Files to load, in the order given.
    QStringList files;
    // For Export: the file to write (a picture, .png or .svg, or the
    // curves' points, .csv; see exportOutputFor) and the picture's size; an
    // invalid size stands for the designed window size.
    QString exportFile;
    QSize exportSize;
    // The view the chart shows ("vswr", "rl", ...), the window's too.
    View view = View::Vswr;
    // The VSWR view's axis titles asked for, the window's too.
    bool axisTitles = false;
    // Why the command line was refused, for UsageError.
    QString error;
};

// The program's arguments without its name, file names exactly as given: as
// the system's bytes where names are bytes (see fileNameFromSystem); on
// Windows from Qt's wide list once the application object exists, before
// that from the narrow argv, which serves --help and --version.
QStringList programArguments(int argc, char* argv[]);

// `arguments` without the program name. "--" ends the options, so a file
// whose name starts with "-" can still be given.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText();
QString versionText();

// Prints help, version or the usage error; returns the exit code, or -1 when
// the window is to open or the picture to be exported.
int answerWithoutWindow(const CommandLine& commandLine);

} // namespace app
