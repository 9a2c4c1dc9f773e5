#include "app_test_support.h"

#include "app/bands/band_plan_choice.h"
#include "app/common/native_paths.h"
#include "app/settings/user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

#ifndef Q_OS_WIN
QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
#endif

void put(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QString plan()
{
    return app::userSettings()->value(QStringLiteral("bands/plan")).toString();
}

} // namespace

// The settings file is read only when it is a regular file and written as
// every output is; what keeps it from either is told once, and the program
// goes on.
class TestSettings : public testsupport::WindowTest {
    Q_OBJECT
private:
    QStringList m_told;

    // The window as it starts with the settings file as it is now.
    void start()
    {
        m_told.clear();
        app::reportSettingsProblemsTo([this](const QString& message) { m_told << message; });
        restartWindow();
    }
    void choose(rf::PresetPlan plan) { m_window->bandPlan()->choosePreset(plan); }

private slots:
    void changesAreSavedAndComeBack()
    {
        start();
        choose(rf::PresetPlan::IaruRegion1);
        QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat).value("bands/plan").toString(), QString("r1"));
        restartWindow();
        QCOMPARE(m_window->bandPlan()->preset(), std::optional(rf::PresetPlan::IaruRegion1));
        QVERIFY(m_told.isEmpty());
        const QStringList left = QDir(QFileInfo(settingsFile()).absolutePath()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QFileInfo(settingsFile()).fileName()});
    }

#ifndef Q_OS_WIN
    // A link is read through but never written through: what it points at
    // keeps its content and the link stays. The change lasts for the run.
    void aLinkIsNeverWrittenThrough()
    {
        const QString target = m_files->write("elsewhere.ini", "[bands]\nplan=r3\n");
        QVERIFY(QFile::link(target, settingsFile()));
        start();
        QCOMPARE(m_window->bandPlan()->preset(), std::optional(rf::PresetPlan::IaruRegion3));
        choose(rf::PresetPlan::IaruRegion1);
        choose(rf::PresetPlan::IaruRegion2);
        QCOMPARE(contentOf(target), QByteArray("[bands]\nplan=r3\n"));
        QVERIFY(QFileInfo(settingsFile()).isSymLink());
        QCOMPARE(plan(), QString("r2"));
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told[0].contains(settingsFile()) && m_told[0].contains("symbolic link"), qPrintable(m_told[0]));
    }
#endif

    // A pipe in the settings file's place would hold the window before it
    // ever shows; a folder cannot be read either.
    void whatIsNoRegularFileIsNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
#ifndef Q_OS_WIN
        // Windows has no named pipe in a folder of files.
        QTest::newRow("pipe") << "pipe";
#endif
        QTest::newRow("folder") << "folder";
    }
    void whatIsNoRegularFileIsNeitherReadNorReplaced()
    {
        QFETCH(QString, kind);
#ifndef Q_OS_WIN
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
        else
#endif
            QVERIFY(QDir().mkpath(settingsFile()));
        start();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->bandPlan()->preset(), std::optional(rf::PresetPlan::BuiltIn));
        choose(rf::PresetPlan::IaruRegion1);
        QCOMPARE(plan(), QString("r1"));
        QFileInfo left(settingsFile());
        QVERIFY(!left.isFile() && left.exists());
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told[0].contains(app::shownFileName(settingsFile())) && m_told[0].contains("defaults"), qPrintable(m_told[0]));
    }

    // Far more than any settings of the program: not read, and not replaced
    // by the little this run would write.
    void aHugeFileIsNotRead()
    {
        const QByteArray huge = "[bands]\nplan=r2\n[junk]\nx=" + QByteArray(17 << 20, 'x') + "\n";
        put(settingsFile(), huge);
        start();
        QCOMPARE(m_window->bandPlan()->preset(), std::optional(rf::PresetPlan::BuiltIn));
        choose(rf::PresetPlan::IaruRegion1);
        QCOMPARE(plan(), QString("r1"));
        QCOMPARE(QFileInfo(settingsFile()).size(), huge.size());
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told[0].contains("larger than"), qPrintable(m_told[0]));
    }

    // A folder where the settings cannot be saved: told once, the program
    // goes on, and the choice lasts until it ends.
    void aSettingsFileThatCannotBeSavedIsToldOnce()
    {
        const QString blocked = m_files->write("not a folder", "x");
        app::useSettingsFile(blocked + "/settings.ini");
        start();
        choose(rf::PresetPlan::IaruRegion1);
        choose(rf::PresetPlan::IaruRegion3);
        QCOMPARE(plan(), QString("r3"));
        QCOMPARE(m_told.size(), 1);
        QVERIFY2(m_told[0].startsWith("Unable to save settings \"" + app::shownFileName(blocked + "/settings.ini") + "\""),
                 qPrintable(m_told[0]));
    }

    // What was found before anyone could be told waits for the first who
    // asks, as the window asks once it shows.
    void aProblemFoundBeforeTheWindowShowsWaitsForIt()
    {
        put(settingsFile(), QByteArray(17 << 20, '#'));
        m_told.clear();
        app::reportSettingsProblemsTo(nullptr);
        restartWindow();
        QVERIFY(m_told.isEmpty());
        app::reportSettingsProblemsTo([this](const QString& message) { m_told << message; });
        QCOMPARE(m_told.size(), 1);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
