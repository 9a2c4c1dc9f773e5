/*
 * Makes reports and reads them back. Some tests write a session or measurement file, run the
 * program in a process of its own with --export and hand the PDF to poppler's tools; others take
 * the report from the window in this process and pass it to saveReport(), printReport() or the
 * menu. resonance() supplies measurements of known VSWR, and rowOf() turns expected cells into a
 * pattern for a table row in the extracted text. exportReport() returns an empty string for
 * success, which callers check before they read the PDF. Expected tables come from opening the
 * same session in the window.
 */
#include "app_test_support.h"

#include "app/common/checked_write.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/derived/derived_curves.h"
#include "app/derived/matched_curve_recipe.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/markers/marker_set.h"
#include "app/plot/series_colors.h"
#include "app/reference/difference_view.h"
#include "app/reference/reference_choice.h"
#include "app/report/paper_size.h"
#include "app/report/report.h"
#include "app/report/report_commands.h"
#include "app/report/report_file.h"
#include "app/sessions/session_file.h"
#include "app/tables/band_table.h"
#include "app/tables/band_table_control.h"
#include "app/bands/band_plan_choice.h"
#include "chart/chart.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <complex>

using testsupport::MeasurementFiles;

namespace {

// An antenna resonant at `megahertz`: 1 ... 30 MHz in steps of 50 kHz,
// VSWR `lowest` at resonance, rising either side as fast as `q` says.
QByteArray resonance(double megahertz, double lowest, double q)
{
    QByteArray lines = "! A synthetic antenna for the report's tests.\n# MHz S RI R 50\n";
    // 581 points: step 580 is 1.0 + 0.05 * 580 = 30.0 MHz. Counting in whole steps keeps rounding
    // errors from adding up, and two decimals are enough to write each frequency.
    for (int step = 0; step <= 580; ++step) {
        const double f = 1.0 + 0.05 * step;
        // The impedance divided by 50 ohm. At resonance the bracket is 0 and z equals lowest,
        // which for 1 or more is also the VSWR: 1.5 gives gamma 0.5 / 2.5 = 0.2 and 1.2 / 0.8 =
        // 1.5. That lowest value is a point of the file only when megahertz lies on the 50 kHz
        // grid.
        const std::complex<double> z(lowest, q * (f / megahertz - megahertz / f));
        const std::complex<double> gamma = (z - 1.0) / (z + 1.0);
        lines += QByteArray::number(f, 'f', 2) + ' ' + QByteArray::number(gamma.real(), 'g', 12) + ' ' +
                 QByteArray::number(gamma.imag(), 'g', 12) + '\n';
    }
    return lines;
}

// Runs one of poppler's tools on a report; its standard output.
QByteArray poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that is missing, runs past a minute or ends badly gives an empty result and a
    // warning. Tests then miss the text they look for, so a broken tool makes them fail and not
    // pass.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << tool << arguments << process.errorString() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The text of a report's pages, laid out as on the page, so that a table's
// row stays on one line.
QString pdfText(const QString& file, int page = 0)
{
    // Pages count from 1, so 0 can stand for the whole document; the same number after -f and -l
    // picks one page. The last argument, a dash, sends the text to standard output, where
    // poppler() collects it.
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << file << QStringLiteral("-");
    return QString::fromUtf8(poppler(QStringLiteral("pdftotext"), arguments));
}

int pageCount(const QString& file)
{
    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {file}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // 0 when pdfinfo gave nothing usable, which no test here accepts as a number of pages.
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QString pageSize(const QString& file)
{
    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {file}));
    // Takes the whole rest of the line, so the name of the paper is part of the result: 842 x 595
    // pts (A4). Without such a line the result is empty.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]*)")).match(info);
    return size.captured(1).trimmed();
}

