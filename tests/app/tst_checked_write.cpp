/*
 * Runs app::writeFileChecked against real files in a temporary folder and checks what is left on
 * disk as well as the message thrown. contentOf turns the folder into a sorted list of strings, so
 * one comparison shows both a changed file and a stray leftover. failureOf turns a thrown error
 * into text the tests can compare. init must run first, since path and put work inside the folder
 * it creates. The tests that need links, pipes, mode bits or raw name bytes are built only off
 * Windows.
 */
#include "app/common/checked_write.h"
#include "app/common/native_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What a folder holds: each name with its kind and its bytes or link target.
QStringList contentOf(const QString& folder)
{
    QStringList content;
    for (const auto& entry : std::filesystem::directory_iterator(app::toPath(folder))) {
        const QString name = app::fromPath(entry.path().filename());
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be listed as that file's content, hiding that it is a link.
        if (entry.is_symlink()) {
            content << name + " -> " + app::fromPath(std::filesystem::read_symlink(entry.path()));
        } else if (entry.is_regular_file()) {
            QFile file(app::fromPath(entry.path()));
            content << name + ": " + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : "?");
        } else {
            // Pipes and folders are listed by type number only and never opened, as opening a pipe
            // that has no writer could block.
            content << name + " (" + QString::number(int(entry.status().type())) + ")";
        }
    }
    // The iterator gives entries in no fixed order, so two listings can be compared only once
    // sorted.
    content.sort();
    return content;
}

// Writes `text`, or throws the message.
void writeText(const QString& fileName, const QByteArray& text, const QStringList& inputs = {})
{
    // "table" is the word that appears in the error text, as in: Unable to save table "...".
    app::writeFileChecked(fileName, QStringLiteral("table"), inputs,
                          [&text](QIODevice& device) { device.write(text); });
}

