/*
 * Checks the picture of the main window as it leaves the program: saved by the Save shortcut,
 * copied to the clipboard, or written by a second process started with --export. The tests load
 * small Touchstone sweeps made here into the window, then compare the output with the window's own
 * pixels, or parse an SVG for its strokes and texts. The export tests run the built program with
 * the display variables removed and hold its file, exit code and messages against what the window
 * shows for the same input. Tests that use dialogs arm an answering helper before the key press,
 * because the dialogs run while the key is being handled. Window and measurement folder come from
 * the WindowTest base and are shared by the helpers and the test slots.
 */
#include "app_test_support.h"

#include "app/common/native_paths.h"
#include "app/picture/chart_picture.h"
#include "app/plot/series_colors.h"
#include "app/sessions/session.h"
#include "app/sessions/session_file.h"
#include "app/views/axis_titles.h"
#include "app/views/view.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <cmath>
#include <complex>
#include <exception>
#include <memory>

// QTest keeps data columns as meta-types, so addColumn<app::View> and QFETCH of a view need this
// declaration. It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(app::View)

using testsupport::MeasurementFiles;

namespace {

// Both texts select a filter in the dialog and are compared with the list the dialog offers, so
// they must match the program's wording to the letter.
const QString pngFilter = QStringLiteral("PNG image (*.png)");
const QString svgFilter = QStringLiteral("SVG image (*.svg)");

// A sweep over 1 ... 30 MHz at one VSWR: |S11| = 1/3 gives 2, 2/3 gives 5.
QByteArray flatSweep(const char* reflection)
{
    // The option line says megahertz, S-parameters as real and imaginary parts, and a 50 ohm
    // reference. A row such as "7 0.333333333333 0" is therefore 7 MHz with a purely real
    // reflection.
    QByteArray lines = "# MHz S RI R 50\n";
    for (int megahertz = 1; megahertz <= 30; ++megahertz)
        lines += QByteArray::number(megahertz) + ' ' + reflection + " 0\n";
    return lines;
}
// These bytes also serve as the expected content when a test checks that a measurement file was
// left untouched.
const QByteArray vswr2 = flatSweep("0.333333333333");
const QByteArray vswr5 = flatSweep("0.666666666667");

// Searches the three by three pixels around the centre for an exact match, so a curve rounded one
// pixel off is still found. Points outside the image are skipped, as pixelColor is not valid
// there.
bool colourNear(const QImage& image, const QPoint& centre, const QColor& colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(centre + QPoint(dx, dy)) && image.pixelColor(centre + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// The area must lie inside the image. An empty area gives false, so a rectangle that collapsed to
// nothing cannot pass as fully coloured.
bool allOfColour(const QImage& image, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return !area.isEmpty();
}

// QImage's comparison also fails on differing formats, so both sides are brought to one format
// without alpha before they are compared.
QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

#ifndef Q_OS_WIN
// How much of a one-pixel grid line is drawn: along `line` (one row or
// column of the plot), the share of places where a band three pixels across
// holds at least half a pixel of ink. A dotted line gives about a half, a
// solid one all; a line smeared over two rows counts once.
double inkedShare(const QImage& image, const QRect& line)
{
    // The caller passes a rectangle one pixel thick and at least one pixel away from the image's
    // border, because the band reads one pixel to either side.
    const bool horizontal = line.height() == 1;
    const int length = horizontal ? line.width() : line.height();
    int inked = 0;
    for (int along = 0; along < length; ++along) {
        double ink = 0.0;
        for (int across = -1; across <= 1; ++across) {
            const QPoint at = horizontal ? QPoint(line.left() + along, line.top() + across)
                                         : QPoint(line.left() + across, line.top() + along);
            // White adds 0 and black adds 1. A line smeared evenly over two rows gives 0.5 + 0.5 =
            // 1.0 in the band and passes the limit of 0.5 a single time.
            ink += 1.0 - qGray(image.pixel(at)) / 255.0;
        }
        // The comparison adds 0 or 1 for each place, so 50 inked places along 100 pixels return
        // 0.5.
        inked += ink >= 0.5;
    }
    return double(inked) / length;
}
#endif

// What the tests look at in an SVG. The strokes are kept as written in the file, which lets them
// be counted against QColor::name(), a lower-case "#rrggbb".
struct SvgContent {
    QString viewBox;
    QStringList pathStrokes; // the stroke each <path> is drawn with
    QStringList texts;
};

// Parses the file as XML; the stroke of a path may come from an enclosing group.
SvgContent readSvg(const QString& fileName, QString& error)
{
    SvgContent content;
    QFile file(fileName);
    // The error text is set only on failure, so callers pass an empty string and take a string
    // that is still empty as success.
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return content;
    }
    QXmlStreamReader xml(&file);
    // A stack with one stroke for each open element, above the "none" that SVG assumes when no
    // stroke is given. For a path without a stroke inside a group with stroke "#1f78b4", the stack
    // is none, #1f78b4, #1f78b4, and the path is recorded with the last.
    QStringList strokes{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // An element without its own stroke pushes its parent's again, so that each start has
            // exactly one entry for its end to remove.
            strokes << (attributes.hasAttribute(QStringLiteral("stroke")) ? attributes.value(QStringLiteral("stroke")).toString()
                                                                        : strokes.constLast());
            if (xml.name() == QLatin1String("svg"))
                content.viewBox = attributes.value(QStringLiteral("viewBox")).toString();
            else if (xml.name() == QLatin1String("path"))
                content.pathStrokes << strokes.constLast();
            else if (xml.name() == QLatin1String("text"))
                content.texts << xml.readElementText().trimmed();
        }
        // A separate test, not an else: readElementText has already moved on to the end of the
        // text element, and that end must take its stroke off the stack in this same round.
        // Otherwise later elements would inherit from the wrong level.
        if (xml.isEndElement())
            strokes.removeLast();
    }
    // A malformed file ends the loop too, as atEnd() is also true after an error; only this check
    // tells it from a complete one.
    if (xml.hasError())
        error = xml.errorString();
    return content;
}

QString program()
{
    // The macro has to expand to a string literal, since QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(VSWR_COMPARE_PROGRAM);
}

// What the program ends a line of its messages with: CR LF is Windows's.
#ifdef Q_OS_WIN
const QByteArray newline = "\r\n";
#else
const QByteArray newline = "\n";
#endif

// The environment of a machine without any display, where the user may have
// asked Qt for a platform that needs one.
QProcessEnvironment withoutDisplay(const QString& platform = QString())
{
    // Starts from the full environment, so that library paths and the like still reach the
    // program, and takes out only what names a display, a platform or a fonts folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a fonts folder given, as a user starts it: the export finds the
    // system's fonts itself.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_FONTDIR"})
        environment.remove(QLatin1String(name));
    // Put in after the removal above, which would otherwise drop it. With "xcb" the program is
    // asked for a platform that needs a display while DISPLAY is gone.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

} // namespace

// Saving and copying the picture, and writing it without a window.
class TestPictureExport : public testsupport::WindowTest {
    Q_OBJECT
private:
    // The chart maps values to positions relative to its own corner, so the tests add
    // chart()->pos() to reach a pixel of the picture.
    chart::TChart* chart() const { return m_window->Chart1; }
    void loadTwoCurves()
    {
        // The order of loading sets the colours: the curve at VSWR 2 becomes series 0 and the one
        // at VSWR 5 series 1, which the colour checks rely on.
        m_window->loadS1PFile(m_files->write(QStringLiteral("dipole.s1p"), vswr2));
        m_window->loadS1PFile(m_files->write(QStringLiteral("vertical.s1p"), vswr5));
        // The mapping the checks use is the one of a drawn picture.
        chart()->repaint();
    }
    // The dialogs open while the key is handled, so whatever is to answer them must be armed
    // before this call.
    void pressSave() { QTest::keySequence(m_window.get(), QKeySequence::Save); }
    // Saves as a PNG through the dialog, the window active again as after an
    // earlier dialog; what the dialog showed.
    testsupport::SaveDialogSeen saveThroughDialog(const QString& name)
    {
        testsupport::SaveDialogSeen seen;
        m_window->activateWindow();
        // Without an active window the shortcut would not arrive, so the key press is skipped and
        // the record goes back unfilled for the caller's check to catch.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return seen;
        testsupport::answerSaveDialog(seen, name, pngFilter);
        pressSave();
        return seen;
    }
    void pressCopy() { QTest::keySequence(m_window.get(), QKeySequence::Copy); }
    // The window's width; the height down to the chart's bottom and its top margin again.
    QSize pictureSize() const
    {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. A chart at y = 8
        // with a height of 400 has its bottom at 407, and the picture is 407 + 1 + 8 = 416 high.
        return {m_window->width(), chart()->geometry().bottom() + 1 + chart()->y()};
    }

private slots:
    // Goes from the outside in: first what the dialog offered, then the size, then single colours
    // at computed places, and last whole areas pixel by pixel. The single colours tell what is
    // wrong when the areas differ, and also catch a fault that window and picture share.
    void savedPngShowsTheChartAndLegendAsTheWindowDoes()
    {
        loadTwoCurves();
        testsupport::SaveDialogSeen seen;
        testsupport::answerSaveDialog(seen, m_files->path(QStringLiteral("shared.png")), pngFilter);
        pressSave();
        QVERIFY(seen.shown);
        // The offered name is that of the curve loaded first, without its extension.
        QCOMPARE(seen.offeredName, QStringLiteral("dipole"));
        QCOMPARE(seen.filters, QStringList({pngFilter, svgFilter}));

        QImage saved;
        // Naming the format makes the load fail if the file holds anything but a PNG, whatever its
        // extension says.
        QVERIFY(saved.load(m_files->path(QStringLiteral("shared.png")), "PNG"));
        saved = rgb(saved);
        // As wide as the window, and under the chart only the margin it has
        // above: the buttons' strip, blank in a picture, is left out.
        QCOMPARE(saved.size(), pictureSize());
        QVERIFY(saved.height() <= m_window->btnLoad->y());

        // The curves in their palette colours where their VSWR lies, not swapped.
        const QPoint origin = chart()->pos();
        // Both sweeps are flat, so one column serves for both curves.
        const int x = chart()->XGraphToImage(11.7);
        const QPoint onFirst = origin + QPoint(x, chart()->YGraphToImage(2.0));
        const QPoint onSecond = origin + QPoint(x, chart()->YGraphToImage(5.0));
        QVERIFY(colourNear(saved, onFirst, app::seriesColor(0)));
        QVERIFY(!colourNear(saved, onFirst, app::seriesColor(1)));
        QVERIFY(colourNear(saved, onSecond, app::seriesColor(1)));
        QVERIFY(!colourNear(saved, onSecond, app::seriesColor(0)));

        // The 20 m band bar, painted by the window's after-draw handler.
        const QRect bar(QPoint(chart()->XGraphToImage(14.0), chart()->YGraphToImage(1.0)),
                        QPoint(chart()->XGraphToImage(14.35) - 1, chart()->YGraphToImage(0.5) - 1));
        // The corners given to QRect both count as inside, which is why the bar above stops one
        // pixel before 14.35 MHz and one row before 0.5. The least width keeps the check from
        // resting on a sliver.
        QVERIFY(bar.width() >= 5);
        QVERIFY(allOfColour(saved, bar.translated(origin), QColor(0, 255, 0)));
        // The column just right of the bar must not be all green, or a bar drawn too wide would
        // pass the check before it.
        QVERIFY(!allOfColour(saved, QRect(bar.right() + 1, bar.top(), 1, bar.height()).translated(origin),
                             QColor(0, 255, 0)));

        // The legend's swatches beside the chart.
        const QPoint legend = m_window->pnlLegend->pos();
        // The picture starts at the window's corner, so the legend's position is used as it
        // stands. The two swatches lie 28 rows apart, at 6 and at 34.
        QVERIFY(allOfColour(saved, QRect(legend + QPoint(10, 6), QSize(35, 4)), app::seriesColor(0)));
        QVERIFY(allOfColour(saved, QRect(legend + QPoint(10, 34), QSize(35, 4)), app::seriesColor(1)));

        // Chart and legend are the window's own pixels.
        QCOMPARE(saved.copy(chart()->geometry()), rgb(chart()->grab().toImage()));
        // Grabbing draws the widget afresh, so this compares two separate drawings of the same
        // state.
        QCOMPARE(saved.copy(m_window->pnlLegend->geometry()), rgb(m_window->pnlLegend->grab().toImage()));
    }