// Cells in order on one line, apart by blanks: a table's row in the text.
QRegularExpression rowOf(const QStringList& cells)
{
    // Cells are escaped, so a dot or a bracket in a label is not read as a pattern. The cells 1,
    // dipole.s1p and 7.100 become 1\s+dipole\.s1p\s+7\.100 with a blank or a line end required on
    // both sides, so marker 1 is not found in the tail of 11.
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << QRegularExpression::escape(cell);
    const QString cellsApart = escaped.join(QStringLiteral("\\s+"));
    return QRegularExpression(QStringLiteral("(^|\\s)") + cellsApart + QStringLiteral("(\\s|$)"),
                              QRegularExpression::MultilineOption);
}

QString program()
{
    // The path is a string literal that must be defined when this test is compiled; it is not set
    // in this file.
    return QStringLiteral(VSWR_COMPARE_PROGRAM);
}

// `vswr-compare --export OUT ARGS...`, as a user runs it without a display.
QString exportReport(const QString& output, const QStringList& inputs, const QProcessEnvironment& extra = {})
{
    // Starts from the system's environment and takes out the display settings, so the program has
    // to do without a display. LC_ALL goes too, because it would override LC_PAPER.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"})
        environment.remove(QLatin1String(name));
    // The C locale prints on A4, whatever paper the machine's user has.
    environment.insert(QStringLiteral("LC_PAPER"), QStringLiteral("C"));
    // Applied last, so that a caller's variables win over those set above; the locale test
    // replaces LC_PAPER this way.
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program(), QStringList{QStringLiteral("--export"), output} + inputs);
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("exit %1: %2")
            .arg(process.exitCode())
            .arg(QString::fromUtf8(process.readAllStandardError()));
    // Empty means success. Anything else is the reason for the failure, ready to be shown by
    // QVERIFY2.
    return QString();
}

// Smoothing and rendering shift a colour a little, so each channel may be off by 12: for a blue of
// 153, values from 141 to 165 pass.
bool nearColour(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 12 && std::abs(qGreen(pixel) - colour.green()) <= 12 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 12;
}

int pixelsOfColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += nearColour(image.pixel(x, y), colour);
    return count;
}

} // namespace

// poppler's tools read the reports here; they are Linux programs.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_POPPLER() QSKIP("poppler's tools are Linux programs")
#else
// Does nothing here but still takes a semicolon like a statement. It has to be a macro, since
// QSKIP returns from the function it stands in and must leave the test itself.
#define SKIP_WITHOUT_POPPLER() \
    do {                         \
    } while (false)
#endif

// Looks at reports from both sides: the PDF written by the separate program, and the Report that
// the window builds in this process. Only the first kind depends on the environment set by
// exportReport().
class ReportTest : public testsupport::WindowTest {
    Q_OBJECT

