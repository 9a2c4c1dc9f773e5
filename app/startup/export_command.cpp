#include "app/startup/export_command.h"

#include "app/picture/chart_picture.h"
#include "app/picture/picture_file.h"
#include "app/startup/command_line.h"
#include "app/window/ufrmMain.h"

#include <cstdio>
#include <exception>

namespace app {

namespace {

// The default picture is the window at its designed size on a 96 dpi screen.
constexpr double exportDpi = 96.0;
constexpr int exitFailure = 1;

} // namespace

int runExportCommand(const CommandLine& commandLine)
{
    TfrmMain window(exportDpi);
    window.sizeForPicture(commandLine.exportSize.isValid() ? commandLine.exportSize : window.size());
    // Laid out and painted as on a screen; the platform draws into memory.
    window.show();
    try {
        for (const QString& file : commandLine.files)
            window.loadS1PFile(file);
        ChartPicture picture = window.picture();
        savePicture(picture, commandLine.exportFile);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vswr-compare: %s\n", failure.what());
        return exitFailure;
    }
    return 0;
}

} // namespace app