// An empty result means the action did not throw a std::runtime_error; an exception of an
// unrelated type passes through to the test.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// Every output of the program goes through one checked write: whole or not at
// all, never over an input, a link or anything but a regular file.
class TestCheckedWrite : public QObject {
    Q_OBJECT
private:
    QString path(const QString& name) const { return m_folder->filePath(name); }
    void put(const QString& name, const QByteArray& text)
    {
        // The file is closed, and its bytes flushed, when this local goes out of scope, so callers
        // can read it straight after. A failed QVERIFY returns from this helper only, not from the
        // calling test.
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<QTemporaryDir> m_folder;

private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row, so no row sees another's
        // files. The assignment also destroys the previous folder object, which removes that
        // folder from disk.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    void writesANewFileWhole()
    {
        writeText(path("table.csv"), "1;2\n3;4\n");
        QCOMPARE(contentOf(m_folder->path()), QStringList{"table.csv: 1;2\n3;4\n"});
    }

#ifndef Q_OS_WIN
    void replacesAnOlderFileKeepingWhoMayReadIt()
    {
        put("table.csv", "older");
        // Owner read and write plus group read is 0640. A new file under the common umask 022
        // would get 0644, so the check below can tell kept permissions from default ones.
        QVERIFY(QFile::setPermissions(path("table.csv"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        writeText(path("table.csv"), "newer");
        QCOMPARE(contentOf(m_folder->path()), QStringList{"table.csv: newer"});
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path("table.csv")).constData(), &status), 0);
        // The mask drops the file type bits that st_mode also carries.
        QCOMPARE(status.st_mode & 0777, 0640u);
    }

    void refusedOutputsChangeNothing_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a file") << "link.csv" << QStringList() << "it is a symbolic link";
        QTest::newRow("link to nothing") << "dangling.csv" << QStringList() << "it is a symbolic link";
        QTest::newRow("named pipe") << "pipe.csv" << QStringList() << "it is not a regular file";
        QTest::newRow("folder") << "folder.csv" << QStringList() << "it is a folder";
        QTest::newRow("an input") << "keep.s1p" << QStringList{"keep.s1p"} << "it is one of the files read";
        QTest::newRow("an input by another spelling")
            << "keep.s1p" << QStringList{"folder.csv/../keep.s1p"} << "it is one of the files read";
        // The two names share one file but no path text, so resolving the paths alone cannot find
        // this match.
        QTest::newRow("an input by a hard link") << "hard.csv" << QStringList{"keep.s1p"} << "it is one of the files read";
        QTest::newRow("an input through a link") << "keep.s1p" << QStringList{"link.csv"} << "it is one of the files read";
    }
    void refusedOutputsChangeNothing()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, inputs);
        QFETCH(QString, reason);
        put("keep.s1p", "measurement");
        // The link target is relative and is resolved from the link's own folder, so link.csv
        // reaches the keep.s1p beside it.
        QVERIFY(QFile::link("keep.s1p", path("link.csv")));
        QVERIFY(QFile::link("missing.s1p", path("dangling.csv")));
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.csv")).constData(), 0600), 0);
        // This folder also has to exist for the input spelled folder.csv/../keep.s1p to resolve.
        QVERIFY(QDir(m_folder->path()).mkdir("folder.csv"));
        std::filesystem::create_hard_link(app::toPath(path("keep.s1p")), app::toPath(path("hard.csv")));
        const QStringList before = contentOf(m_folder->path());
        for (QString& input : inputs)
            input = path(input);

        // Stays false only if the refusal comes before the content callback is called.
        bool written = false;
        const QString message = failureOf([&] {
            app::writeFileChecked(path(output), QStringLiteral("table"), inputs, [&](QIODevice& device) {
                written = true;
                device.write("table");
            });
        });
        QVERIFY2(message.startsWith("Unable to save table \"" + path(output) + "\": " + reason), qPrintable(message));
        QVERIFY(!written);
        QCOMPARE(contentOf(m_folder->path()), before);
    }

    // A name that is no UTF-8 is written with exactly its bytes.
    void writesTheNameGivenByteForByte()
    {
        // The bytes FF and FE occur in no valid UTF-8 text. The stat below uses the raw bytes, so
        // it fails if the conversion to QString and back altered the name.
        const QByteArray bytes = QFile::encodeName(m_folder->path()) + "/out\xFF\xFE.csv";
        writeText(app::fileNameFromSystem(bytes), "x");
        struct stat status;
        QCOMPARE(::stat(bytes.constData(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
    }

    // The longest names the folder's file system takes are written, new and
    // over an older file; the new file's own name meanwhile must fit too.
    void namesAsLongAsTheSystemTakesAreWritten_data()
    {
        QTest::addColumn<int>("shorterBy");
        QTest::addColumn<bool>("older");
        QTest::newRow("longest, new") << 0 << false;
        QTest::newRow("longest, over an older file") << 0 << true;
        QTest::newRow("eleven bytes short") << 11 << false;
    }
    void namesAsLongAsTheSystemTakesAreWritten()
    {
        QFETCH(int, shorterBy);
        QFETCH(bool, older);
        // The limit counts bytes in a single name. pathconf returns -1 on error or when there is
        // no limit, which the next check rejects.
        const long longest = ::pathconf(QFile::encodeName(m_folder->path()).constData(), _PC_NAME_MAX);
        QVERIFY(longest > 20);
        // Four characters go to ".csv". With a limit of 255, shorterBy 0 gives 251 + 4 = 255 and
        // shorterBy 11 gives 240 + 4 = 244; each character is one byte.
        const QString name = QString(int(longest) - shorterBy - 4, QLatin1Char('n')) + ".csv";
        if (older)
            put(name, "older");
        writeText(path(name), "newer");
        QCOMPARE(contentOf(m_folder->path()), QStringList{name + ": newer"});
    }
#endif

    void failedContentLeavesTheOlderFileAndNothingElse()
    {
        put("table.csv", "older");
        const QString message = failureOf([&] {
            app::writeFileChecked(path("table.csv"), QStringLiteral("table"), {}, [](QIODevice& device) {
                // Content has already gone to the device when the callback throws, so the older
                // file survives only if those bytes were kept away from it.
                device.write(QByteArray(100000, 'x'));
                throw std::runtime_error("the curves could not be drawn");
            });
        });
        QCOMPARE(message, "Unable to save table \"" + app::shownFileName(path("table.csv")) + "\": the curves could not be drawn");
        QCOMPARE(contentOf(m_folder->path()), QStringList{"table.csv: older"});
    }

    void missingFolderIsNamed()
    {
        const QString message = failureOf([&] { writeText(path("missing/table.csv"), "x"); });
        QVERIFY2(message.startsWith("Unable to save table \"" + app::shownFileName(path("missing/table.csv")) + "\": "), qPrintable(message));
        // The missing folder must not be created along the way either.
        QVERIFY(contentOf(m_folder->path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCheckedWrite)
#include "tst_checked_write.moc"