    // Four antennas as a club member compares them: labels with the signs
    // that markup or a ligature would eat, one curve hidden, one behind a
    // feedline, markers on three bands. Saved as a session; its file name.
    QString fourAntennas()
    {
        const struct {
            const char* file;
            double megahertz;
            double lowest;
            double q;
            QString label;
            bool hidden;
        } antennas[] = {
            {"dipole-80.s1p", 3.65, 1.15, 6.0, QStringLiteral("Dipole <80 m> & fixed"), false},
            {"vertical-40.s1p", 7.1, 1.3, 4.0, QStringLiteral("Vertikal \u00f8 40 m"), false},
            {"delta-20.s1p", 14.2, 1.05, 9.0, QString(), false},
            {"loop-15.s1p", 21.2, 1.6, 5.0, QStringLiteral("Loop on the shelf"), true},
        };
        app::Session session;
        int index = 0;
        for (const auto& antenna : antennas) {
            const QString file =
                m_files->write(QLatin1String(antenna.file), resonance(antenna.megahertz, antenna.lowest, antenna.q));
            // The colour number rises with each curve, so the three visible ones have series
            // colours 0 to 2 and the hidden loop has 3. chartPageRendersInTheCurvesColours()
            // relies on this order.
            session.curves.push_back({file, antenna.label, app::seriesColor(index++), antenna.hidden, 1, std::nullopt});
        }
        // Given to the second curve only. With a length of 20 and the direction Remove, the report
        // is expected to name it -20 m RG-213/U.
        const rf::Feedline line{50.0, 0.66, 20.0, {10.0, 2.0}, {100.0, 6.6}, rf::LineDirection::Remove};
        session.curves[1].feedline = app::CurveFeedline{line, "RG-213/U", "20", false};
        // Each marker sits on the resonance of a visible antenna. Three markers and three visible
        // curves make the nine rows counted in the first test.
        session.markers = {3.65, 7.1, 14.2};
        const QString file = m_files->path(QStringLiteral("field day.vswr"));
        app::saveSessionFile(session, file, {});
        return file;
    }

private slots:
    void initTestCase()
    {
#ifndef Q_OS_WIN
        // execute() gives a negative number when the tool cannot be started or crashes, and
        // otherwise the tool's exit code, which does not matter here. A failure in initTestCase()
        // keeps the tests from running at all.
        if (QProcess::execute(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}) < 0)
            QFAIL("pdfinfo and pdftotext (poppler-utils) are needed: scripts/install-deps installs them");
#endif
    }

    // What was measured and what the window showed, all as searchable text:
    // every label and file name, every marker's row and every row of the
    // band table, in the fonts the file carries.
    void reportHoldsEverythingItsSessionShows()
    {
        SKIP_WITHOUT_POPPLER();
        const QString session = fourAntennas();
        const QString report = m_files->path(QStringLiteral("report.pdf"));
        const QString failure = exportReport(report, {session});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString text = pdfText(report);
        // Stops with a clear cause when the PDF gave no text, before single labels are looked for.
        QVERIFY(!text.isEmpty());

        // The same session in the window gives the tables to look for.
        m_window->restoreSession(app::readSessionFile(session), session);
        QVERIFY(text.contains(QStringLiteral("field day.vswr")));
        const std::vector<const app::Curve*> curves = app::curvesOnChart(*m_window->Chart1);
        // All four, because a hidden curve is still on the chart. The report must name it too and
        // say that it is hidden.
        QCOMPARE(curves.size(), std::size_t(4));
        for (const app::Curve* curve : curves) {
            QVERIFY2(text.contains(curve->displayName()), qPrintable(curve->displayName()));
            QVERIFY2(text.contains(QFileInfo(curve->sourceFile()).fileName()), qPrintable(curve->sourceFile()));
            QVERIFY2(text.contains(QDir::toNativeSeparators(m_files->folder())), qPrintable(m_files->folder()));
        }
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Loop on the shelf\\s+\\(hidden on the chart\\)"))));
        QVERIFY(text.contains(QStringLiteral("-20 m RG-213/U")));
        // The comment from the top of the measurement files, as resonance() writes it.
        QVERIFY(text.contains(QStringLiteral("! A synthetic antenna for the report's tests.")));

        // The tables leave hidden curves out, so their rows are looked for with the visible curves
        // only.
        const std::vector<const app::Curve*> visible = app::visibleCurvesOnChart(*m_window->Chart1);
        int markerRows = 0;
        for (const app::Marker& marker : m_window->markers()->markers().markers()) {
            for (const app::Curve* curve : visible) {
                const QStringList cells{QString::number(marker.number), curve->displayName(),
                                        QString::number(marker.frequency, 'f', 3)};
                // Number, curve and frequency are enough to find the row; the frequency has three
                // decimals, as in 7.100.
                QVERIFY2(text.contains(rowOf(cells)), qPrintable(cells.join(QLatin1Char(' '))));
                ++markerRows;
            }
        }
        // Without this count an empty list of markers or curves would let the loops above pass
        // with nothing checked.
        QCOMPARE(markerRows, 9);

        // Computed from the window's own band plan and threshold, so the program run separately
        // must have worked with the same ones.
        const app::TableContent bands =
            app::bandTable(m_window->bandPlan()->bands(), visible, m_window->bandTable()->threshold());
        QVERIFY(bands.rows.size() >= 4);
        for (const std::vector<app::TableCell>& row : bands.rows) {
            QStringList cells;
            for (const app::TableCell& cell : row)
                cells << cell.shown('.');
            QVERIFY2(text.contains(rowOf(cells)), qPrintable(cells.join(QLatin1Char(' '))));
        }

        // pdffonts prints two heading lines, dropped by mid(2), then one line per font. Before the
        // object number stand the columns emb, sub and uni; the pattern wants yes in the first of
        // these, which means that the font is embedded.
        const QStringList fonts = QString::fromUtf8(poppler(QStringLiteral("pdffonts"), {report}))
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                     qPrintable(font));
    }

    // Page 1 is the chart as the window shows it, in the curves' colours;
    // the report renders as a PDF viewer would draw it.
    void chartPageRendersInTheCurvesColours()
    {
        SKIP_WITHOUT_POPPLER();
        const QString session = fourAntennas();
        const QString report = m_files->path(QStringLiteral("colours.pdf"));
        const QString failure = exportReport(report, {session});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString prefix = m_files->path(QStringLiteral("page"));
        // -singlefile keeps the page number out of the name, so the picture is the prefix plus
        // .png. At 100 dots per inch an A4 page lying down is about 1169 by 827 pixels.
        poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                 report, prefix});
        QImage page;
        QVERIFY(page.load(prefix + QStringLiteral(".png")));
        // A4 lying down: at 72 points to the inch 297 mm are 842 points and 210 mm are 595.
        QCOMPARE(pageSize(report), QStringLiteral("842 x 595 pts (A4)"));
        QVERIFY(page.width() > page.height());
        // The fourth series colour is left out because its curve is hidden.
        for (int index : {0, 1, 2}) {
            const QColor colour = app::seriesColor(index);
            QVERIFY2(pixelsOfColour(page, colour) >= 150,
                     qPrintable(colour.name() + QStringLiteral(": ") + QString::number(pixelsOfColour(page, colour))));
        }
        QVERIFY(pageCount(report) >= 2);
    }

    // A curve too pale for paper is edged there in a dark line along both
    // sides, so that it shows.
    void paleCurveIsEdgedOnPaper()
    {
        SKIP_WITHOUT_POPPLER();
        // The reflection for a VSWR of 7.3 is 6.3 / 8.3 = 0.759036. The same value at each
        // frequency gives a level line, so a pixel column can be searched from top to bottom for
        // the line and its two edges.
        QByteArray flat = "# MHz S RI R 50\n";
        // VSWR 7.3 all along: clear of the grid's lines.
        for (int megahertz = 1; megahertz <= 30; ++megahertz)
            flat += QByteArray::number(megahertz) + " 0.759036144578 0\n";
        const QColor pale(0xFF, 0xFF, 0x99);
        app::Session session;
        session.curves.push_back({m_files->write(QStringLiteral("pale.s1p"), flat), QString(), pale, false, 1,
                                  std::nullopt});
        const QString sessionFile = m_files->path(QStringLiteral("pale.vswr"));
        app::saveSessionFile(session, sessionFile, {});
        const QString report = m_files->path(QStringLiteral("pale.pdf"));
        const QString failure = exportReport(report, {sessionFile});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString prefix = m_files->path(QStringLiteral("pale"));
        poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                 report, prefix});
        QImage page;
        QVERIFY(page.load(prefix + QStringLiteral(".png")));

        // Points off the page count as not dark, as pixel() must not be asked outside the image.
        // Lightness is the mean of the largest and smallest channel: the pale colour has (255 +
        // 153) / 2 = 204, above 170, so it is not taken for its own edge.
        const auto dark = [&page](int x, int y) {
            return page.rect().contains(x, y) && QColor(page.pixel(x, y)).lightness() < 170;
        };
        int paleColumns = 0;
        int edgedColumns = 0;
        for (int x = 0; x < page.width(); ++x) {
            // -1 stands for no pale pixel in this column yet. top keeps the first one found and
            // bottom the last, so together they bound the line.
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < page.height(); ++y) {
                if (nearColour(page.pixel(x, y), pale)) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
            // Columns without the line, such as the margins of the page, are left out of both
            // counts and do not lower the share.
            if (top < 0)
                continue;
            ++paleColumns;
            // The edge may begin one or two pixels away, since a smoothed pixel of neither colour
            // can lie between.
            const bool above = dark(x, top - 1) || dark(x, top - 2);
            const bool below = dark(x, bottom + 1) || dark(x, bottom + 2);
            // Both sides are required: a column with a dark edge on one side only adds nothing.
            edgedColumns += above && below;
        }
        // At 150 dots per inch the page is about 1754 columns wide. The share checked next would
        // say little if the line had been found in just a few of them.
        QVERIFY2(paleColumns > 500, qPrintable(QString::number(paleColumns)));
        // More than 80 % in whole numbers: of 1000 pale columns at least 801 must be edged.
        QVERIFY2(edgedColumns * 10 > paleColumns * 8,
                 qPrintable(QStringLiteral("%1 of %2").arg(edgedColumns).arg(paleColumns)));
    }

    // A table longer than a page goes on over the next with its header
    // again at the top, and no row is lost or told twice at the break.
    void longTablesGoOnOverPagesWithTheirHeaders()
    {
        SKIP_WITHOUT_POPPLER();
        app::Session session;
        for (int i = 0; i < 12; ++i) {
            // Two digits with a leading zero, antenna-01 to antenna-12, because the row patterns
            // below ask for exactly two.
            const QString name = QStringLiteral("antenna-%1.s1p").arg(i + 1, 2, 10, QLatin1Char('0'));
            session.curves.push_back({m_files->write(name, resonance(3.0 + 2.0 * i, 1.1, 5.0)), QString(),
                                      app::seriesColor(i), false, 1, std::nullopt});
        }
        session.markers = {2.0, 5.0, 9.0, 12.0, 15.0, 18.0, 22.0, 27.0};
        const QString sessionFile = m_files->path(QStringLiteral("many.vswr"));
        app::saveSessionFile(session, sessionFile, {});
        const QString report = m_files->path(QStringLiteral("many.pdf"));
        const QString failure = exportReport(report, {sessionFile});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        m_window->restoreSession(app::readSessionFile(sessionFile), sessionFile);
        // How many bands have rows depends on the band plan, so the number is asked of the window
        // and not written down. It must be above 12, the number of curves.
        const std::size_t bandRows = app::bandTable(m_window->bandPlan()->bands(),
                                                    app::visibleCurvesOnChart(*m_window->Chart1),
                                                    m_window->bandTable()->threshold())
                                         .rows.size();
        QVERIFY(bandRows > 12);

        // The tally of one table over the pages: row matches the start of a data row, header the
        // column titles that must stand on each page with such rows.
        struct Table {
            QRegularExpression row;
            QRegularExpression header;
            int rows = 0;
            int pages = 0;
        };
        Table tables[] = {
            {QRegularExpression(QStringLiteral("^\\s*[1-8]\\s+antenna-\\d\\d\\.s1p\\s+\\d+\\.\\d{3}\\s"),
                                QRegularExpression::MultilineOption),
             QRegularExpression(QStringLiteral("Marker\\s+Curve\\s+MHz\\s+VSWR\\s+Return loss"))},
            {QRegularExpression(QStringLiteral("^\\s*\\d+ m\\s+antenna-\\d\\d\\.s1p\\s"),
                                QRegularExpression::MultilineOption),
             QRegularExpression(QStringLiteral("Band\\s+Curve\\s+Lowest VSWR"))},
        };
        const int pages = pageCount(report);
        // Page 1 is the chart, so the tables are looked for from page 2. Each page is read by
        // itself, so that a header counts only for the rows on its own page.
        for (int page = 2; page <= pages; ++page) {
            const QString text = pdfText(report, page);
            for (Table& table : tables) {
                int onPage = 0;
                for (auto match = table.row.globalMatch(text); match.hasNext(); match.next())
                    ++onPage;
                // A page without rows of this table needs no header for it and is not counted.
                if (onPage == 0)
                    continue;
                ++table.pages;
                table.rows += onPage;
                QVERIFY2(table.header.match(text).hasMatch(),
                         qPrintable(QStringLiteral("page %1: %2").arg(page).arg(table.header.pattern())));
            }
        }
        // Eight markers times twelve curves, 96 rows. A row lost at a page break makes the sum too
        // small, and one told twice makes it too large.
        QCOMPARE(tables[0].rows, 8 * 12);
        QCOMPARE(std::size_t(tables[1].rows), bandRows);
        // Both tables must really cross a page break, or the checks above would say nothing about
        // one.
        QVERIFY2(tables[0].pages >= 2, qPrintable(QString::number(tables[0].pages)));
        QVERIFY2(tables[1].pages >= 2, qPrintable(QString::number(tables[1].pages)));
    }

    void paperSizesAreKnownByTheirMillimetres_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << 210.0 << 297.0 << int(QPageSize::A4);
        // Letter is 215.9 by 279.4 mm and Legal 215.9 by 355.6. In whole millimetres that is 216
        // by 279 and 216 by 356, so paperOfSize() has to accept a size that is slightly off.
        QTest::newRow("Letter, as glibc rounds it") << 216.0 << 279.0 << int(QPageSize::Letter);
        QTest::newRow("Legal") << 216.0 << 356.0 << int(QPageSize::Legal);
        QTest::newRow("A3") << 297.0 << 420.0 << int(QPageSize::A3);
        // No size at all and an unknown size both end at A4, so a usable paper comes back in
        // either case.
        QTest::newRow("none given") << 0.0 << 0.0 << int(QPageSize::A4);
        QTest::newRow("no paper a printer knows") << 123.0 << 45.0 << int(QPageSize::A4);
    }
    void paperSizesAreKnownByTheirMillimetres()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, paper);
        QCOMPARE(int(app::paperOfSize(width, height).id()), paper);
    }

