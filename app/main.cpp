#include "app/ufrmInfo.h"
#include "app/ufrmMain.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    // Positions in the program's logic are device pixels; only the designed
    // layouts follow the screen's resolution, once, at start.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:dpiawareness=1");
#endif
    QApplication application(argc, argv);

    const double screenDpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    TfrmMain frmMain(screenDpi);
    TfrmInfo frmInfo(screenDpi, &frmMain);
    frmMain.setInfoWindow(&frmInfo);

    frmMain.show();
    return application.exec();
}
