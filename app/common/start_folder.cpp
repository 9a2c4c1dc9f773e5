/*
 * Picks a folder for a file dialog to open in, passing over those on file systems the kernel
 * provides. The file system is judged by its type name and by where it is mounted.
 */
#include "app/common/start_folder.h"

#include <QDir>
#include <QStorageInfo>

namespace app {

namespace {

// The name must match exactly. An ordinary memory file system, tmpfs, is not listed, which is why
// the caller also compares the mount point with /dev.
bool isSpecialType(const QByteArray& type)
{
    static const QByteArray special[] = {"proc",    "sysfs",      "devtmpfs", "devpts",   "debugfs",
                                         "tracefs", "securityfs", "cgroup",   "cgroup2",  "pstore",
                                         "bpf",     "configfs",   "fusectl",  "mqueue",   "hugetlbfs",
                                         "nsfs",    "efivarfs",   "binfmt_misc"};
    for (const QByteArray& name : special) {
        if (type == name)
            return true;
    }
    return false;
}

} // namespace

bool isInSpecialFileSystem(const QString& folder)
{
    const QStorageInfo storage(folder);
    // A folder with no valid storage counts as ordinary and stays eligible.
    if (!storage.isValid())
        return false;
    // Some systems mount /dev as an ordinary memory file system; its files
    // are devices all the same.
    return isSpecialType(storage.fileSystemType()) || QDir::cleanPath(storage.rootPath()) == QLatin1String("/dev");
}

QString dialogStartFolder(const QString& wanted)
{
    for (const QString& folder : {wanted, QDir::currentPath()}) {
        if (!folder.isEmpty() && !isInSpecialFileSystem(folder))
            return folder;
    }
    // The last resort is returned without a check.
    return QDir::homePath();
}

} // namespace app
