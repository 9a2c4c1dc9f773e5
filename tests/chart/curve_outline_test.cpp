/*
 * Checks that pale chart curves get a dark edge when they are painted for paper. Two table tests
 * pin the arithmetic: the contrast ratio of two colours, and the choice whether a line on white
 * needs an outline. Two more paint a chart into an image and read its pixels back, with a given
 * outline standing for paper and std::nullopt for a picture. They find the curve's row and columns
 * through the chart's own graph-to-image conversion, so no pixel position is written down.
 */
#include "shown_chart.h"

#include "chart/curve_outline.h"

#include <QPainter>
#include <QtTest>

#include <optional>
#include <vector>

namespace {

// The chart painted for paper, or as for a picture, into an image.
QImage paperPicture(chart::TChart& chart, const std::optional<chart::CurveOutline>& outline)
{
    QImage image(chart.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without the fill leftover memory could count as
    // ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(painter, outline);
    return image;
}

bool isDark(const QColor& color)
{
    // Lightness is midway between the largest and smallest channel, 0 to 255. The curve colours
    // painted here stay above the limit, FF3030 at about 151 and F2F2F2 at 242, so darkNear does
    // not count the curve itself.
    return color.lightness() < 128;
}

// Dark pixels in the column `x` within four rows of `row`.
int darkNear(const QImage& picture, int x, int row)
{
    int dark = 0;
    for (int y = row - 4; y <= row + 4; ++y)
        dark += isDark(picture.pixelColor(x, y));
    return dark;
}

// The middles of the runs of columns holding nothing but white near `row`.
std::vector<double> blankRuns(const QImage& picture, int row, int left, int right)
{
    std::vector<double> runs;
    int start = -1;
    for (int x = left; x <= right; ++x) {
        bool ink = false;
        for (int y = row - 4; y <= row + 4; ++y)
            ink = ink || picture.pixelColor(x, y) != QColor(Qt::white);
        if (!ink && start < 0)
            start = x;
        if (ink && start >= 0) {
            // Ink at x closes the run, whose last blank column is x - 1: columns 10 to 13 blank
            // with ink at 14 give 11.5. A run still open at `right` is never recorded.
            runs.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return runs;
}

} // namespace

class CurveOutlineTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls the _data slot first and then runs the test once per row. Column names and
    // types must match the QFETCH lines.
    void contrastIsMeasuredAsTheGuidelinesDo_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        // Luminance 1 against 0, each raised by 0.05, gives 1.05 / 0.05 = 21. The swapped row
        // shows that the order of the arguments does not matter.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("alike") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
        QTest::newRow("grey 777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("pure green on white") << QColor(0, 255, 0) << QColor(Qt::white) << 1.37;
        QTest::newRow("pure blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    }
    void contrastIsMeasuredAsTheGuidelinesDo()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(chart::contrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(chart::contrastRatio(first, second))));
    }

    void onlyPaleLinesNeedAnOutline_data()
    {
        QTest::addColumn<QColor>("line");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("light beige") << QColor(0xE3, 0xCE, 0xA6) << true;
        QTest::newRow("pale yellow") << QColor(0x99, 0xFF, 0xFF) << true;
        QTest::newRow("near white") << QColor(0xF2, 0xF2, 0xF2) << true;
        // This row and the brown one lie closest to the switch: by the guidelines' formula they
        // reach about 2.85 and 3.72 against white.
        QTest::newRow("mid grey 999999") << QColor(0x99, 0x99, 0x99) << true;
        QTest::newRow("grey 777777") << QColor(0x77, 0x77, 0x77) << false;
        QTest::newRow("deep blue") << QColor(0x1C, 0x1A, 0xE3) << false;
        QTest::newRow("brown") << QColor(0xB4, 0x78, 0x1F) << false;
    }
    void onlyPaleLinesNeedAnOutline()
    {
        QFETCH(QColor, line);
        QFETCH(bool, outlined);
        QCOMPARE(chart::needsOutline(line, Qt::white), outlined);
    }

    void paleCurveGetsADarkEdgeOnlyOnPaper_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("forPaper");
        QTest::addColumn<bool>("edged");
        QTest::newRow("pale, for paper") << QColor(0x99, 0xFF, 0xFF) << true << true;
        QTest::newRow("pale, as a picture") << QColor(0x99, 0xFF, 0xFF) << false << false;
        QTest::newRow("dark enough, for paper") << QColor(0xFF, 0x30, 0x30) << true << false;
    }
    void paleCurveGetsADarkEdgeOnlyOnPaper()
    {
        QFETCH(QColor, color);
        QFETCH(bool, forPaper);
        QFETCH(bool, edged);
        const auto chart = makeShownChart();
        QVERIFY(chart);
        addSeries(*chart, color, {{0.0, 7.3}, {100.0, 7.3}});
        const QImage picture =
            paperPicture(*chart, forPaper ? std::optional<chart::CurveOutline>(chart::CurveOutline()) : std::nullopt);
        // The probe must miss the chart's grid lines, since darkNear would count them as an edge.
        const int row = chart->YGraphToImage(7.3);
        const int x = chart->XGraphToImage(47.3);
        QCOMPARE(picture.pixelColor(x, row), color);
        QCOMPARE(darkNear(picture, x, row) > 0, edged);
    }

    void dashedOutlineFollowsTheDashes()
    {
        const auto chart = makeShownChart();
        QVERIFY(chart);
        // A grid in white leaves nothing but the curve to see.
        QPalette palette = chart->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        chart->setPalette(palette);
        // Near white serves both probes: it never counts as dark, yet it differs from pure white,
        // so blankRuns still sees each dash as ink.
        chart::TLineSeries* series = addSeries(*chart, QColor(0xF2, 0xF2, 0xF2), {{0.0, 7.3}, {100.0, 7.3}});
        series->LinePen.setStyle(Qt::DashLine);
        const int row = chart->YGraphToImage(7.3);
        const int left = chart->XGraphToImage(5.0);
        const int right = chart->XGraphToImage(95.0);
        const QImage plainPicture = paperPicture(*chart, std::nullopt);
        const QImage edgedPicture = paperPicture(*chart, chart::CurveOutline());
        int darkPlain = 0;
        int darkEdged = 0;
        for (int x = left; x <= right; ++x) {
            darkPlain += darkNear(plainPicture, x, row);
            darkEdged += darkNear(edgedPicture, x, row);
        }
        QCOMPARE(darkPlain, 0);
        QVERIFY2(darkEdged > (right - left) / 2, qPrintable(QString::number(darkEdged)));
        const std::vector<double> plain = blankRuns(plainPicture, row, left, right);
        const std::vector<double> edged = blankRuns(edgedPicture, row, left, right);
        // A solid line would have no gaps, and the comparison below would then pass without
        // checking anything.
        QVERIFY(plain.size() > 10);
        QCOMPARE(edged.size(), plain.size());
        // Middles are compared, not ends, because an edge may narrow a gap from both sides: 10 to
        // 15 shrunk to 11 to 14 keeps its middle at 12.5.
        for (std::size_t i = 0; i < plain.size(); ++i)
            QVERIFY2(std::abs(plain[i] - edged[i]) <= 1.0,
                     qPrintable(QString("%1 and %2").arg(plain[i]).arg(edged[i])));
    }
};

QTEST_MAIN(CurveOutlineTest)
#include "curve_outline_test.moc"