    // The extension decides if it is one of the two known ones, in either case of letters;
    // otherwise the chosen filter adds its own. "picture.jpg" with the PNG filter therefore
    // becomes "picture.jpg.png" and keeps the typed part.
    void savedNameTakesTheFormatOfItsExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("svg filter adds .svg") << "picture" << svgFilter << "picture.svg";
        QTest::newRow("png filter adds .png") << "picture" << pngFilter << "picture.png";
        QTest::newRow("typed .svg wins") << "picture.svg" << pngFilter << "picture.svg";
        QTest::newRow("typed .PNG kept") << "picture.PNG" << svgFilter << "picture.PNG";
        QTest::newRow("other extension") << "picture.jpg" << pngFilter << "picture.jpg.png";
    }
    void savedNameTakesTheFormatOfItsExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        loadTwoCurves();
        testsupport::SaveDialogSeen seen;
        testsupport::answerSaveDialog(seen, m_files->path(typed), filter);
        pressSave();
        QVERIFY(seen.shown);
        // Comparing the whole list also catches a second file left under the typed name. The
        // pattern leaves out the two measurements in the same folder.
        QCOMPARE(QDir(m_files->folder()).entryList({QStringLiteral("picture*")}, QDir::Files), QStringList{written});
        QFile file(m_files->path(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray start = file.read(8);
        const bool png = written.endsWith(QLatin1String("png"), Qt::CaseInsensitive);
        // Each row asks both questions, so the content has to match the extension and must not be
        // of the other format.
        QCOMPARE(start.startsWith("\x89PNG"), png);
        QCOMPARE(start.startsWith("<?xml"), !png);
    }

    void savedSvgHasOnePathPerCurveAndTheLegendTexts()
    {
        loadTwoCurves();
        // The dot inside this name shows that only the last extension is dropped: the legend has
        // to read "a.b", not "a".
        m_window->loadS1PFile(m_files->write(QStringLiteral("a.b.s1p"), vswr2));
        testsupport::SaveDialogSeen seen;
        testsupport::answerSaveDialog(seen, m_files->path(QStringLiteral("shared")), svgFilter);
        pressSave();
        QVERIFY(seen.shown);

        QString error;
        const SvgContent svg = readSvg(m_files->path(QStringLiteral("shared.svg")), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(pictureSize().width()).arg(pictureSize().height()));
        // The palette colour identifies the curve. A count of exactly one means that the curve is
        // a single path, not one path for each segment, and that nothing else is stroked in its
        // colour.
        for (int curve = 0; curve < 3; ++curve)
            QCOMPARE(svg.pathStrokes.count(app::seriesColor(curve).name()), 1);
        for (const char* name : {"dipole", "vertical", "a.b"})
            QVERIFY2(svg.texts.contains(QLatin1String(name)), name);
        QVERIFY(svg.texts.contains(QStringLiteral("20"))); // an axis label
    }

#ifndef Q_OS_WIN
    // Drawn by a common SVG renderer, the grid is dotted as in the window's
    // picture, not solid. (The renderer is a Linux program; a Windows build
    // writes the same SVG.)
    void svgGridIsDottedAsInThePicture()
    {
        loadTwoCurves();
        const QString svgFile = m_files->path(QStringLiteral("grid.svg"));
        const QString renderedFile = m_files->path(QStringLiteral("grid-rendered.png"));
        {
            // The file lives in its own block so that it is closed, with its buffer written out,
            // before the renderer opens it by name.
            QFile svg(svgFile);
            QVERIFY(svg.open(QIODevice::WriteOnly));
            m_window->picture().writeSvg(svg);
        }
        const QImage picture = rgb(m_window->picture().toImage());
        QProcess renderer;
        // One SVG unit to one pixel, as the picture is drawn.
        renderer.start(QStringLiteral("rsvg-convert"),
                       {QStringLiteral("-w"), QString::number(picture.width()), QStringLiteral("-h"),
                        QString::number(picture.height()), QStringLiteral("-o"), renderedFile, svgFile});
        // A renderer that cannot be started also makes waitForFinished return false, and
        // errorString() then says why.
        QVERIFY2(renderer.waitForFinished(30000) && renderer.exitCode() == 0,
                 qPrintable(QStringLiteral("rsvg-convert: ") + renderer.errorString()
                            + QString::fromLocal8Bit(renderer.readAllStandardError())));
        QImage rendered;
        QVERIFY(rendered.load(renderedFile));
        rendered = rgb(rendered);
        // With equal sizes, the same rectangles can be read from both images below.
        QCOMPARE(rendered.size(), picture.size());

        // The line at VSWR 15, clear of the curves, and the first grid
        // column right of the plot's left edge.
        const QRect plot = chart()->plotArea().translated(chart()->pos());
        // Two pixels are left out at each end to keep the plot's frame from counting as ink.
        const QRect row(plot.left() + 2, chart()->pos().y() + chart()->YGraphToImage(15.0), plot.width() - 4, 1);
        // Runs from VSWR 19 down to 11, above the curves at 2 and 5. Rows grow downwards, so the
        // row of 11 minus the row of 19 gives a positive height.
        const QRect upper(plot.left(), chart()->pos().y() + chart()->YGraphToImage(19.0), 1,
                          chart()->YGraphToImage(11.0) - chart()->YGraphToImage(19.0));
        QRect column;
        for (int x = plot.left() + 2; x < plot.right() - 1 && column.isNull(); ++x) {
            // The limit of 0.3 lies below the half that a dotted line gives and above the few
            // places where horizontal lines cross. The band is three pixels wide, so the match may
            // come one column before the line itself; measuring there still takes in the whole
            // line.
            if (inkedShare(picture, upper.translated(x - plot.left(), 0)) > 0.3)
                column = upper.translated(x - plot.left(), 0);
        }
        QVERIFY(!column.isNull());
        for (const QRect& line : {row, column}) {
            const double inPicture = inkedShare(picture, line);
            const double inSvg = inkedShare(rendered, line);
            // First makes sure that the window's picture is dotted. Without this, two solid grids
            // would agree with each other and pass the next check.
            QVERIFY2(inPicture > 0.4 && inPicture < 0.6, qPrintable(QString::number(inPicture)));
            // A solid line in the SVG would give about 1.0 against 0.5, far outside the 0.1
            // allowed for the renderer's smoothing.
            QVERIFY2(std::abs(inSvg - inPicture) < 0.1,
                     qPrintable(QStringLiteral("SVG %1, picture %2").arg(inSvg).arg(inPicture)));
        }
    }
#endif

    void copyPutsThePictureOnTheClipboard()
    {
        loadTwoCurves();
        // Emptied first, so that a picture left by something else cannot pass for the copied one.
        QGuiApplication::clipboard()->clear();
        pressCopy();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), pictureSize());
        QCOMPARE(rgb(copied), rgb(m_window->picture().toImage()));
    }

    void failedSaveWarnsAndLeavesNoFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "missing/picture.png";
        QTest::newRow("folder is a file") << "plain/picture.png";
    }
    void failedSaveWarnsAndLeavesNoFile()
    {
        QFETCH(QString, target);
        loadTwoCurves();
        // Written before the folder is listed, so it belongs to the expected content in both rows.
        m_files->write(QStringLiteral("plain"), "not a folder");
        const QStringList before = QDir(m_files->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        testsupport::SaveDialogSeen seen;
        testsupport::ErrorDialogSeen error;
        testsupport::answerSaveDialog(seen, m_files->path(target), pngFilter);
        // Armed together with the answer to the save dialog, because the warning follows it
        // without the test getting another turn.
        testsupport::answerErrorDialog(error, Qt::Key_Return);
        pressSave();
        // Retries while events are handled, as the warning need not have been shown by the time
        // the key press returns.
        QTRY_VERIFY(error.shown);
        QVERIFY2(error.text.contains(app::shownFileName(m_files->path(target))), qPrintable(error.text));
        // Nothing was written, so nothing is at risk: a plain warning.
        QCOMPARE(error.buttons, QStringLiteral("OK"));
        QVERIFY2(!error.text.contains(QLatin1String("corruption")), qPrintable(error.text));
        QCOMPARE(QDir(m_files->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(m_window->isVisible());
    }

#ifdef Q_OS_LINUX
    // A refused save leaves the dialog where the last picture went, never in
    // the kernel's files, where it would hang reading them (Linux's own).
    void saveDialogStartsWhereAPictureWasLastSaved_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("processes") << "/proc/picture.png";
        QTest::newRow("kernel settings") << "/sys/picture.png";
    }
    void saveDialogStartsWhereAPictureWasLastSaved()
    {
        QFETCH(QString, refused);
        loadTwoCurves();
        QVERIFY(QDir(m_files->folder()).mkdir(QStringLiteral("pictures")));
        const QString savedFolder = m_files->path(QStringLiteral("pictures"));
        // This successful save is what sets the folder the next two dialogs are expected to start
        // in.
        QVERIFY(saveThroughDialog(savedFolder + QStringLiteral("/first.png")).shown);
        QVERIFY(QFileInfo::exists(savedFolder + QStringLiteral("/first.png")));

        testsupport::ErrorDialogSeen error;
        testsupport::answerErrorDialog(error, Qt::Key_Return);
        // The folder seen here is the one the dialog opened with, before the refused name was
        // entered. The save after it then shows whether the refusal moved the starting folder.
        QCOMPARE(saveThroughDialog(refused).folder, savedFolder);
        QTRY_VERIFY(error.shown);

        QCOMPARE(saveThroughDialog(savedFolder + QStringLiteral("/third.png")).folder, savedFolder);
    }
#endif

    // Save never writes over a file a curve was read from, nor through a
    // link; the error names the file and the folder stays as it was.
    void saveRefusesOutputsThatWouldDestroySomething_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a curve's own file") << "measured.png" << "it is one of the files read";
#ifndef Q_OS_WIN
        // QFile::link makes a shortcut on Windows, a plain file to us.
        QTest::newRow("a link to a measurement") << "link.png" << "it is a symbolic link";
#endif
    }
    void saveRefusesOutputsThatWouldDestroySomething()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        // The measurement has a picture's extension, so the PNG filter leaves the name alone and
        // the save really aims at the file the curve came from.
        m_window->loadS1PFile(m_files->write(QStringLiteral("measured.png"), vswr2));
#ifndef Q_OS_WIN
        QVERIFY(QFile::link(m_files->path(QStringLiteral("measured.png")), m_files->path(QStringLiteral("link.png"))));
#endif

        testsupport::SaveDialogSeen seen;
        testsupport::ErrorDialogSeen error;
        testsupport::answerSaveDialog(seen, m_files->path(target), pngFilter);
        // The dialog asks whether to replace the file; the user says yes.
        QTimer replace;
        // The key press stays inside the dialogs until they are closed. A repeating timer still
        // fires in their event loops and can look for the question every 5 ms.
        replace.setInterval(5);
        connect(&replace, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The cast also gives null when there is no modal widget or when it is the file
            // dialog, so those rounds do nothing.
            if (!box || !box->text().contains(QLatin1String("already exists")))
                return;
            // The order matters: the timer stops first so that it cannot act twice, and the answer
            // to the error is armed before the click that leads to it.
            replace.stop();
            testsupport::answerErrorDialog(error, Qt::Key_Return);
            box->button(QMessageBox::Yes)->click();
        });
        replace.start();
        pressSave();
        QTRY_VERIFY(error.shown);
        QVERIFY2(error.text.startsWith("Unable to save picture \"" + app::shownFileName(m_files->path(target)) + "\": " + reason),
                 qPrintable(error.text));
        QCOMPARE(error.buttons, QStringLiteral("OK"));
        QVERIFY2(!error.text.contains(QLatin1String("corruption")), qPrintable(error.text));
        QFile measured(m_files->path(QStringLiteral("measured.png")));
        QVERIFY(measured.open(QIODevice::ReadOnly));
        // Comparing the bytes shows that the file was not rewritten, neither directly nor through
        // the link.
        QCOMPARE(measured.readAll(), vswr2);
