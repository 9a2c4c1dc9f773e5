#include "app/settings/user_settings.h"

#include "app/common/checked_write.h"
#include "app/common/file_system_calls.h"
#include "app/common/native_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

// Far above what the settings hold, own band table included; a larger file
// is no settings file of this program.
constexpr std::size_t largestSettingsFile = 16u << 20;

// Used from the window's thread only, as Qt's settings are.
struct SettingsStore {
    QString fileName;
    bool keptUnchanged = false;
    // The file could not be read: nothing is written over it this run.
    bool unreadable = false;
    // The settings as this run has them when the file does not: it could
    // not be read, or a change could not be saved.
    std::optional<QByteArray> inMemory;
    bool readProblemTold = false;
    bool writeProblemTold = false;
    QStringList contentProblemsTold;
    QStringList waiting;
    std::function<void(const QString&)> report;
    // Qt's settings read and write a file: they are given a copy of the
    // file's bytes here, and what they write is saved from it.
    std::unique_ptr<QTemporaryDir> copies;
    int copiesMade = 0;
};

SettingsStore& store()
{
    static SettingsStore settings;
    return settings;
}

QString settingsPath()
{
    if (!store().fileName.isEmpty())
        return store().fileName;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/vswr-compare/vswr-compare.ini");
}

void tell(bool& told, const QString& message)
{
    if (told)
        return;
    told = true;
    if (store().report)
        store().report(message);
    else
        store().waiting << message;
}

void cannotRead(const QString& why)
{
    store().unreadable = true;
    store().inMemory = QByteArray();
    tell(store().readProblemTold,
         QStringLiteral("The settings \"%1\" %2: the program goes on with its defaults, and changes to the settings "
                        "last until it ends")
             .arg(shownFileName(settingsPath()), why));
}

// The settings' bytes as this run has them.
QByteArray currentSettings()
{
    if (store().inMemory)
        return *store().inMemory;
    std::string bytes;
    std::error_code error;
    switch (readSmallFile(toPath(settingsPath()), largestSettingsFile, bytes, error)) {
    case SmallFileRead::Read:
        return QByteArray::fromStdString(bytes);
    case SmallFileRead::Missing:
        return {};
    case SmallFileRead::NotRegular:
        cannotRead(QStringLiteral("are not a regular file"));
        break;
    case SmallFileRead::TooLarge:
        cannotRead(QStringLiteral("are larger than %1 MB, far more than settings hold")
                       .arg(largestSettingsFile >> 20));
        break;
    case SmallFileRead::Failed:
        cannotRead(QStringLiteral("cannot be read (%1)").arg(QString::fromLocal8Bit(error.message().c_str())));
        break;
    }
    return {};
}

void saveSettings(const QByteArray& bytes)
{
    if (store().keptUnchanged || store().unreadable) {
        store().inMemory = bytes;
        return;
    }
    const QString path = settingsPath();
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFileChecked(path, QStringLiteral("settings"), {}, [&bytes](QIODevice& device) { device.write(bytes); });
        store().inMemory.reset();
    } catch (const SaveError& error) {
        store().inMemory = bytes;
        tell(store().writeProblemTold,
             QString::fromUtf8(error.what()) + QStringLiteral(". Changes to the settings last until the program ends"));
    }
}

// Qt's settings on a copy of the file, saved when they go.
class SettingsCopy : public QSettings {
public:
    SettingsCopy(const QString& copy, QByteArray original)
        : QSettings(copy, QSettings::IniFormat), m_copy(copy), m_original(std::move(original))
    {
    }
    ~SettingsCopy() override
    {
        sync();
        QFile file(m_copy);
        if (status() == QSettings::NoError && file.open(QIODevice::ReadOnly)) {
            const QByteArray written = file.readAll();
            if (written != m_original)
                saveSettings(written);
        }
        file.remove();
    }

private:
    QString m_copy;
    QByteArray m_original;
};

QString newCopy(const QByteArray& bytes)
{
    SettingsStore& settings = store();
    if (!settings.copies)
        settings.copies = std::make_unique<QTemporaryDir>();
    const QString copy =
        settings.copies->filePath(QStringLiteral("settings-%1.ini").arg(++settings.copiesMade));
    QFile file(copy);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return copy;
}

} // namespace

std::unique_ptr<QSettings> userSettings()
{
    QByteArray bytes = currentSettings();
    const QString copy = newCopy(bytes);
    return std::make_unique<SettingsCopy>(copy, std::move(bytes));
}

QString settingsFileName()
{
    return settingsPath();
}

void tellSettingsProblem(const QString& message)
{
    bool told = store().contentProblemsTold.contains(message);
    if (!told)
        store().contentProblemsTold << message;
    tell(told, message);
}

void useSettingsFile(const QString& fileName)
{
    SettingsStore& settings = store();
    settings.fileName = fileName;
    settings.unreadable = false;
    settings.inMemory.reset();
    settings.readProblemTold = false;
    settings.writeProblemTold = false;
    settings.contentProblemsTold.clear();
}

SettingsLeftAlone::SettingsLeftAlone() : m_leftAloneBefore(store().keptUnchanged), m_before(store().inMemory)
{
    store().keptUnchanged = true;
}

SettingsLeftAlone::~SettingsLeftAlone()
{
    store().keptUnchanged = m_leftAloneBefore;
    store().inMemory = m_before;
}

void reportSettingsProblemsTo(std::function<void(const QString& message)> report)
{
    SettingsStore& settings = store();
    settings.report = std::move(report);
    if (!settings.report)
        return;
    for (const QString& message : std::exchange(settings.waiting, {}))
        settings.report(message);
}

} // namespace app
