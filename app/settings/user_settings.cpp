/*
 * Decides where settings live: each call of userSettings() opens a new QSettings, on the file last
 * named through useSettingsFile() or, when that name is empty, on the user's own INI file.
 */
#include "app/settings/user_settings.h"

#include <QSettings>

namespace app {

namespace {

QString& settingsFile()
{
    static QString fileName;
    return fileName;
}

} // namespace

std::unique_ptr<QSettings> userSettings()
{
    if (!settingsFile().isEmpty())
        return std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vswr-compare"),
                                       QStringLiteral("vswr-compare"));
}

void useSettingsFile(const QString& fileName)
{
    settingsFile() = fileName;
}

} // namespace app