#ifdef Q_OS_WIN
        QCOMPARE(QDir(m_files->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"measured.png"}));
#else
        QVERIFY(QFileInfo(m_files->path(QStringLiteral("link.png"))).isSymLink());
        // On Unix, QDir::System also lists broken links, which a plain listing leaves out. The
        // names come sorted.
        QCOMPARE(QDir(m_files->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"link.png", "measured.png"}));
#endif
    }

    void exportWithoutDisplayWritesTheWindowsPicture_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QSize>("size"); // invalid: no --size, the designed size
        QTest::addColumn<QString>("platform");
        QTest::newRow("designed size") << "out.png" << QSize() << "";
        QTest::newRow("given size, xcb asked for") << "out.png" << QSize(900, 700) << "xcb";
        // The SVG branch reads the expected viewBox from the size column, so an SVG row needs a
        // size; an invalid QSize would ask for "0 0 -1 -1".
        QTest::newRow("svg") << "out.svg" << QSize(800, 500) << "";
    }
    void exportWithoutDisplayWritesTheWindowsPicture()
    {
        QFETCH(QString, output);
        QFETCH(QSize, size);
        QFETCH(QString, platform);
        const QString first = m_files->write(QStringLiteral("dipole.s1p"), vswr2);
        const QString second = m_files->write(QStringLiteral("vertical.s1p"), vswr5);
        // The window gets the same size and the same files in the same order as the program below,
        // as layout and colours depend on them.
        if (size.isValid())
            m_window->sizeForPicture(size);
        m_window->loadS1PFile(first);
        m_window->loadS1PFile(second);
        chart()->repaint();

        QStringList arguments{QStringLiteral("--export"), m_files->path(output)};
        if (size.isValid())
            arguments << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        arguments << first << second;
        QProcess process;
        process.setProcessEnvironment(withoutDisplay(platform));
        process.start(program(), arguments);
        QVERIFY(process.waitForFinished(60000));
        // Asked before the exit code, which means nothing after a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

        if (output.endsWith(QLatin1String(".png"))) {
            QImage exported;
            QVERIFY(exported.load(m_files->path(output), "PNG"));
            // Two processes have to agree on each pixel, so the fonts found without a display must
            // be the same as the window's.
            QCOMPARE(rgb(exported), rgb(m_window->picture().toImage()));
        } else {
            QString error;
            const SvgContent svg = readSvg(m_files->path(output), error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
            QCOMPARE(svg.pathStrokes.count(app::seriesColor(0).name()), 1);
            QCOMPARE(svg.pathStrokes.count(app::seriesColor(1).name()), 1);
        }
    }

    void exportShowsTheViewAsked_data()
    {
        QTest::addColumn<app::View>("view");
        // The key names the row and is also the value given to --view, so each view is tried by
        // the name a user types.
        for (const app::View view : app::allViews)
            QTest::newRow(qPrintable(app::viewKey(view))) << view;
    }
    void exportShowsTheViewAsked()
    {
        QFETCH(app::View, view);
        const QString first = m_files->write(QStringLiteral("dipole.s1p"), vswr2);
        const QString second = m_files->write(QStringLiteral("vertical.s1p"), vswr5);
        m_window->loadS1PFile(first);
        m_window->loadS1PFile(second);
        // Taken before the switch as a reference for the check that the shortcut had an effect.
        const QImage vswrPicture = rgb(m_window->picture().toImage());
        // Qt's digit keys follow one another, so the digit 7 gives Qt::Key_7.
        QTest::keyClick(m_window.get(), static_cast<Qt::Key>(Qt::Key_0 + app::viewShortcutDigit(view)),
                        Qt::ControlModifier);
        chart()->repaint();
        const QImage windowPicture = rgb(m_window->picture().toImage());
        // The pictures may be equal only for the VSWR view, which the window already showed. For
        // another view, equality would mean that the key did nothing and the comparison below
        // proved little.
        QCOMPARE(windowPicture == vswrPicture, view == app::View::Vswr);

        const QString output = m_files->path(QStringLiteral("out.png"));
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.start(program(), {QStringLiteral("--export"), output, QStringLiteral("--view"), app::viewKey(view),
                                  first, second});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QImage exported;
        QVERIFY(exported.load(output, "PNG"));
        QCOMPARE(rgb(exported), windowPicture);
    }

    void exportWithAxisTitlesNamesTheVswrViewsAxes()
    {
        const QString first = m_files->write(QStringLiteral("dipole.s1p"), vswr2);
        m_window->loadS1PFile(first);
        // Switched on in the window only; the program must get the same result from --axis-titles.
        m_window->views()->axisTitles().setOn(true);
        chart()->repaint();
        const QImage titled = rgb(m_window->picture().toImage());

        for (const QString& output : {QStringLiteral("titled.png"), QStringLiteral("titled.svg")}) {
            QProcess process;
            process.setProcessEnvironment(withoutDisplay());
            process.start(program(), {QStringLiteral("--export"), m_files->path(output), QStringLiteral("--axis-titles"),
                                      first});
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        }
        QImage exported;
        QVERIFY(exported.load(m_files->path(QStringLiteral("titled.png")), "PNG"));
        QCOMPARE(rgb(exported), titled);
        QString error;
        const SvgContent svg = readSvg(m_files->path(QStringLiteral("titled.svg")), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(svg.texts.contains(QStringLiteral("Frequency (MHz)")));
        QVERIFY(svg.texts.contains(QStringLiteral("VSWR")));
    }

    // The lines are worked out off the window's thread; the export waits for them.
    void exportOfTheTimeDomainDrawsEveryLine()
    {
        QByteArray cable = "# MHz S RI R 50\n";
        for (int i = 1; i <= 500; ++i) {
            const double hertz = i * 0.2e6;
            // The reflection of an open end after 20 m of cable with a velocity factor of 0.66:
            // magnitude 1, with the phase turning over the 40 m there and back. One step of 0.2
            // MHz turns it by 0.2e6 * 40 / 197863022, about 0.04 of a turn, so neighbouring points
            // stay far from half a turn apart.
            const std::complex<double> open =
                std::polar(1.0, -4.0 * 3.14159265358979323846 * hertz * 20.0 / (0.66 * 299792458.0));
            // Seventeen significant digits bring a double back unchanged when it is read.
            cable += QByteArray::number(hertz / 1e6, 'g', 17) + ' ' + QByteArray::number(open.real(), 'g', 17) + ' ' +
                     QByteArray::number(open.imag(), 'g', 17) + '\n';
        }
        const QString file = m_files->write(QStringLiteral("cable.s1p"), cable);
        m_window->loadS1PFile(file);
        QTest::keyClick(m_window.get(), Qt::Key_7, Qt::ControlModifier);
        const QImage windowPicture = rgb(m_window->picture().toImage());
        // More points than the 500 rows of the file, so the series holds a calculated line and the
        // picture just taken is not an empty plot.
        QVERIFY(m_window->Chart1->Series(0)->Count() > 500);

        for (const QString& output : {QStringLiteral("tdr.png"), QStringLiteral("tdr.svg")}) {
            QProcess process;
            process.setProcessEnvironment(withoutDisplay());
            process.start(program(), {QStringLiteral("--export"), m_files->path(output), QStringLiteral("--view"),
                                      QStringLiteral("tdr"), file});
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        }
        QImage exported;
        QVERIFY(exported.load(m_files->path(QStringLiteral("tdr.png")), "PNG"));
        QCOMPARE(rgb(exported), windowPicture);
        QString error;
        const SvgContent svg = readSvg(m_files->path(QStringLiteral("tdr.svg")), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(svg.pathStrokes.count(app::seriesColor(0).name()), 1);
        QVERIFY(svg.texts.contains(QStringLiteral("Distance (m)")));
        QVERIFY(svg.texts.contains(QStringLiteral("Impulse")));
        // The label holds more than this word, and contains() on a list matches whole entries
        // only, so the texts are joined and searched as one.
        QVERIFY2(svg.texts.join('|').contains(QStringLiteral("Resolution")), qPrintable(svg.texts.join('|')));
    }

    void exportOfASessionShowsItsReferenceAndDifference()
    {
        const QString first = m_files->write(QStringLiteral("dipole.s1p"), vswr2);
        const QString second = m_files->write(QStringLiteral("vertical.s1p"), vswr5);
        app::Session session;
        session.curves.push_back({first, QString(), QColor("#1f78b4"), false, 1, std::nullopt});
        session.curves.push_back({second, QString(), QColor("#e31a1c"), false, 1, std::nullopt});
        // Counted from zero, so the second curve is the reference. Its rows come last in the
        // table, where the end of this test looks for zero differences.
        session.reference = 1;
        session.difference = app::Measure::Difference;
        const QString file = m_files->path(QStringLiteral("compared.vswr"));
        app::saveSessionFile(session, file, {});
        // The window reads the session back from the file, so it starts from the same data as the
        // program and not from the object in memory.
        m_window->restoreSession(app::readSessionFile(file));
        chart()->repaint();
        QCOMPARE(chart()->upTitle(), QStringLiteral("\u0394VSWR"));
        const QImage windowPicture = rgb(m_window->picture().toImage());

        // The same command writes a picture or a table, depending on the extension of the output.
        for (const QString& output : {QStringLiteral("compared.png"), QStringLiteral("compared.csv")}) {
            QProcess process;
            process.setProcessEnvironment(withoutDisplay());
            process.start(program(), {QStringLiteral("--export"), m_files->path(output), file});
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        }
        QImage exported;
        QVERIFY(exported.load(m_files->path(QStringLiteral("compared.png")), "PNG"));
        QCOMPARE(rgb(exported), windowPicture);
        QFile csv(m_files->path(QStringLiteral("compared.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Rows end with CR LF and the file is read unchanged, so splitting at LF leaves a CR on
        // each row and an empty entry after the last. The last row is therefore the entry before
        // the end.
        const QList<QByteArray> lines = csv.readAll().split('\n');
        // The escapes are the UTF-8 bytes of the Greek capitals: CE 94 is delta and CE 93 is
        // gamma.
        QVERIFY2(lines.front().endsWith("\"Reflected power (%)\",\"\xCE\x94VSWR\",\"\xCE\x94RL (dB)\",\"\xCE\x94R (ohm)\","
                                        "\"\xCE\x94X (ohm)\",\"|\xCE\x94\xCE\x93|\"\r"),
                 lines.front().constData());
        // The reference's rows: no difference to itself.
        QVERIFY2(lines.back().isEmpty() && lines[lines.size() - 2].endsWith(",0,0,0,0,0\r"),
                 lines[lines.size() - 2].constData());
    }

    void exportOfAnUnknownViewIsAUsageError()
    {
        const QString file = m_files->write(QStringLiteral("dipole.s1p"), vswr2);
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.start(program(), {QStringLiteral("--export"), m_files->path(QStringLiteral("out.png")),
                                  QStringLiteral("--view"), QStringLiteral("polar"), file});
        QVERIFY(process.waitForFinished(60000));
        // Usage errors end with 2, files that cannot be read with 1, so a script can tell them
        // apart.
        QCOMPARE(process.exitCode(), 2);
        const QByteArray errors = process.readAllStandardError();
        // The line end belongs to the expected text, so a view missing from this list or added to
        // it fails the check.
        QVERIFY2(errors.startsWith("vswr-compare: \"polar\" is no view: --view takes vswr|rl|rx|absz|phase|smith|tdr|q|gamma" + newline),
                 errors.constData());
        QCOMPARE(QDir(m_files->folder()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList());
    }

    void exportOfAnUnreadableFileFailsWithoutWriting_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
        QTest::addColumn<bool>("outputExists");
        QTest::newRow("missing file") << "missing.s1p" << QByteArray() << false;
        QTest::newRow("bad number") << "bad.s1p" << QByteArray("1e6 0.1 0\n2e6 0.1 zero\n") << false;
        // The same failure with a file already at the output's place: it has to survive, not be
        // emptied before the input has been read.
        QTest::newRow("older picture kept") << "bad.s1p" << QByteArray("1e6 0.1 0\n2e6 x 0\n") << true;
    }
    void exportOfAnUnreadableFileFailsWithoutWriting()
    {
        QFETCH(QString, bad);
        QFETCH(QByteArray, content);
        QFETCH(bool, outputExists);
        const QString good = m_files->write(QStringLiteral("good.s1p"), vswr2);
        const QString badFile = content.isEmpty() ? m_files->path(bad) : m_files->write(bad, content);
        const QString output = m_files->path(QStringLiteral("out.png"));
        if (outputExists)
            m_files->write(QStringLiteral("out.png"), "older picture");

        // What the window says about the file.
        QString expected;
        try {
            // Loading throws for a bad file, and the exception's text becomes the expected
            // message. If nothing were thrown, the text would stay empty and the check below would
            // fail.
            m_window->loadS1PFile(badFile);
        } catch (const std::exception& error) {
            expected = QString::fromUtf8(error.what());
        }
        QVERIFY(!expected.isEmpty());

        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        // The readable file comes first, so the export has already taken in one curve when it
        // meets the bad one and still must not write a picture.
        process.start(program(), {QStringLiteral("--export"), output, good, badFile});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // Decoded as the console's encoding, while the exception's text above is UTF-8; comparing
        // decoded strings keeps file names with other letters from differing.
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("vswr-compare: ") + expected + QString::fromLatin1(newline)), qPrintable(errors));
        QCOMPARE(QDir(m_files->folder()).entryList({QStringLiteral("out*")}, QDir::Files),
                 outputExists ? QStringList{QStringLiteral("out.png")} : QStringList());
        if (outputExists) {
            QFile kept(output);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("older picture"));
        }
    }

    void usageErrorEndsWithTwoAndWritesNothing()
    {
        QProcess process;
        process.setProcessEnvironment(withoutDisplay());
        process.start(program(), {QStringLiteral("--export"), m_files->path(QStringLiteral("out.png"))});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().startsWith("vswr-compare: \"--export\" needs at least one FILE" + newline));
        // This test puts no measurement into the folder, so it has to be completely empty.
        QVERIFY(QDir(m_files->folder()).isEmpty());
    }
};

// Supplies a main() that creates the application object the widgets need and runs the private
// slots. A class with Q_OBJECT in a source file needs the generated .moc included after it, as
// below, or its meta-object would be missing at link time.
QTEST_MAIN(TestPictureExport)
#include "tst_picture_export.moc"
