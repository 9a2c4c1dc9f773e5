/*
 * Runs the loader for each file through one guarded wrapper, so an error is dealt with before the
 * loop moves on.
 */
#include "app/files/file_loading.h"

#include "app/common/command_guard.h"

namespace app {

void loadEach(QWidget* dialogParent, const QStringList& files, const std::function<void(const QString&)>& loadOne)
{
    const auto guardedLoad = guarded(dialogParent, [&loadOne](const QString& file) { loadOne(file); });
    for (const QString& file : files)
        guardedLoad(file);
}

} // namespace app
