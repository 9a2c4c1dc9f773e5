/*
 * Checks, by drawing a chart and examining the result, where axis titles, a corner note and plot
 * messages land and how much room they take from the plot. Tests start from a chart with one red
 * curve, set some texts, draw again, and compare plotArea() or pixels with the bare state.
 * Expected positions are computed from the chart's own font metrics, so they follow whatever font
 * the machine supplies. Two tests also paint the chart to SVG and read the strings back, which
 * shows that the texts leave as text and not as shapes.
 */
#include "shown_chart.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QtTest>

using chart::TChart;

namespace {

// Must be the colour the curve is drawn in, because inkIn() skips exactly this value.
const QColor kRed(255, 0, 0);
const QString kAcross = QStringLiteral("Frequency (MHz)");
const QString kUp = QStringLiteral("Return loss (dB)");
// The escaped character lies outside ASCII, so a fallback font may supply it and the note may
// reach the SVG in several pieces.
const QString kNote = QStringLiteral("against 75 \u03a9");

// The columns and rows of `area` that hold any ink other than the curve's.
QRect inkIn(const QImage& picture, const QRect& area)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. An area
    // without ink therefore returns a rectangle for which isEmpty() is true.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The match is exact, so a blended shade at the edge of a glyph counts as ink. So
            // would a blended edge of the curve, which is why callers scan strips outside the
            // plot. The area must lie inside the picture, as pixel() has no meaningful result
            // beyond it.
            if (pixel != QColor(Qt::white).rgb() && pixel != kRed.rgb())
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Returns null when no chart could be made. QVERIFY returns from the function it stands in without
// a value, so the check is left to each test and has to come before the first use of the chart.
std::unique_ptr<TChart> chartWithCurve(const QSize& size)
{
    auto chart = makeShownChart(size);
    if (!chart)
        return nullptr;
    addSeries(*chart, kRed, {{0.0, 2.0}, {100.0, 7.0}});
    // The image is dropped; this draws once with the curve in place, so that a caller can read
    // plotArea() from a chart that has already been painted.
    pictureOf(*chart);
    return chart;
}

QByteArray svgOf(TChart& chart)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chart.size());
    QPainter painter(&generator);
    chart.paint(painter);
    // The generator completes the document when painting ends, so the buffer may be read only
    // after this call.
    painter.end();
    return buffer.data();
}

} // namespace

// Qt Test runs each private slot as a test and pairs the one ending in _data with its namesake.
// Each test builds its own chart, so no texts carry over between them.
class ChartTextsTest : public QObject {
    Q_OBJECT
private slots:
    void titlesAndNoteTakeTheirRoom_data();
    void titlesAndNoteTakeTheirRoom();
    void titlesAndNoteAreDrawnWhereTheirRoomIs();
    void longTitlesAreCutToTheirAxis();
    void clearedTextsGiveThePictureBack();
    void smithChartShowsNoTitles();
    void vectorPictureHasTheTextsAsText();
    void plotMessagesLieInTheTopLeftCornerInTheirColours();
};

void ChartTextsTest::titlesAndNoteTakeTheirRoom_data()
{
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("lefter"); // lines of text the plot's edge moves by
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("higher");
    // The numbers count text lines by which an edge moves inwards. An across title raises only the
    // bottom edge, an up title moves only the left one, and a note lowers only the top. The last
    // row checks that the three add up without affecting each other.
    QTest::newRow("across") << kAcross << "" << "" << 0 << 0 << 1;
    QTest::newRow("up") << "" << kUp << "" << 1 << 0 << 0;
    QTest::newRow("note") << "" << "" << kNote << 0 << 1 << 0;
    QTest::newRow("all") << kAcross << kUp << kNote << 1 << 1 << 1;
}

void ChartTextsTest::titlesAndNoteTakeTheirRoom()
{
    QFETCH(QString, across);
    QFETCH(QString, up);
    QFETCH(QString, note);
    QFETCH(int, lefter);
    QFETCH(int, lower);
    QFETCH(int, higher);
    const auto chart = chartWithCurve(QSize(600, 400));
    QVERIFY(chart);
    const QRect bare = chart->plotArea();
    const int line = chart->fontMetrics().height();
    chart->setAxisTitles(across, up);
    chart->setNote(note);
    // Draws again before the area is read, so both areas compared come from a painted chart.
    pictureOf(*chart);
    const QRect area = chart->plotArea();
    // A title keeps a gap to the labels; the note sits right on the top margin.
    QCOMPARE(area.left(), bare.left() + lefter * (line + 3));
    // With a line height of 16, a note moves the top down by 16, while a title moves its edge by
    // 16 + 3 = 19.
    QCOMPARE(area.top(), bare.top() + lower * line);
    QCOMPARE(area.bottom(), bare.bottom() - higher * (line + 3));
    QCOMPARE(area.right(), bare.right());
    // The graph-to-pixel mapping has to follow the new area: the values 1.0 and 0.0 must still
    // fall 4 pixels inside the bottom and left edges after the plot has shrunk.
    QCOMPARE(chart->YGraphToImage(1.0), area.bottom() - 4);
    QCOMPARE(chart->XGraphToImage(0.0), area.left() + 4);
}

