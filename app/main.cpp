#include "app/common/error_dialog.h"
#include "app/loading/after_first_paint.h"
#include "app/settings/user_settings.h"
#include "app/startup/command_line.h"
#include "app/startup/console.h"
#include "app/startup/export_command.h"
#include "app/startup/system_fonts.h"
#include "app/views/axis_titles.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmInfo.h"
#include "app/window/ufrmMain.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    // Read before the window system is reached, so that --help and --version
    // work without a display.
    const app::CommandLine commandLine = app::parseCommandLine(app::programArguments(argc, argv));
    if (commandLine.action != app::CommandLine::Action::OpenWindow)
        app::useStartingConsole();
    if (const int exitCode = app::answerWithoutWindow(commandLine); exitCode >= 0)
        return exitCode;

    // Positions in the program's logic are device pixels; only the designed
    // layouts follow the screen's resolution, once, at start.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const bool exporting = commandLine.action == app::CommandLine::Action::Export;
    if (exporting) {
        // An export draws into memory and must work with no display at all.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app::offscreenUsesSystemFonts();
    }
#ifdef Q_OS_WIN
    else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=1");
    }
#endif
    QApplication application(argc, argv);
    // Without the options Qt took for itself, and on Windows with every
    // character that argv's narrower code page lacks.
    const app::CommandLine wideCommandLine = app::parseCommandLine(app::programArguments(argc, argv));
    if (exporting)
        return app::runExportCommand(wideCommandLine);

    const double screenDpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    TfrmMain frmMain(screenDpi);
    TfrmInfo frmInfo(screenDpi, &frmMain);
    frmMain.setInfoWindow(&frmInfo);
    frmMain.views()->setView(wideCommandLine.view);
    if (wideCommandLine.axisTitles)
        frmMain.views()->axisTitles().setOn(true);

    // Told over the window, once it shows: the settings could not be read,
    // or a change to them not saved.
    app::reportSettingsProblemsTo([&frmMain](const QString& message) {
        QTimer::singleShot(0, &frmMain, [&frmMain, message] { app::showWarning(&frmMain, message); });
    });
    frmMain.show();
    // Once the window shows, so that it never waits black for a file and an
    // error dialog has it behind.
    app::runAfterFirstPaint(&frmMain, [&frmMain, files = wideCommandLine.files] { frmMain.loadFiles(files); });
    return application.exec();
}
