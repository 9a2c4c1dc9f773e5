// Analysers' exports, NEC models and lab files in the window: read as curves
// through every way in, named in the legend, and a table of SWR alone shown
// only where no phase is needed.

#include "app_test_support.h"

#include "app/csv/csv_text.h"
#include "app/curves/curve.h"
#include "app/feedline/feedline_commands.h"
#include "app/import/table_import_dialog.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_columns.h"
#include "app/markers/marker_table.h"
#include "app/sessions/session.h"
#include "app/sessions/session_json.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "formats/table_layout.h"
#include "touchstone/touchstone_error.h"

#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using testsupport::ErrorDialogsAnswered;
using testsupport::whenModalShows;

namespace {

// Reads a fixture byte for byte from the folder that the build names in FORMATS_FIXTURES_DIR, a
// string literal the compiler joins to the slash. The file is not opened in text mode, so its line
// ends reach the readers unchanged. A fixture that cannot be opened ends the whole test program
// through qFatal instead of failing one test.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(FORMATS_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// The base class opens a new window, settings file and folder around each test function and each
// data row, so nothing loaded in one row reaches the next. Loads run off the window's thread, so a
// test calls waitForLoads after loadFiles or reloadFiles before it looks at the chart or the
// legend.
class TestAnalyserFiles : public testsupport::WindowTest {
    Q_OBJECT
private:
    // The reference is good only while the chart keeps that line, so the tests ask again after
    // each load or change of view instead of holding on to it.
    chart::TLineSeries& series(int index) const { return *m_window->Chart1->Series(index); }
    QString toolTip(int index) const
    {
        return m_window->legend()->figuresText(m_window->legend()->entry(index));
    }

