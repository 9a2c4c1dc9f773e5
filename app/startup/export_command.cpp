#include "app/startup/export_command.h"

#include "app/picture/chart_picture.h"
#include "app/sessions/session_file.h"
#include "app/settings/user_settings.h"
#include "app/startup/command_line.h"
#include "app/startup/console.h"
#include "app/startup/export_outputs.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <cstdio>
#include <exception>
#include <new>

namespace app {

namespace {

// The default picture is the window at its designed size on a 96 dpi screen.
constexpr double exportDpi = 96.0;
constexpr int exitFailure = 1;

int failed(const char* message)
{
    if (writeToConsole(stderr, QStringLiteral("vswr-compare: %1\n").arg(QString::fromUtf8(message))))
        return exitFailure;
    std::fprintf(stderr, "vswr-compare: %s\n", message);
    return exitFailure;
}

} // namespace

int runExportCommand(const CommandLine& commandLine)
{
    // The picture takes the user's band plan, and changes nothing of it.
    const SettingsLeftAlone settingsLeftAlone;
    reportSettingsProblemsTo([](const QString& message) {
        std::fprintf(stderr, "vswr-compare: %s\n", message.toUtf8().constData());
    });
    try {
        const ExportOutput* output = exportOutputFor(commandLine.exportFile);
        if (!output)
            return failed("the output's name has no extension --export knows");
        // Refused before any file is read.
        output->refuse(commandLine.exportFile, commandLine.files);
        TfrmMain window(exportDpi);
        // What the widgets post to themselves is handed out file by file, as
        // the window's event loop does: each new post, and each widget at its
        // end, would otherwise search every event still waiting.
        const auto handOut = qScopeGuard([] { QCoreApplication::sendPostedEvents(); });
        window.sizeForPicture(commandLine.exportSize.isValid() ? commandLine.exportSize : window.picture().size());
        // Laid out and painted as on a screen; the platform draws into memory.
        window.show();
        window.views()->setView(commandLine.view);
        if (commandLine.axisTitles)
            window.views()->axisTitles().setOn(true);
        QStringList inputs = commandLine.files;
        for (const QString& file : commandLine.files) {
            if (!isSessionFile(file)) {
                window.loadS1PFile(file);
                QCoreApplication::sendPostedEvents();
                continue;
            }
            const Session session = readSessionFile(file);
            for (const SessionCurve& curve : session.curves)
                inputs << curve.file;
            // Checked again before any of the session's files is read.
            output->refuse(commandLine.exportFile, inputs);
            window.restoreSession(session, file);
        }
        output->write(window, commandLine.exportFile, inputs);
    } catch (const std::bad_alloc&) {
        return failed("not enough memory");
    } catch (const std::exception& failure) {
        return failed(failure.what());
    }
    return 0;
}

} // namespace app