#ifdef __GLIBC__
    // The paper of the user's regional settings, whatever the language.
    void reportTakesThePaperOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        // Letter lying down: 11 inches are 792 points and 8.5 inches are 612.
        QTest::newRow("United States") << "en_US" << "792 x 612 pts (letter)";
        QTest::newRow("Germany") << "de_DE" << "842 x 595 pts (A4)";
        // The same language with another country would have another paper, so this row shows that
        // the territory decides.
        QTest::newRow("Canada, French") << "fr_CA" << "792 x 612 pts (letter)";
    }
    void reportTakesThePaperOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        // The locale is built in a folder of its own, so the machine need not have it installed.
        QTemporaryDir locales;
        QVERIFY(locales.isValid());
        const int made = QProcess::execute(QStringLiteral("localedef"),
                                           {QStringLiteral("-i"), locale, QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                            locales.filePath(locale + QStringLiteral(".UTF-8"))});
        // localedef ends with 1 when it had warnings but still wrote its output. Other codes, and
        // the negative one for a missing tool, mean there is no locale to test with, so the row is
        // skipped and not failed.
        if (made != 0 && made != 1)
            QSKIP("localedef cannot make the locale here");
        const QString file = m_files->write(QStringLiteral("a.s1p"), resonance(7.1, 1.2, 5.0));
        const QString report = m_files->path(locale + QStringLiteral(".pdf"));
        // glibc keeps the list of LOCPATH's folders for good, which the leak
        // checker of a sanitizer build would count against the program.
        QFile suppressions(locales.filePath(QStringLiteral("leaks.supp")));
        QVERIFY(suppressions.open(QIODevice::WriteOnly));
        suppressions.write("leak:__argz_add_sep\n");
        suppressions.close();
        // Holds just the variables that differ; exportReport() lays them over the system's
        // environment.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions.fileName());
        environment.insert(QStringLiteral("LOCPATH"), locales.path());
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // An empty LC_ALL counts as not set, while a value would override LC_PAPER. Together with
        // LANG at C.UTF-8 this changes the paper and leaves the language alone.
        environment.insert(QStringLiteral("LC_ALL"), QString());
        environment.insert(QStringLiteral("LC_PAPER"), locale + QStringLiteral(".UTF-8"));
        const QString failure = exportReport(report, {file}, environment);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(pageSize(report), size);
    }
