/*
 * Builds sessions in memory or as JSON, sends them through the app's writing and reading functions
 * and compares what comes back; for input that must be refused it compares the start of the
 * exception's text. All tests share one temporary folder, which lives as long as the test object,
 * so files written by one test are still there for the next. The settings are not shared: init
 * points the app at a settings file in that folder before each test or data row, and cleanup
 * deletes it and switches the app back to the test program's own. The refusal table takes its rows
 * largely from sessionWith, which changes one field of a valid session, and runs them through
 * writeFile and refusal.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/curves/file_comments.h"
#include "app/recent/recent_files.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_json.h"
#include "app/sessions/session_paths.h"
#include "app/settings/user_settings.h"
#include "formats/table_layout.h"
#include "rf/band_plan.h"
#include "rf/feedline.h"
#include "touchstone/text_lines.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <vector>

// Lets a Measure be a column of a data table: addColumn and QFETCH pass values through Qt's
// meta-type system. The macro has to stand at global scope, so it comes before the unnamed
// namespace.
Q_DECLARE_METATYPE(app::Measure)

namespace {

// Where absolute paths start: a drive on Windows.
#ifdef Q_OS_WIN
const QString root = QStringLiteral("C:/");
#else
const QString root = QStringLiteral("/");
#endif

// Returns the path it was given, so a test can write a file and name it in one statement. A
// failure to open ends the whole run through qFatal, because QVERIFY cannot be used in a function
// that returns a value.
QString writeFile(const QString& path, const QByteArray& content)
{
    // Opening a file for writing creates no folders, so a path such as elsewhere/far.s1p needs its
    // folder made first. mkpath also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates, so writing to the same path again leaves nothing of the longer content
    // that may have been there.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The bytes may still sit in QFile's buffer here; its destructor flushes and closes the file
    // on return, before the caller reads the path.
    file.write(content);
    return path;
}

// The reason readSessionFile gives, or the empty text when it reads the file.
QString refusal(const QString& fileName)
{
    // The session that was read is dropped, as only the outcome matters here. An exception of a
    // type not derived from std::runtime_error passes through and fails the calling test.
    try {
        app::readSessionFile(fileName);
    } catch (const std::runtime_error& error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

// A valid session's JSON with one field of curve 1 or of the root replaced.
QByteArray sessionWith(const char* pointer, const QJsonValue& value)
{
    // Every field here is valid, so a refusal can come only from the value the caller puts in.
    // There is just this one curve, which makes 0 the only valid "reference".
    QJsonObject curve{{"file", "a.s1p"}, {"label", "A"}, {"color", "#1f78b4"}, {"hidden", false}, {"port", 1}};
    QJsonObject root{{"type", "vswr-compare session"}, {"format", 1}, {"view", QJsonObject{{"name", "vswr"}}}};
    // The prefix picks the object to change: "curve.port" sets "port" in the curve, as mid(6)
    // drops the six characters of "curve.", while "format" goes to the root. An Undefined value
    // removes the key, because QJsonObject::insert treats it so; that is how the rows for absent
    // fields are made.
    const QString key = QString::fromLatin1(pointer);
    if (key.startsWith("curve."))
        curve.insert(key.mid(6), value);
    // The array takes a copy of the curve, so the curve has to be changed before this line. A root
    // key has to be set after it: with the key "curves" the caller's value replaces this list, and
    // in the other order the valid list would overwrite it.
    root.insert("curves", QJsonArray{curve});
    if (!key.startsWith("curve."))
        root.insert(key, value);
    return QJsonDocument(root).toJson();
}

} // namespace

// Sessions as files (every field there and back, paths relative to the
// session, damaged and foreign files refused), the recent files in the
// settings and the comments a file's writer left before its data.
class TestSessionFiles : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this before each test function and, for those with a _data function, before
    // each row. When the check fails, the test itself is not run.
    void init()
    {
        QVERIFY(m_dir.isValid());
        app::useSettingsFile(m_dir.filePath("settings.ini"));
    }
    // Runs after a failed test too. Deleting the file empties the recent list for the next test,
    // which recentFilesAreNewestFirstOnceEachAndTen relies on in its first check.
    void cleanup()
    {
        QFile::remove(m_dir.filePath("settings.ini"));
        app::useSettingsFile(testsupport::ownSettingsFile());
    }

    // Sets the fields to values that differ from what a reader would plausibly fall back on, so
    // that a field lost on the way shows. A new field of the session needs a line in both halves:
    // one that sets it and one that compares it.
    void everyFieldSurvivesARoundTrip()
    {
        app::Session session;
        // The quotation marks have to be escaped in JSON and the Danish letters have to survive
        // the encoding. The next curve has an empty label, which must come back empty and not as a
        // file name.
        session.curves.push_back({m_dir.filePath("a.s1p"), "Dipole \"north\" ÆØÅ", QColor("#e31a1c"), true, 2, std::nullopt});
        session.curves.push_back({m_dir.filePath("b.s2p"), QString(), QColor(1, 2, 3), false, 1, std::nullopt});
        session.view = {app::View::Smith, true, {-0.25, 0.75}, {-0.123456789012345, 0.3}};
        // The length agrees with the text given on the next line: 41 ft × 0.3048 = 12.4968 m. Both
        // are stored, so the user's own figure comes back without a conversion that could round
        // it.
        const rf::Feedline line{75.0, 0.66, 12.4968, {10.0, 3.6}, {100.0, 11.2}, rf::LineDirection::Add};
        session.curves[0].feedline = app::CurveFeedline{line, "RG-59", "41", true};
        session.curves[1].table = formats::parseTableLayout("f=2:kHz,swr=4,sep=semicolon,skip=3,z0=75");
        // The bands stand with the higher one first, and so do the markers below. Both are
        // compared by place after reading, so a writer or reader that sorted them would fail.
        session.ownBands = rf::BandPlan{{"40 m", 7.0, 7.3}, {"Top band", 1.8, 2.0}};
        session.markers = {7.123456789, 1.9};
        session.threshold = 2.5;
        session.systemImpedance = 62.5;
        session.axisTitles = true;
        session.legendWidth = 231;
        app::TimeDomainChoice timeDomain;
        timeDomain.axes = {app::TimeDomainQuantity::Impedance, app::TimeDomainAcross::Feet, 0.835};
        timeDomain.window = {rf::TimeDomainWindowKind::Kaiser, 9.25};
        timeDomain.faultThreshold = 0.125;
        session.timeDomain = timeDomain;
        session.timeDomainMarkers = {39.37, -1.5};
        // The limits have up to 15 digits and one is negative, so a writer that shortened numbers
        // or dropped a sign would be noticed.
        session.axes = {true, false, true, chart::Interval{0.123456789012345, 30}, chart::Interval{-0.5, 0.5},
                        app::View::Smith};
        // Places count from 0, so this is the second curve. The reader refuses a reference outside
        // the list, which is why the session needs at least two curves here.
        session.reference = 1;
        session.difference = app::Measure::ReflectionDifference;
        const QString file = m_dir.filePath("trip.vswr");
        app::saveSessionFile(session, file, {});

        const app::Session read = app::readSessionFile(file);
        // Must come before the loop, which indexes both lists by the size of the one read.
        // QCOMPARE leaves the test when it fails, so the loop cannot run past the end of the
        // shorter list.
        QCOMPARE(read.curves.size(), session.curves.size());
        for (std::size_t i = 0; i < read.curves.size(); ++i) {
            QCOMPARE(read.curves[i].file, session.curves[i].file);
            QCOMPARE(read.curves[i].label, session.curves[i].label);
            QCOMPARE(read.curves[i].color, session.curves[i].color);
            QCOMPARE(read.curves[i].hidden, session.curves[i].hidden);
            QCOMPARE(read.curves[i].port, session.curves[i].port);
        }
        QCOMPARE(read.view.view, app::View::Smith);
        QVERIFY(read.view.zoomed);
        QCOMPARE(read.view.x.lo, -0.25);
        QCOMPARE(read.view.x.hi, 0.75);
        // QCOMPARE allows plain doubles a tiny relative difference, about one part in 10^12. The
        // markers further down are compared as whole vectors, thus exactly.
        QCOMPARE(read.view.y.lo, -0.123456789012345);
        QCOMPARE(read.view.y.hi, 0.3);
        // One curve has a feedline and the other a table layout, so these lines also show that
        // neither spreads to the other curve. The check that the feedline is there has to precede
        // the dereference below.
        QVERIFY(!read.curves[1].feedline);
        QVERIFY(!read.curves[0].table);
        QVERIFY(read.curves[1].table == session.curves[1].table);
        QVERIFY(read.curves[0].feedline);
        const app::CurveFeedline& feedline = *read.curves[0].feedline;
        QCOMPARE(feedline.name, QString("RG-59"));
        QCOMPARE(feedline.lengthText, QString("41"));
        QVERIFY(feedline.inFeet);
        QCOMPARE(feedline.line.characteristicImpedance, 75.0);
        QCOMPARE(feedline.line.velocityFactor, 0.66);
        QCOMPARE(feedline.line.length, 12.4968);
        QCOMPARE(feedline.line.loss1.frequency, 10.0);
        QCOMPARE(feedline.line.loss1.decibels, 3.6);
        QCOMPARE(feedline.line.loss2.frequency, 100.0);
        QCOMPARE(feedline.line.loss2.decibels, 11.2);
        QVERIFY(feedline.line.direction == rf::LineDirection::Add);
        // A shipped plan and an own table share the key "bands" in the file, so reading the one
        // must leave the other unset.
        QVERIFY(!read.bandPreset);
        QVERIFY(read.ownBands);
        QCOMPARE(read.ownBands->size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(read.ownBands->at(1).name), QString("Top band"));
        QCOMPARE(read.ownBands->at(0).upper, 7.3);
        QCOMPARE(read.markers, (std::vector<double>{7.123456789, 1.9}));
        QCOMPARE(read.threshold, std::optional<double>(2.5));
        QCOMPARE(read.systemImpedance, std::optional<double>(62.5));
        QCOMPARE(read.axisTitles, std::optional<bool>(true));
        QCOMPARE(read.legendWidth, std::optional<int>(231));
        QVERIFY(read.timeDomain);
        QCOMPARE(read.timeDomain->axes.quantity, app::TimeDomainQuantity::Impedance);
        QCOMPARE(read.timeDomain->axes.across, app::TimeDomainAcross::Feet);
        QCOMPARE(read.timeDomain->axes.velocityFactor, 0.835);
        QCOMPARE(read.timeDomain->window.kind, rf::TimeDomainWindowKind::Kaiser);
        QCOMPARE(read.timeDomain->window.beta, 9.25);
        QCOMPARE(read.timeDomain->faultThreshold, 0.125);
        QCOMPARE(read.timeDomainMarkers, (std::vector<double>{39.37, -1.5}));
        QVERIFY(read.axes == session.axes);
        QCOMPARE(read.reference, std::optional<int>(1));
        QCOMPARE(read.difference, app::Measure::ReflectionDifference);

        // Looks at the file itself, because the round trip cannot tell how a path was stored: an
        // absolute path would come back just the same. The format number is fixed here too; it is
        // 1, although the reader's refusal of newer files names 2 as the highest it takes.
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(written.readAll()).object();
        QCOMPARE(json.value("format").toInt(), 1);
        QCOMPARE(json.value("curves").toArray().at(0).toObject().value("file").toString(), QString("a.s1p"));
    }

    void shippedBandPlanIsKeptByItsKey()
    {
        app::Session session;
        session.bandPreset = rf::PresetPlan::IaruRegion2;
        const QByteArray json = app::sessionJson(session, m_dir.path());
        // The match includes the space after the colon, so it depends on the JSON being written in
        // indented form; compact output would fail here although the content were the same.
        QVERIFY(json.contains("\"bands\": \"r2\""));
        const app::Session read = app::sessionFromJson(json, m_dir.path());
        QVERIFY(read.bandPreset == rf::PresetPlan::IaruRegion2);
        // The remaining checks show that what was not set stays unset after reading, instead of
        // turning into a default number or an empty table.
        QVERIFY(!read.ownBands);
        QVERIFY(!read.systemImpedance);
        QVERIFY(read.markers.empty());
    }

    void unzoomedViewHasNoZoom()
    {
        app::Session session;
        session.view.view = app::View::ReturnLoss;
        // Goes through the JSON text alone, with no file. The session has no curves either, and
        // the reader accepts that.
        const app::Session read = app::sessionFromJson(app::sessionJson(session, m_dir.path()), m_dir.path());
        QCOMPARE(read.view.view, app::View::ReturnLoss);
        QVERIFY(!read.view.zoomed);
        QVERIFY(read.curves.empty());
    }

    void referenceAndDifferenceAsWritten_data()
    {
        QTest::addColumn<app::Measure>("measure");
        QTest::addColumn<QJsonValue>("written");
        // QJsonObject::value returns Undefined for a key that is not there, so this row demands
        // that the writer leaves "difference" out altogether when plain values are shown.
        QTest::newRow("values") << app::Measure::Value << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("difference") << app::Measure::Difference << QJsonValue(true);
        QTest::newRow("|ΔΓ|") << app::Measure::ReflectionDifference << QJsonValue("dgamma");
    }
    // Compares the JSON value as well as the measure read back, so the written form is fixed: a
    // number for the reference, and nothing, true or "dgamma" for the difference.
    void referenceAndDifferenceAsWritten()
    {
        QFETCH(app::Measure, measure);
        QFETCH(QJsonValue, written);
        app::Session session;
        session.curves.push_back({m_dir.filePath("a.s1p"), QString(), QColor(1, 2, 3), false, 1, std::nullopt});
        session.curves.push_back({m_dir.filePath("b.s1p"), QString(), QColor(4, 5, 6), false, 1, std::nullopt});
        session.reference = 1;
        session.difference = measure;
        const QByteArray json = app::sessionJson(session, m_dir.path());
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root.value("reference"), QJsonValue(1));
        QCOMPARE(root.value("difference"), written);
        QCOMPARE(app::sessionFromJson(json, m_dir.path()).difference, measure);
        // Written by hand: false is the values too.
        QJsonObject off = root;
        // Replaces whatever the row wrote, in a copy, so the result must be Value in all three
        // rows. The writer uses no false itself; the reader takes it as the same as a missing key.
        off.insert("difference", false);
        QCOMPARE(app::sessionFromJson(QJsonDocument(off).toJson(), m_dir.path()).difference, app::Measure::Value);
    }

    // Each row is used in both directions, with m/day as the session's folder. Where the two
    // columns are equal, the path lies outside that folder and is stored absolute.
    void pathsAreRelativeOnlyInsideTheSessionsFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same folder") << root + "m/day/a.s1p" << "a.s1p";
        QTest::newRow("subfolder") << root + "m/day/ant/b.s1p" << "ant/b.s1p";
        QTest::newRow("two down") << root + "m/day/x/y/c.s1p" << "x/y/c.s1p";
        // The name begins with two dots but is a plain file in the folder. A test for a leading
        // ".." alone would take it for a path to the parent and store it absolute.
        QTest::newRow("dots in a name") << root + "m/day/..d.s1p" << "..d.s1p";
        QTest::newRow("parent folder") << root + "m/e.s1p" << root + "m/e.s1p";
        QTest::newRow("sibling folder") << root + "m/night/f.s1p" << root + "m/night/f.s1p";
        // The text "m/day" is a prefix of "m/day2" without being its parent. Comparing the paths
        // as plain text, without the separator, would turn this into a wrong relative path.
        QTest::newRow("folder named alike") << root + "m/day2/g.s1p" << root + "m/day2/g.s1p";
        QTest::newRow("elsewhere") << root + "other/h.s1p" << root + "other/h.s1p";
#ifdef Q_OS_WIN
        // No relative path leads from one drive to another or to a share, so these stay as they
        // are. Drive letters and share names have this meaning only on Windows.
        QTest::newRow("another drive") << "D:/m/day/a.s1p" << "D:/m/day/a.s1p";
        QTest::newRow("a network share") << "//server/share/m/day/a.s1p" << "//server/share/m/day/a.s1p";
#endif
    }
    void pathsAreRelativeOnlyInsideTheSessionsFolder()
    {
        QFETCH(QString, file);
        QFETCH(QString, stored);
        // Both functions take the folder without a slash at its end. In the way back, a stored
        // absolute path must be returned as it is and not be joined to the folder.
        QCOMPARE(app::pathInSession(file, root + "m/day"), stored);
        QCOMPARE(app::pathFromSession(stored, root + "m/day"), file);
    }

    // The two files below "day" are not created, only their folders: reading a session succeeds
    // even when the curve files it names are missing.
    void movedFolderTakesItsFilesAlong()
    {
        const QString outside = writeFile(m_dir.filePath("elsewhere/far.s1p"), "# MHz S RI\n");
        app::Session session;
        session.curves.push_back({m_dir.filePath("day/a.s1p"), QString(), QColor(), false, 1, std::nullopt});
        session.curves.push_back({m_dir.filePath("day/ant/b.s1p"), QString(), QColor(), false, 1, std::nullopt});
        session.curves.push_back({outside, QString(), QColor(), false, 1, std::nullopt});
        QDir().mkpath(m_dir.filePath("day/ant"));
        app::saveSessionFile(session, m_dir.filePath("day/s.vswr"), {});
        // From here on the old paths no longer exist. Had the session stored them absolute, the
        // first two curves would still point into "day" and the comparisons below would fail.
        QVERIFY(QDir().rename(m_dir.filePath("day"), m_dir.filePath("moved")));

        const app::Session read = app::readSessionFile(m_dir.filePath("moved/s.vswr"));
        QCOMPARE(read.curves.size(), std::size_t(3));
        QCOMPARE(read.curves[0].file, QDir::cleanPath(m_dir.filePath("moved/a.s1p")));
        QCOMPARE(read.curves[1].file, QDir::cleanPath(m_dir.filePath("moved/ant/b.s1p")));
        // This file lies outside the session's folder and was stored absolute, so the move leaves
        // its path alone. cleanPath gives the expected paths the tidy form that the reader
        // returns.
        QCOMPARE(read.curves[2].file, QDir::cleanPath(outside));
    }

    // The second column holds only the beginning of the reason, so rows can leave out details that
    // follow it. The colour rows include forms that QColor itself understands, such as "red",
    // "#fff" and "#80ff0000" with its alpha; the reader thus has to check for # and six hex digits
    // and cannot just ask whether QColor accepts the text.
    void damagedOrForeignFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray valid = sessionWith("curve.label", "A");
        // Half of a JSON text does not parse. The first three rows fail at parsing; the two after
        // them are good JSON that does not name itself a session.
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << "not a session file: ";
        QTest::newRow("empty") << QByteArray() << "not a session file: ";
        QTest::newRow("a Touchstone file") << QByteArray("# MHz S RI R 50\n14 0.1 0\n") << "not a session file: ";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "not a session file of vswr-compare";
        QTest::newRow("foreign JSON") << QByteArray(R"({"name": "x", "format": 1})")
                                      << "not a session file of vswr-compare";
        // Given to sessionWith, this removes the key, so those rows test a missing field and not a
        // field holding null.
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("no format") << sessionWith("format", absent) << "unknown session format";
        QTest::newRow("format as text") << sessionWith("format", "1") << "unknown session format";
        QTest::newRow("format 0") << sessionWith("format", 0) << "unknown session format";
        // Lies between the readable formats 1 and 2, so a reader that rounded or cut the number
        // would accept it.
        QTest::newRow("format 1.5") << sessionWith("format", 1.5) << "unknown session format";
        // 3 is the first format too new to read. The row has to move up, number and text, when the
        // reader learns another format.
        QTest::newRow("newer format")
            << sessionWith("format", 3)
            << "written by a newer version of vswr-compare (session format 3; this version reads format 2 and older)";
        QTest::newRow("curves not a list") << sessionWith("curves", QJsonObject()) << "\"curves\" must be a list";
        QTest::newRow("file a number") << sessionWith("curve.file", 3) << "\"file\" of curve 1 must be text";
        QTest::newRow("file empty") << sessionWith("curve.file", "") << "\"file\" of curve 1 is empty";
        QTest::newRow("label a list") << sessionWith("curve.label", QJsonArray())
                                      << "\"label\" of curve 1 must be text";
        // A curve's colour is opaque: what would come back is what was saved.
        for (const char* color : {"#12", "#80ff0000", "transparent", "red", "#fff", " #1f78b4", "#1f78bg"})
            QTest::newRow(qPrintable(QStringLiteral("colour %1").arg(color)))
                << sessionWith("curve.color", color)
                << QStringLiteral("\"color\" of curve 1 must be #rrggbb, not \"%1\"").arg(color);
        QTest::newRow("hidden as text") << sessionWith("curve.hidden", "yes")
                                        << "\"hidden\" of curve 1 must be true or false";
        QTest::newRow("port 3") << sessionWith("curve.port", 3) << "\"port\" of curve 1 must be 1 or 2";
        QTest::newRow("no view") << sessionWith("view", absent) << "the session has no \"view\"";
        QTest::newRow("unknown view") << sessionWith("view", QJsonObject{{"name", "polar"}}) << "\"polar\" is no view";
        QTest::newRow("zoom reversed")
            << sessionWith("view", QJsonObject{{"name", "vswr"}, {"zoom", QJsonObject{{"x", QJsonArray{7.3, 7.0}},
                                                                                       {"y", QJsonArray{1, 3}}}}})
            << "\"x\" of the zoom must be two numbers, the lower first";
        // A complete feedline from which the rows below are made. Each takes its own copy and
        // changes one field, so the field named in the reason is the only thing wrong with it.
        const QJsonObject feedline{{"name", "Custom"},     {"zc", 50},       {"vf", 0.66},          {"length", 10},
                                   {"loss", QJsonArray{QJsonArray{10, 2}, QJsonArray{100, 6.9}}},
                                   {"direction", "remove"}};
        QJsonObject fast = feedline;
        fast.insert("vf", 1.2);
        QTest::newRow("feedline faster than light")
            << sessionWith("curve.feedline", fast) << "the feedline of curve 1: the velocity factor";
        QJsonObject sideways = feedline;
        sideways.insert("direction", "sideways");
        QTest::newRow("feedline direction")
            << sessionWith("curve.feedline", sideways)
            << "\"direction\" of the feedline of curve 1 must be \"remove\" or \"add\"";
        QJsonObject oneLoss = feedline;
        oneLoss.insert("loss", QJsonArray{QJsonArray{10, 2}});
        QTest::newRow("feedline with one loss") << sessionWith("curve.feedline", oneLoss)
                                                << "\"loss\" of the feedline of curve 1 must be two pairs";
        QJsonObject noLength = feedline;
        noLength.remove("length");
        QTest::newRow("feedline without length") << sessionWith("curve.feedline", noLength)
                                                 << "the feedline of curve 1 has no \"length\"";
        QTest::newRow("table without values") << sessionWith("curve.table", "f=1:MHz")
                                              << "\"table\" of curve 1: give r= and x=, or re= and im=, or swr= alone";
        QTest::newRow("table a number") << sessionWith("curve.table", 3) << "\"table\" of curve 1 must be text";
        QTest::newRow("unknown band plan") << sessionWith("bands", "r9") << "\"r9\" is no band plan";
        QTest::newRow("bands a number") << sessionWith("bands", 2)
                                        << "\"bands\" must be a plan's name or an own table";
        // The columns are name, lower and upper edge, separated by tabs; here the lower edge 7.3
        // lies above the upper 7.0.
        QTest::newRow("own bands upside down")
            << sessionWith("bands", QJsonObject{{"own", "40 m\t7.3\t7.0\n"}}) << "the own band table: ";
        // 1 MiB is 1,048,576 bytes, and the name alone has 1,100,000 characters. The edges are in
        // order, so it is the size that gets refused.
        QTest::newRow("own bands too large")
            << sessionWith("bands", QJsonObject{{"own", QString(1100000, 'x') + "\t7.0\t7.3\n"}})
            << "the own band table: the band table is larger than 1 MiB";
        QTest::newRow("markers not a list")
            << sessionWith("markers", 7.0) << "\"markers\" must be a list of at most 8 frequencies";
        // One more than the limit of 8, so this row catches a limit that is off by one.
        QTest::newRow("nine markers") << sessionWith("markers", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9})
                                      << "\"markers\" must be a list of at most 8 frequencies";
        QTest::newRow("marker as text") << sessionWith("markers", QJsonArray{"7.1"})
                                        << "\"markers\" of the session must be a number";
        QTest::newRow("threshold 4") << sessionWith("threshold", 4) << "\"threshold\" must be 1.5, 2, 2.5 or 3";
        QTest::newRow("system impedance 0") << sessionWith("systemImpedance", 0) << "\"systemImpedance\": ";
        QTest::newRow("axis titles as text") << sessionWith("axisTitles", "yes")
                                             << "\"axisTitles\" must be true or false";
        // Zero is the first width not allowed, 150.5 is no whole number and the last is text. The
        // value becomes part of the row's name, to tell the rows apart in the output.
        for (const QJsonValue& width : {QJsonValue(0), QJsonValue(150.5), QJsonValue("wide")})
            QTest::newRow(qPrintable("legend width " + width.toVariant().toString()))
                << sessionWith("legendWidth", width) << "\"legendWidth\" must be a whole number of pixels above 0";
        const QJsonObject timeDomain{{"quantity", "step"}, {"across", "m"}, {"vf", 0.66}, {"window", "hann"}};
        // Does for the time domain what sessionWith does for the session: replaces one field, or
        // removes it when given an Undefined value. It copies the object on each call, so no row
        // sees the change of an earlier one.
        const auto changed = [&timeDomain](const char* key, const QJsonValue& value) {
            QJsonObject json = timeDomain;
            if (value.isUndefined())
                json.remove(key);
            else
                json.insert(key, value);
            return sessionWith("timeDomain", json);
        };
        QTest::newRow("time domain a list") << sessionWith("timeDomain", QJsonArray()) << "\"timeDomain\" must be an object";
        QTest::newRow("time domain without quantity") << changed("quantity", absent)
                                                      << "the time domain has no \"quantity\"";
        QTest::newRow("time domain quantity") << changed("quantity", "voltage")
                                              << "\"quantity\" of the time domain must be \"impulse\", \"step\" or \"impedance\"";
        QTest::newRow("time domain across") << changed("across", "km")
                                            << "\"across\" of the time domain must be \"m\", \"ft\" or \"ns\"";
        QTest::newRow("time domain vf 0") << changed("vf", 0) << "\"vf\" of the time domain: the velocity factor";
        QTest::newRow("time domain vf as text") << changed("vf", "0.66") << "\"vf\" of the time domain must be a number";
        // The text has the shape "kaiser:BETA", so what is refused is the size of the number. The
        // round trip shows that 9.25 is accepted.
        QTest::newRow("time domain window") << changed("window", "kaiser:200")
                                            << "\"window\" of the time domain must be \"rect\", \"hann\" or \"kaiser:BETA\", not \"kaiser:200\"";
        // Zero lies below the lower limit of 0.01; the round trip uses 0.125, which is inside the
        // range.
        QTest::newRow("time domain threshold") << changed("threshold", 0)
                                               << "\"threshold\" of the time domain must be from 0.01 to 1";
        QTest::newRow("time domain nine markers") << changed("markers", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9})
                                                  << "\"markers\" of the time domain must be a list of at most 8 places";
        QTest::newRow("axes as a list") << sessionWith("axes", QJsonArray{true}) << "\"axes\" must be an object";
        QTest::newRow("log frequency as text") << sessionWith("axes", QJsonObject{{"logFrequency", "yes"}})
                                               << "\"logFrequency\" of the axes must be true or false";
        QTest::newRow("keep as a number") << sessionWith("axes", QJsonObject{{"keep", 1}})
                                          << "\"keep\" of the axes must be true or false";
        QTest::newRow("axes' x reversed") << sessionWith("axes", QJsonObject{{"x", QJsonArray{30, 1.8}}})
                                          << "\"x\" of the axes must be two numbers, the lower first";
        QTest::newRow("axes' y of one number") << sessionWith("axes", QJsonObject{{"y", QJsonArray{1}}})
                                               << "\"y\" of the axes must be two numbers, the lower first";
        // The range 0 to 30 is in order and passes on its own. It is refused only together with
        // the log axis, since 0 has no logarithm; the reader has to look at both fields at once.
        // The next row does the same for the value axis.
        QTest::newRow("log frequency from 0")
            << sessionWith("axes", QJsonObject{{"logFrequency", true}, {"x", QJsonArray{0, 30}}})
            << "\"x\" of the axes must lie above 0 on a log frequency axis";
        QTest::newRow("log VSWR from 0")
            << sessionWith("axes", QJsonObject{{"logValue", true}, {"y", QJsonArray{0, 3}}})
            << "\"y\" of the axes must lie above 0 on a log VSWR axis";
        // The session has a single curve, so 1 is one past the end. The text "0" would be the
        // right place as a number, but text is not converted.
        for (const QJsonValue& place : {QJsonValue(1), QJsonValue(-1), QJsonValue(0.5), QJsonValue("0")})
            QTest::newRow(qPrintable("reference " + place.toVariant().toString()))
                << sessionWith("reference", place) << "\"reference\" must be the place of one of the curves, from 0";
        for (const QJsonValue& difference : {QJsonValue(1), QJsonValue("dvswr"), QJsonValue(QJsonArray())})
            QTest::newRow(qPrintable("difference " + difference.toVariant().toString()))
                << sessionWith("difference", difference) << "\"difference\" must be true, false or \"dgamma\"";
        // A zoom needs both ranges; a lone x is refused and not completed from the view's default.
        QTest::newRow("zoom without y")
            << sessionWith("view", QJsonObject{{"name", "vswr"}, {"zoom", QJsonObject{{"x", QJsonArray{7.0, 7.3}}}}})
            << "the zoom has no \"y\"";
    }
    void damagedOrForeignFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The name contains a space, which the message must show inside its quotation marks. Each
        // row overwrites the same file.
        const QString file = writeFile(m_dir.filePath("bad session.vswr"), content);
        const QString message = refusal(file);
        const QString expectedStart = QStringLiteral("Unable to open session \"%1\": ").arg(app::shownFileName(file));
        // If the file is read without complaint, the message is empty and this fails as well. The
        // full message is printed, since the comparison covers only its start.
        QVERIFY2(message.startsWith(expectedStart + reason), qPrintable(message));
    }

    // Compares whole messages, unlike the table above. The second case passes a folder: it exists
    // but is no regular file, and gets a reason of its own.
    void missingSessionIsRefusedByName()
    {
        const QString file = m_dir.filePath("gone.vswr");
        QCOMPARE(refusal(file), QStringLiteral("Unable to open session \"%1\": No such file or directory")
                                    .arg(app::shownFileName(file)));
        QCOMPARE(refusal(m_dir.path()), QStringLiteral("Unable to open session \"%1\": not a regular file")
                                            .arg(app::shownFileName(m_dir.path())));
    }

    void validFileOfTheTableIsRead()
    {
        // The table's base is a session, so each row fails by its change alone.
        const QString file = writeFile(m_dir.filePath("good.vswr"), sessionWith("curve.label", "A"));
        // An empty text from refusal means that the file was read.
        QCOMPARE(refusal(file), QString());
        QCOMPARE(app::readSessionFile(file).curves.at(0).label, QString("A"));
        // Hex digits in upper case are accepted, although the table refuses other spellings of a
        // colour.
        writeFile(file, sessionWith("curve.color", "#1F78B4"));
        QCOMPARE(app::readSessionFile(file).curves.at(0).color, QColor(0x1f, 0x78, 0xb4));
    }

    // The rows judge by the name alone. Only the last extension counts, in either case, so
    // "a.vswr.s1p" is no session, and neither is "avswr", where the letters follow no dot.
    void sessionFileIsKnownByItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("session");
        QTest::newRow("vswr") << "a.vswr" << true;
        QTest::newRow("upper case") << "/x/A.VSWR" << true;
        QTest::newRow("s1p") << "a.s1p" << false;
        QTest::newRow("vswr in the name") << "a.vswr.s1p" << false;
        QTest::newRow("no dot") << "avswr" << false;
    }
    void sessionFileIsKnownByItsExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, session);
        QCOMPARE(app::isSessionFile(name), session);
    }

    // Twelve files are added, so f0 and f1 drop out and f11 to f2 remain. Adding f5 again moves it
    // to the front without a second entry, giving f5, f11, f10 and so on to f2, with f5 left out
    // of its old place: ten in all.
    void recentFilesAreNewestFirstOnceEachAndTen()
    {
        QVERIFY(app::recentFiles().isEmpty());
        for (int i = 0; i < 12; ++i)
            app::addRecentFile(m_dir.filePath(QStringLiteral("f%1.s1p").arg(i)));
        app::addRecentFile(m_dir.filePath("f5.s1p"));
        QStringList expected{m_dir.filePath("f5.s1p")};
        for (int i = 11; i >= 2; --i) {
            if (i != 5)
                expected << m_dir.filePath(QStringLiteral("f%1.s1p").arg(i));
        }
        QCOMPARE(app::recentFiles(), expected);
        QCOMPARE(int(app::recentFiles().size()), app::maxRecentFiles);

        // Nine entries are left after this; the files that fell off the end earlier do not return
        // to fill the gap.
        app::removeRecentFile(m_dir.filePath("f11.s1p"));
        expected.removeAll(m_dir.filePath("f11.s1p"));
        QCOMPARE(app::recentFiles(), expected);

        // Kept in the settings file the test named.
        QSettings settings(m_dir.filePath("settings.ini"), QSettings::IniFormat);
        // Reads the key by its name, so renaming it in the app would fail here, as it would lose
        // the lists users already have.
        QCOMPARE(settings.value("recent/files").toStringList(), expected);

        app::clearRecentFiles();
        QVERIFY(app::recentFiles().isEmpty());
    }

    // A load notes each file that showed and writes the settings once, at
    // its end; anything reading Recent meanwhile sees what was noted.
    void openedFilesReachTheSettingsOnceSaved()
    {
        const auto file = [this](const QString& name) { return m_dir.filePath(name); };
        // Opens the settings anew on each call and bypasses the app's functions, so it shows what
        // is stored and not what is merely noted.
        const auto stored = [this](const QString& key) {
            return QSettings(m_dir.filePath("settings.ini"), QSettings::IniFormat).value(key);
        };
        app::addRecentFile(file("old.s1p"));
        app::noteOpenedFile(file("a.s1p"));
        app::noteOpenedFile(file("b.s1p"));
        app::noteOpenedFile(file("a.s1p"));
        // addRecentFile stores at once, noteOpenedFile does not: the three notes are missing here.
        // This has to be checked before any call to recentFiles, which would bring them in.
        QCOMPARE(stored("recent/files").toStringList(), QStringList{file("old.s1p")});

        app::saveNotedFiles();
        // The file a was noted twice and counts by its later note, so it comes before b and is
        // also the last one opened. The notes go in front of what was stored.
        const QStringList expected{file("a.s1p"), file("b.s1p"), file("old.s1p")};
        QCOMPARE(stored("recent/files").toStringList(), expected);
        QCOMPARE(app::lastOpenedFile(), file("a.s1p"));

        for (int i = 0; i < 12; ++i)
            app::noteOpenedFile(file(QStringLiteral("f%1.s1p").arg(i)));
        QStringList newest;
        for (int i = 11; i > 11 - app::maxRecentFiles; --i)
            newest << file(QStringLiteral("f%1.s1p").arg(i));
        // saveNotedFiles is not called this time: asking for the recent files is enough to get the
        // notes stored, so this line has to precede the two that read the settings. The twelve
        // notes push out all earlier entries, leaving f11 down to f2.
        QCOMPARE(app::recentFiles(), newest);
        QCOMPARE(stored("recent/files").toStringList(), newest);
        QCOMPARE(stored("recent/lastOpened").toString(), file("f11.s1p"));
    }

    // The current folder is restored before anything is read, so the names must have been made
    // absolute when they were added. Resolved on reading, they would point into the old folder.
    void recentFileIsKeptAbsolute()
    {
        const QString before = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        app::addRecentFile("rel.s1p");
        app::setLastOpenedFile("opened.s1p");
        // The current folder belongs to the whole process. No check stands between the two
        // changes, because a failing one would leave the test and keep the wrong folder for those
        // that follow.
        QDir::setCurrent(before);
        QCOMPARE(app::recentFiles(), QStringList{m_dir.filePath("rel.s1p")});
        QCOMPARE(app::lastOpenedFile(), m_dir.filePath("opened.s1p"));
    }

    // Each row is a file's text and the comments expected from it, without the exclamation mark
    // and the spaces around them. Reading ends at the first data line, while the option line does
    // not end it.
    void commentsBeforeTheData_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("comments");
        QTest::newRow("around the option line")
            << QByteArray("! NanoVNA-H4\r\n!  2024-12-14 10:15\r\n# MHz S RI R 50\r\n! cal: SOL\r\n7 0.1 0\r\n")
            << QStringList{"NanoVNA-H4", "2024-12-14 10:15", "cal: SOL"};
        // Neither the comment at the end of a data line nor the one after it counts.
        QTest::newRow("after the data not") << QByteArray("# MHz S RI\n7 0.1 0 ! inline\n! end\n") << QStringList{};
        // Six comments are given and five kept. The blank line between them neither counts nor
        // ends the search.
        QTest::newRow("first five") << QByteArray("!1\n!2\n\n!3\n!4\n!5\n!6\n7 0.1 0\n")
                                    << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("empty ones passed over") << QByteArray("!\n!   \n! set-up\n") << QStringList{"set-up"};
        QTest::newRow("keyword lines passed over")
            << QByteArray("[Version] 2.0\n! v2 file\n[Number of Ports] 1\n[Network Data]\n7 0.1 0\n")
            << QStringList{"v2 file"};
        // The result has 80 characters: 79 of the text and the ellipsis, which shows that
        // something was cut off.
        QTest::newRow("long one cut") << QByteArray("! ") + QByteArray(100, 'x') + "\n"
                                      << QStringList{QString(79, 'x') + QChar(0x2026)};
        QTest::newRow("UTF-8") << QByteArray("! Målt på taket\n") << QStringList{"Målt på taket"};
    }
    void commentsBeforeTheData()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, comments);
        // Takes the text straight from memory through the same line splitter, so the rows need no
        // files.
        QCOMPARE(app::leadingComments(touchstone::TextLines::fromBytes(text.toStdString())), comments);
    }
};

// Supplies main, which runs the private slots above. The include after it brings in moc's output,
// needed here because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSessionFiles)
#include "tst_session_files.moc"