    // A session of one curve read from `file` by `columns`, opened as a user
    // opens one.
    void openTableSession(const QString& file, const std::string& columns)
    {
        // The columns travel inside the session, so the load knows how to read the table and has
        // no need to ask for them. A text such as "f=1:MHz,swr=2" means the frequency in MHz in
        // column 1 and the SWR in column 2.
        app::Session session;
        app::SessionCurve curve;
        curve.file = file;
        curve.color = Qt::red;
        curve.table = formats::parseTableLayout(columns);
        session.curves.push_back(curve);
        const QString path = m_files->write("table.vswr", app::sessionJson(session, m_files->folder()));
        m_window->loadFiles({path});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
    }

private slots:
    // The fixture's name is also the name the test writes it under, so each reader meets the
    // extension together with the content. The counts are spelled std::size_t because QTest checks
    // a streamed value's type against its column's.
    void eachLayoutLoadsAsACurveNamedByItsFormat_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<std::size_t>("points");
        QTest::addColumn<QString>("readAs");
        QTest::newRow("AntScope2 CSV") << "antscope-khz.csv" << std::size_t(3) << "Read as AntScope2 CSV";
        QTest::newRow("AntScope2 .asd") << "antscope.asd" << std::size_t(3) << "Read as AntScope2 .asd";
        QTest::newRow("AIM") << "aim.csv" << std::size_t(3) << "Read as AIM CSV";
        QTest::newRow("vna/J") << "vnaj.csv" << std::size_t(3) << "Read as vna/J CSV";
        QTest::newRow("NanoVNA-App") << "nanovna-app.csv" << std::size_t(3) << "Read as NanoVNA-App CSV";
        QTest::newRow("NEC-2") << "dipole-20m.out" << std::size_t(5) << "Read as NEC-2 output";
        QTest::newRow("CITIfile") << "ri.cti" << std::size_t(3) << "Read as CITIfile";
    }
    void eachLayoutLoadsAsACurveNamedByItsFormat()
    {
        QFETCH(QString, fixture);
        QFETCH(std::size_t, points);
        QFETCH(QString, readAs);
        // The local variable that QFETCH declares hides the function of the same name, so the call
        // needs the leading colons.
        const QString path = m_files->write(fixture, ::fixture(fixture));
        // Made before the load, so that an error dialog would be answered and its text kept. The
        // empty list below then shows that the file loaded without one.
        ErrorDialogsAnswered errors;
        m_window->loadFiles({path});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts(), QStringList());
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);
        QCOMPARE(series(0).Count(), points);
        // The path is the first line of the figures and the format the second. QStringList::value
        // gives an empty string for a missing line, so a short text fails the comparison instead
        // of reading past the end.
        const QStringList lines = toolTip(0).split('\n');
        QCOMPARE(lines.value(0), QDir::toNativeSeparators(path));
        QCOMPARE(lines.value(1), readAs);
    }

    void aTouchstoneFileSaysNothingOfItsFormat()
    {
        const QString path = m_files->write("dipole.s1p", testsupport::dataLines({14e6, 14.1e6}));
        m_window->loadFiles({path});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QVERIFY(!toolTip(0).contains("Read as"));
    }

    // A session or an export cannot ask: a table whose columns nobody named is
    // an error naming its first line, and no curve.
    void aTableWhoseColumnsAreNotKnownIsAnErrorNotACurve()
    {
        const QString path = m_files->write("logbook.csv", "\r\nFreq;SWR\r\n3,5;1,2\r\n");
        const QString expected
            = "No frequency column found: the columns of this table are not known (line 2 of logbook.csv)";
        try {
            // loadS1PFile throws to its caller, where loadFiles further down shows the same
            // message in a dialog. Both ways are tried with the one file.
            m_window->loadS1PFile(path);
            QFAIL("read without columns");
        } catch (const touchstone::Error& error) {
            QCOMPARE(QString::fromStdString(error.what()), expected);
        }
        app::Session session;
        // The curve names its file but no columns, so loading the session meets the same unknown
        // table.
        session.curves.push_back({path, QString(), Qt::red, false, 1, std::nullopt});
        m_files->write("logbook.vswr", app::sessionJson(session, m_files->folder()));
        ErrorDialogsAnswered errors;
        m_window->loadFiles({m_files->path("logbook.vswr")});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts().size(), 1);
        // Only the start is compared, because the dialog adds a full stop and its question about
        // the buttons after the message.
        QVERIFY2(errors.texts().at(0).startsWith(expected), qPrintable(errors.texts().at(0)));
        QCOMPARE(m_window->Chart1->SeriesCount(), 0);
    }

    // Loading one by hand asks for its columns, with what its header
    // suggests, and remembers the answer for tables of the same header.
    void anUnknownTableAsksForItsColumnsAndRemembersThem()
    {
        // The header names no unit, so the suggestion falls back on MHz, and the frequencies only
        // make sense once the dialog is set to kHz: 3500 kHz is drawn at 3.5 MHz.
        const QString first = m_files->write("first.csv", "# from the log\r\nFreq;SWR\r\n3500;1,2\r\n3600;2,5\r\n");
        QString suggested;
        QString preview;
        QString check;
        // Set up before the load, since the action runs from a timer while the dialog is open. It
        // writes to this function's locals by reference, which holds because waitForLoads returns
        // only after the dialog is answered.
        whenModalShows<app::TableImportDialog>([&](app::TableImportDialog* dialog) {
            suggested = QString::fromStdString(formats::tableLayoutText(dialog->tableLayout()));
            // Rows and columns of the preview count from 0 and include the comment and the header:
            // row 3 is "3600;2,5" and its column 1 is "2,5".
            preview = dialog->preview()->item(3, 1)->text();
            auto* unit = dialog->findChild<QComboBox*>("unitBox");
            unit->setCurrentIndex(unit->findText("kHz"));
            check = dialog->checkText();
            dialog->accept();
        });
        m_window->loadFiles({first});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(suggested, QString("f=1:MHz,swr=2,sep=semicolon"));
        QCOMPARE(preview, QString("2,5"));
        QCOMPARE(check, QString("Reads 2 points from the start of the file: 3.500 MHz, 3.600 MHz"));
        QCOMPARE(series(0).xs(), std::vector<double>({3.5, 3.6}));
        QVERIFY(toolTip(0).contains("Read as a table: f=1:kHz,swr=2,sep=semicolon"));

        // The same header: the choice comes back; cancelling loads nothing.
        const QString second = m_files->write("second.csv", "Freq;SWR\n7100;1,5\n");
        whenModalShows<app::TableImportDialog>([&](app::TableImportDialog* dialog) {
            suggested = QString::fromStdString(formats::tableLayoutText(dialog->tableLayout()));
            dialog->reject();
        });
        // This file has no comment line and other line ends than the first, but the same header,
        // and that is enough for the kHz chosen before to come back.
        m_window->loadFiles({second});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(suggested, QString("f=1:kHz,swr=2,sep=semicolon"));
        QCOMPARE(m_window->Chart1->SeriesCount(), 1);

        // An export asks nobody: it reads by the columns remembered.
        m_window->loadS1PFile(second);
        // This call loads before it returns, so no wait follows. The columns remembered survived
        // the cancelled dialog: 7100 kHz becomes 7.1 MHz.
        QCOMPARE(m_window->Chart1->SeriesCount(), 2);
        QCOMPARE(series(1).xs(), std::vector<double>({7.1}));
    }

    void importIsRefusedUntilTheChoiceReadsAPoint()
    {
        const QString path = m_files->write("odd.txt", "Messung\nPunkt A;7,1;1,5\nPunkt B;7,2;1,3\n");
        // Both flags start at the value that fails the test, so a dialog that never shows cannot
        // pass it.
        bool okAtFirst = true;
        bool okOnceRead = false;
        QString check;
        whenModalShows<app::TableImportDialog>([&](app::TableImportDialog* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            okAtFirst = buttons->button(QDialogButtonBox::Ok)->isEnabled();
            check = dialog->checkText();
            formats::TableLayout layout = dialog->tableLayout();
            // Columns count from 1 here. In "Punkt A;7,1;1,5" the frequency is column 2 and the
            // SWR column 3. The button is read straight after setTableLayout, so the dialog has to
            // check a new choice at once.
            layout.frequencyColumn = 2;
            layout.values = formats::TableValues::Swr;
            layout.firstColumn = 3;
            dialog->setTableLayout(layout);
            okOnceRead = buttons->button(QDialogButtonBox::Ok)->isEnabled();
            dialog->reject();
        });
        m_window->loadFiles({path});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QVERIFY(!okAtFirst);
        QVERIFY2(check.startsWith("No frequency column found"), qPrintable(check));
        QVERIFY(okOnceRead);
    }

    void aRowCutShortKeepsThePointsBeforeIt()
    {
        // The table ends in a row with two columns where X is read from the third. The error is
        // shown, yet the two points on the lines before it still become a curve.
        const QString path = m_files->write("cut.csv", ::fixture("antscope-ghz-cut.csv"));
        ErrorDialogsAnswered errors;
        m_window->loadFiles({path});
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts().size(), 1);
        QVERIFY2(errors.texts().at(0).startsWith(
                     "The line has 2 columns, but the table reads X from column 3 (line 4 of cut.csv)"),
                 qPrintable(errors.texts().at(0)));
        QCOMPARE(series(0).Count(), std::size_t(2));
    }

    // The SWR of 25 and the one below 1 are left out, as the VSWR rule leaves
    // them out; R and X, |Z|, the phase and the Smith chart have nothing to
    // show, and say so.
    void aTableOfSwrAloneShowsWhereNoPhaseIsNeeded()
    {
        const QString file = m_files->write("swr.csv", ::fixture("table-swr.csv"));
        openTableSession(file, "f=1:MHz,swr=2");
        QCOMPARE(series(0).xs(), std::vector<double>({3.5, 3.6}));
        QVERIFY(toolTip(0).contains("Read as a table: f=1:MHz,swr=2\nNo phase in the file"));

        m_window->views()->setView(app::View::ReturnLoss);
        // Return loss has no upper limit on the VSWR, so the two points left out of the VSWR view
        // come back: 2 + 2 = 4.
        QCOMPARE(series(0).Count(), std::size_t(4));
        for (const app::View view : {app::View::ResistanceAndReactance, app::View::ImpedanceMagnitude,
                                     app::View::Phase, app::View::Smith}) {
            m_window->views()->setView(view);
            QCOMPARE(series(0).Count(), std::size_t(0));
            QVERIFY(toolTip(0).contains("Not drawn in this view: it needs the phase, which the file does not hold"));
        }

        // The marker table and the CSV file give what |S11| alone tells
        // (VSWR, return loss, |Γ|, mismatch loss), and nothing that needs
        // the phase.
        const app::Curve* curve = app::Curve::of(series(0));
        // All column groups are asked for, so a column that needs the phase cannot escape the
        // check by being switched off.
        QStringList everyColumn;
        for (const app::MarkerColumnGroup& group : app::markerColumnGroups())
            everyColumn << group.key;
        const app::TableContent table = app::markerTable({{1, 3.55}}, {curve}, everyColumn);
        QCOMPARE(table.rows.size(), std::size_t(1));
        const QStringList withoutPhase{"VSWR", "Return loss (dB)", "|\u0393|", "Mismatch loss (dB)"};
        // The first three columns and the last are outside this check. For the others the
        // comparison works both ways: a value must be there exactly when the header is in
        // withoutPhase.
        for (int column = 3; column + 1 < table.headers.size(); ++column) {
            const QString& header = table.headers[column];
            QVERIFY2(table.rows[0][std::size_t(column)].value.has_value() == withoutPhase.contains(header),
                     qPrintable(header));
        }
        const QByteArray csv = app::csvText({curve});
        // In the CSV file a value that needs the phase is an empty field, so the row ends in
        // commas, and no field begins with a dash.
        QVERIFY2(csv.contains("\"swr.csv\",3.5,2.") && csv.contains(",,\r\n") && !csv.contains(",-"), csv.constData());

        // Another system impedance cannot be worked out without the phase:
        // the curve stays as read.
        m_window->views()->setView(app::View::Vswr);
        m_window->feedlines()->setSystemImpedance(75.0);
        const std::vector<double> vswrs = series(0).ys().toVector();
        QCOMPARE(vswrs.size(), std::size_t(2));
        // Compared with a tolerance because the SWR comes back by way of |S11|: 2.5 gives 1.5 /
        // 3.5 = 0.4286, and 1.4286 / 0.5714 gives 2.5 again up to rounding.
        QVERIFY(std::abs(vswrs[0] - 2.5) < 1e-12 && std::abs(vswrs[1] - 1.2) < 1e-12);
    }

    void reloadReadsATableByItsColumnsAgain()
    {
        const QString file = m_files->write("rx.txt", ::fixture("table-tab.txt"));
        openTableSession(file, "f=1:MHz,r=2,x=3");
        // Writes other rows under the same name. reloadFiles is given neither path nor columns, so
        // the three new frequencies can only appear if the curve kept both from the session.
        m_files->write("rx.txt", "Freq (MHz)\tR\tX\n27.0\t45.5\t-7.25\n27.5\t50.0\t0.0\n28.0\t60\t1\n");
        ErrorDialogsAnswered errors;
        m_window->reloadFiles();
        QVERIFY(testsupport::waitForLoads(*m_window));
        QCOMPARE(errors.texts(), QStringList());
        QCOMPARE(series(0).xs(), std::vector<double>({27.0, 27.5, 28.0}));
        QVERIFY(toolTip(0).contains("Read as a table: f=1:MHz,r=2,x=3"));
    }
};

// The tests need a QApplication for their windows, which this macro makes. The moc file comes last
// because the class with Q_OBJECT is defined in this source file and must be known before it.
QTEST_MAIN(TestAnalyserFiles)
#include "tst_analyser_files.moc"