#endif

    // A curve made from another has no file: the report tells what it is
    // made of instead.
    void madeCurveIsToldByWhatItIsMadeOf()
    {
        SKIP_WITHOUT_POPPLER();
        // The curve must be on the chart when this returns, as Series(0) is used below without a
        // wait.
        m_window->loadS1PFile(m_files->write(QStringLiteral("dipole.s1p"), resonance(7.1, 1.8, 5.0)));
        const rf::LNetwork network{rf::MatchOrder::ShuntFirst, {rf::ElementKind::Capacitor, 3.3e-10},
                                   rf::MatchElement{rf::ElementKind::Inductor, 1.2e-6}};
        app::Curve* source = app::Curve::of(*m_window->Chart1->Series(0));
        // The recipe says how the curve is made and the list which curves it is made from. Its
        // origin() text tells this in words and is what the report has to show.
        const app::Curve& matched = m_window->derivedCurves()->add(
            std::make_shared<app::MatchedCurveRecipe>(network, 7.1, rf::PartQuality{}), {source});
        app::Report report = m_window->report();
        const QString file = m_files->path(QStringLiteral("matched.pdf"));
        app::saveReport(report, file);
        const QString text = pdfText(file);
        QVERIFY2(text.contains(matched.displayName()), qPrintable(matched.displayName()));
        // The first words: the rest may wrap.
        const QStringList words = matched.origin().split(QLatin1Char(' '));
        QVERIFY(words.size() > 4);
        QVERIFY(text.contains(rowOf({QStringLiteral("Made of"), words.mid(0, 4).join(QLatin1Char(' '))})));
        int fileRows = 0;
        for (auto match = rowOf({QStringLiteral("File"), QStringLiteral("dipole.s1p")}).globalMatch(text);
             match.hasNext(); match.next())
            ++fileRows;
        // The one File row belongs to the source curve. A second would mean that the made curve
        // claims the file as well.
        QCOMPARE(fileRows, 1);
    }

    // With a reference the report names it and what the chart shows of it,
    // and its tables have the differences, as the tool windows do.
    void referenceAndItsDifferencesAreReported()
    {
        SKIP_WITHOUT_POPPLER();
        m_window->loadS1PFile(m_files->write(QStringLiteral("trimmed.s1p"), resonance(7.1, 1.3, 5.0)));
        m_window->loadS1PFile(m_files->write(QStringLiteral("before.s1p"), resonance(7.0, 1.8, 5.0)));
        app::Curve& before = *app::Curve::of(*m_window->Chart1->Series(1));
        m_window->reference()->choose(before);
        m_window->difference()->show(app::Measure::Difference);
        m_window->markers()->markers().add(7.1);
        // The content is checked as data first and as the text of the PDF afterwards, so a failure
        // tells whether building the report or drawing it went wrong.
        app::Report report = m_window->report();
        QVERIFY2(report.content.shownAs.front().endsWith(QStringLiteral(", difference to the reference")),
                 qPrintable(report.content.shownAs.front()));
        QVERIFY(report.content.shownAs.contains(QStringLiteral("Reference: ") + before.displayName()));
        QVERIFY(report.content.markers.headers.contains(QStringLiteral("\u0394VSWR")));
        QVERIFY(report.content.bands.headers.contains(QStringLiteral("\u0394VSWR lowest")));

        const QString file = m_files->path(QStringLiteral("compared.pdf"));
        app::saveReport(report, file);
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("Reference: ") + before.displayName()));
        QVERIFY(text.contains(QStringLiteral("\u0394VSWR")));
        // Without one, neither.
        m_window->reference()->clear();
        const app::Report plain = m_window->report();
        // Joined into one string, the headers can be searched for a capital delta in whichever
        // column it might stand.
        QVERIFY(!plain.content.markers.headers.join(QString()).contains(QChar(0x0394)));
        QVERIFY(!plain.content.shownAs.join(QString()).contains(QStringLiteral("Reference: ")));
    }

    // Printing to a file is an output like any other: never through a link
    // or over a file the report was made from.
    void printingToAFileIsWrittenAsEveryOutputIs()
    {
        SKIP_WITHOUT_POPPLER();
        const QString measured = m_files->write(QStringLiteral("dipole.s1p"), resonance(7.1, 1.2, 5.0));
        m_window->loadS1PFile(measured);
        QFile input(measured);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray content = input.readAll();
        input.close();
        // A link with a PDF's name that leads to the measurement: writing through it would destroy
        // the input just as naming the file itself would.
        QVERIFY(QFile::link(measured, m_files->path(QStringLiteral("link.pdf"))));

        for (const QString& target : {measured, m_files->path(QStringLiteral("link.pdf"))}) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            app::Report report = m_window->report();
            bool refused = false;
            // SaveError alone counts as the refusal; another exception is not caught here.
            try {
                app::printReport(printer, report);
            } catch (const app::SaveError&) {
                refused = true;
            }
            QVERIFY2(refused, qPrintable(target));
            // Read through the file's own name in both rounds, since the link leads to the same
            // file. A refusal that came only after the file had been opened for writing would show
            // as changed content.
            QFile again(measured);
            QVERIFY(again.open(QIODevice::ReadOnly));
            QCOMPARE(again.readAll(), content);
        }

        // The other half: a new, plain name must be printed to, or the refusals above could come
        // from printing that never works.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = m_files->path(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        app::Report report = m_window->report();
        app::printReport(printer, report);
        QVERIFY(pdfText(printed).contains(QStringLiteral("dipole.s1p")));
    }

    // The chart menu's "Save report as PDF..." offers the report's title as
    // the file's name and writes the report there; Ctrl+P brings the print
    // dialog.
    void menuSavesTheReportAndCtrlPPrints()
    {
        SKIP_WITHOUT_POPPLER();
        m_window->loadS1PFile(m_files->write(QStringLiteral("dipole.s1p"), resonance(7.1, 1.2, 5.0)));
        m_window->markers()->markers().add(7.1);
        testsupport::SaveDialogSeen seen;
        const QString saved = m_files->path(QStringLiteral("from the menu.pdf"));
        // The answer has to be ready before the menu entry that opens the dialog is chosen.
        testsupport::answerSaveDialog(seen, saved, QStringLiteral("PDF document (*.pdf)"));
        QStringList menu;
        testsupport::rightClickAndChoose(m_window->Chart1, QStringLiteral("Save report as PDF..."), menu);
        QTRY_VERIFY(QFileInfo::exists(saved));
        QVERIFY(seen.shown);
        // The dialog's own suggestion, the title plus .pdf. The test answers with another name, so
        // this check cannot be met by the name it typed itself.
        QCOMPARE(seen.offeredName, QStringLiteral("VSWR comparison.pdf"));
        // The entry may carry its shortcut after a tab or leave it out; both forms are accepted.
        QVERIFY(menu.contains(QStringLiteral("&Print...\tCtrl+P")) || menu.contains(QStringLiteral("&Print...")));
        const QString text = pdfText(saved);
        QVERIFY(text.contains(QStringLiteral("VSWR comparison")));
        QVERIFY(text.contains(rowOf({QStringLiteral("1"), QStringLiteral("dipole.s1p"), QStringLiteral("7.100")})));

        bool printDialog = false;
        // Arranged before the key is sent, since a modal dialog would hold up the code that should
        // answer it. Rejecting it means that nothing is printed, and the flag records that it was
        // shown.
        testsupport::whenModalShows<QPrintDialog>([&printDialog](QPrintDialog* dialog) {
            printDialog = true;
            dialog->reject();
        });
        // The save dialog had the keys.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The platform's standard print shortcut, sent to the window itself, which therefore has
        // to be active first.
        QTest::keySequence(m_window.get(), QKeySequence::Print);
        QTRY_VERIFY(printDialog);
    }
};

// Supplies main() with a QApplication for the window under test. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
