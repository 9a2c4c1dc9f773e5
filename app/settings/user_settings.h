#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace app {

// The user's settings, kept between runs in the platform's usual place for
// them. Nothing is written until the user changes a setting, so a first
// start leaves no trace and shows the window as designed.
//
// The settings file is read only when it is a regular file (never a pipe or
// a device, which could hold the program or be damaged) of a sane size, and
// written as every output is: whole, never through a link, never onto
// anything but a regular file. When it cannot be read the defaults apply;
// when it cannot be written, changes last until the program ends. Either is
// told once (see reportSettingsProblemsTo).
//
// What is returned reads and changes the settings as a QSettings does; the
// changes are saved when it goes. Each is a copy of its own: keep one at a
// time, or the last to go decides what is saved.
std::unique_ptr<QSettings> userSettings();

// Keeps the settings in `fileName` (an INI file) instead; tests point this at
// a folder of their own. An empty name goes back to the usual place. Either
// starts over: problems with the new file are told again.
void useSettingsFile(const QString& fileName);

// While one lives, the user's settings are left as they are, as a picture
// made without a window must leave them: they are read, and changes last
// only while it lives, without a word.
class SettingsLeftAlone {
public:
    SettingsLeftAlone();
    ~SettingsLeftAlone();
    SettingsLeftAlone(const SettingsLeftAlone&) = delete;
    SettingsLeftAlone& operator=(const SettingsLeftAlone&) = delete;

private:
    bool m_leftAloneBefore;
    std::optional<QByteArray> m_before;
};

// The settings file's name, for messages.
QString settingsFileName();
// Tells a problem with what the settings hold, once per run, as a problem
// with the file is told.
void tellSettingsProblem(const QString& message);

// Where a problem with the settings file is told, once per run each: one
// that kept them from being read, one that kept a change from being saved.
// Problems found before a place was given wait for it.
void reportSettingsProblemsTo(std::function<void(const QString& message)> report);

} // namespace app