void ChartTextsTest::titlesAndNoteAreDrawnWhereTheirRoomIs()
{
    const auto chart = chartWithCurve(QSize(600, 400));
    QVERIFY(chart);
    chart->setAxisTitles(kAcross, kUp);
    chart->setNote(kNote);
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();
    const QFontMetrics metrics = chart->fontMetrics();
    const int line = metrics.height();

    // Across: under the tick labels, centred on the plot.
    const QRect acrossRow(0, area.bottom() + 4 + 2 + 1 + line + 3, chart->width(), line);
    const QRect acrossInk = inkIn(picture, acrossRow);
    QVERIFY(!acrossInk.isEmpty());
    QVERIFY(std::abs(acrossInk.center().x() - area.center().x()) <= 2);
    // The advance includes the blank space beside the outer glyphs, so the ink may differ from it
    // by a few pixels.
    QVERIFY(std::abs(acrossInk.width() - metrics.horizontalAdvance(kAcross)) <= 3);
    // Up: turned, left of the labels, as tall as the text is wide.
    const QRect upColumn(4, area.top(), line, area.height());
    const QRect upInk = inkIn(picture, upColumn);
    QVERIFY(!upInk.isEmpty());
    QVERIFY(upInk.width() <= line);
    // The text is turned, so its advance is compared with the height of the ink.
    QVERIFY(std::abs(upInk.height() - metrics.horizontalAdvance(kUp)) <= 3);
    QVERIFY(std::abs(upInk.center().y() - area.center().y()) <= 2);
    // The note: right-aligned over the plot, above its frame.
    const QRect noteInk = inkIn(picture, QRect(area.left(), 4, area.width(), line));
    QVERIFY(!noteInk.isEmpty());
    QVERIFY(noteInk.bottom() < area.top());
    QVERIFY(std::abs(noteInk.right() - area.right()) <= 2);
}

void ChartTextsTest::longTitlesAreCutToTheirAxis()
{
    const auto chart = chartWithCurve(QSize(220, 160));
    QVERIFY(chart);
    const QString longTitle = QStringLiteral("A title far longer than either axis of so small a chart");
    chart->setAxisTitles(longTitle, longTitle);
    const QImage picture = pictureOf(*chart);
    const QRect area = chart->plotArea();
    const int line = chart->fontMetrics().height();
    // The strip spans the whole chart width, not just the plot's, so that a title running past
    // either end of its axis would be found.
    const QRect acrossInk = inkIn(picture, QRect(0, area.bottom() + 4 + 2 + 1 + line + 3, chart->width(), line));
    QVERIFY(!acrossInk.isEmpty());
    QVERIFY(acrossInk.left() >= area.left() && acrossInk.right() <= area.right());
    const QRect upInk = inkIn(picture, QRect(0, 0, 4 + line, chart->height()));
    QVERIFY(!upInk.isEmpty());
    QVERIFY(upInk.top() >= area.top() && upInk.bottom() <= area.bottom());
}

void ChartTextsTest::clearedTextsGiveThePictureBack()
{
    const auto chart = chartWithCurve(QSize(600, 400));
    QVERIFY(chart);
    const QImage bare = pictureOf(*chart);
    chart->setAxisTitles(kAcross, kUp);
    chart->setNote(kNote);
    // Proves that the texts did change the picture; without it the comparison below would also
    // pass if they were never drawn.
    QVERIFY(pictureOf(*chart) != bare);
    chart->setAxisTitles(QString(), QString());
    chart->setNote(QString());
    QCOMPARE(pictureOf(*chart), bare);
}

