#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace app {

// The user's settings, kept between runs in the platform's usual place for
// them. Nothing is written until the user changes a setting, so a first
// start leaves no trace and shows the window as designed.
std::unique_ptr<QSettings> userSettings();

// Keeps the settings in `fileName` (an INI file) instead; tests point this at
// a folder of their own. An empty name goes back to the usual place.
void useSettingsFile(const QString& fileName);

} // namespace app
