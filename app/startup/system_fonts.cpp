/*
 * Asks Windows for its fonts folder and hands the path to Qt through the environment.
 */
#include "app/startup/system_fonts.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

namespace app {

void offscreenUsesSystemFonts()
{
#ifdef _WIN32
    if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        return;
    PWSTR folder = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &folder))) {
        const QString path = QDir::fromNativeSeparators(QString::fromWCharArray(folder));
        qputenv("QT_QPA_FONTDIR", path.toUtf8());
    }
    // Freed whether or not the call succeeded, as the shell function asks; null is allowed.
    CoTaskMemFree(folder);
#endif
}

} // namespace app