void ChartTextsTest::smithChartShowsNoTitles()
{
    const auto chart = chartWithCurve(QSize(500, 400));
    QVERIFY(chart);
    chart->setKind(chart::ChartKind::Smith);
    // The baseline is taken after the switch to Smith, so that only the titles can account for a
    // difference.
    const QImage bare = pictureOf(*chart);
    const QRect area = chart->plotArea();
    chart->setAxisTitles(kAcross, kUp);
    QCOMPARE(pictureOf(*chart), bare);
    QCOMPARE(chart->plotArea(), area);

    // The note goes into the plane's top-right corner, over what is there.
    chart->setNote(kNote);
    const QImage noted = pictureOf(*chart);
    QCOMPARE(chart->plotArea(), area);
    const int line = chart->fontMetrics().height();
    // The box ends 4 pixels inside the plot's right edge: with a right edge of 400 and an advance
    // of 80 it starts at 316, is 81 wide and ends at 396.
    const QRect corner(area.right() - 4 - chart->fontMetrics().horizontalAdvance(kNote), area.top() + 4,
                       chart->fontMetrics().horizontalAdvance(kNote) + 1, line);
    QVERIFY(noted.copy(corner) != bare.copy(corner));
    // Compares every row below the note across the full width, so the note may alter nothing
    // further down.
    QCOMPARE(noted.copy(0, corner.bottom() + 1, noted.width(), noted.height() - corner.bottom() - 1),
             bare.copy(0, corner.bottom() + 1, bare.width(), bare.height() - corner.bottom() - 1));
}

void ChartTextsTest::vectorPictureHasTheTextsAsText()
{
    const auto chart = chartWithCurve(QSize(600, 400));
    QVERIFY(chart);
    chart->setAxisTitles(kAcross, kUp);
    chart->setNote(kNote);
    // A text may go out in runs, one per font it takes.
    QString texts;
    // Pieces are joined in document order, so a text split into runs is still found whole as long
    // as its runs follow one another.
    QXmlStreamReader svg(svgOf(*chart));
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            texts += svg.readElementText();
    }
    // The loop also ends on malformed XML, and this tells that apart from a normal end.
    QVERIFY(!svg.hasError());
    for (const QString& text : {kAcross, kUp, kNote})
        QVERIFY2(texts.contains(text), qPrintable(text));
}

void ChartTextsTest::plotMessagesLieInTheTopLeftCornerInTheirColours()
{
    const auto chart = chartWithCurve(QSize(600, 400));
    QVERIFY(chart);
    const QImage bare = pictureOf(*chart);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    const QString first = QStringLiteral("short.s1p: this sweep has 2 points");
    const QString second = QStringLiteral("bandpass.s1p: no step");
    chart->setPlotMessages({{first, blue}, {second, green}});
    const QImage shown = pictureOf(*chart);
    const QRect area = chart->plotArea();
    const int line = chart->fontMetrics().height();
    // Each line in its colour, one under the other, from the plot's corner.
    const auto holds = [&shown](const QRect& rect, const QColor& color) {
        // One pixel of exactly the given colour is enough; blended glyph edges do not count.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (shown.pixel(x, y) == color.rgb())
                    return true;
        return false;
    };
    const int width = chart->fontMetrics().horizontalAdvance(first);
    const QRect firstLine(area.left() + 4, area.top() + 4, width, line);
    // The two boxes touch but share no row, so a colour found in the wrong box means that a line
    // is out of place.
    const QRect secondLine = firstLine.translated(0, line);
    QVERIFY(holds(firstLine, blue));
    QVERIFY(!holds(firstLine, green));
    QVERIFY(holds(secondLine, green));
    QVERIFY(!holds(secondLine, blue));
    // Nothing outside their lines changes, and they go as they came.
    QCOMPARE(shown.copy(0, secondLine.bottom() + 1, shown.width(), shown.height() - secondLine.bottom() - 1),
             bare.copy(0, secondLine.bottom() + 1, bare.width(), bare.height() - secondLine.bottom() - 1));
    QCOMPARE(chart->plotArea(), area);
    QString texts;
    QXmlStreamReader svg(svgOf(*chart));
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            texts += svg.readElementText();
    }
    QVERIFY(texts.contains(first) && texts.contains(second));
    chart->setPlotMessages({});
    QCOMPARE(pictureOf(*chart), bare);

    // More lines than the plot holds stop at its bottom.
    std::vector<chart::PlotMessage> many(100, chart::PlotMessage{first, blue});
    chart->setPlotMessages(many);
    const QImage crowded = pictureOf(*chart);
    // Everything below the plot, tick labels included, must match the bare picture pixel for
    // pixel.
    QCOMPARE(crowded.copy(0, area.bottom() + 1, crowded.width(), crowded.height() - area.bottom() - 1),
             bare.copy(0, area.bottom() + 1, bare.width(), bare.height() - area.bottom() - 1));
}

// Supplies main(), which sets up the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and must be visible
// to that code.
QTEST_MAIN(ChartTextsTest)
#include "chart_texts_test.moc"
