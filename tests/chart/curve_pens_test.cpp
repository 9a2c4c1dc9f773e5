/*
 * Checks the pen of a line series, its dashes and its thicker emphasis, by looking at the drawn
 * pixels. The chart is rendered either as its window picture or through a recorded QPicture
 * replayed into an image of the same size, so one set of pixel helpers serves both paths. The
 * helpers find the curve by its exact colour and measure gaps along a row or thickness in a
 * column. Dashes in vector output are also looked for in the text of a generated SVG.
 */
#include "shown_chart.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtTest>

#include <vector>

namespace {

const QColor kCurve(255, 0, 0);

enum class Path { Pixels, Vector };

// The chart as the window shows it, or as a vector device receives it,
// replayed into an image.
QImage pictureThrough(chart::TChart& chart, Path path)
{
    if (path == Path::Pixels)
        return pictureOf(chart);
    QPicture vector;
    {
        // The inner scope ends the painter, which completes the recording before it is replayed
        // below.
        QPainter painter(&vector);
        chart.paint(painter);
    }
    QImage replayed(chart.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, and stray pixels could be taken for the curve.
    replayed.fill(Qt::white);
    QPainter painter(&replayed);
    painter.drawPicture(0, 0, vector);
    return replayed;
}

bool isCurve(const QImage& picture, int x, int y)
{
    // The match is exact: a pixel blended with the background does not count as curve.
    return picture.pixelColor(x, y).rgb() == kCurve.rgb();
}

// The middles of the runs of columns from `left` to `right` whose pixels
// near `row` hold no curve colour.
std::vector<double> gapsAlong(const QImage& picture, int row, int left, int right)
{
    std::vector<double> gaps;
    int gapStart = -1;
    for (int x = left; x <= right; ++x) {
        // Looking one row up and down keeps a line that is rounded to a neighbouring row from
        // being taken for a gap.
        const bool ink = isCurve(picture, x, row - 1) || isCurve(picture, x, row) || isCurve(picture, x, row + 1);
        if (!ink && gapStart < 0)
            gapStart = x;
        if (ink && gapStart >= 0) {
            // x is the first inked column after the gap, so the last empty one is x - 1: empty
            // columns 11 to 16 give (11 + 17 - 1) / 2 = 13.5. A gap still open at right is never
            // stored, while one already open at left is measured from left.
            gaps.push_back((gapStart + x - 1) / 2.0);
            gapStart = -1;
        }
    }
    return gaps;
}

int curveRowsAt(const QImage& picture, int x)
{
    int rows = 0;
    // Counts over the whole height, which equals the line's thickness as long as the curve is
    // level in this column and nothing else has its colour.
    for (int y = 0; y < picture.height(); ++y)
        rows += isCurve(picture, x, y);
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Path)

class CurvePensTest : public QObject {
    Q_OBJECT
private slots:
    void dashedPenLeavesGapsAlongTheCurve_data();
    void dashedPenLeavesGapsAlongTheCurve();
    void bothPathsPutTheDashesAtTheSamePlaces();
    void vectorFileCarriesTheDash_data();
    void vectorFileCarriesTheDash();
    void emphasisIsDrawnThicker_data();
    void emphasisIsDrawnThicker();
};

void CurvePensTest::dashedPenLeavesGapsAlongTheCurve_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<double>("spacing");
    QTest::newRow("pixel layer, two points") << Path::Pixels << 100.0;
    QTest::newRow("vector path, two points") << Path::Vector << 100.0;
    // Shorter than a dash: a pattern that started afresh at every point
    // would leave no gap at all.
    QTest::newRow("pixel layer, a point every 3 pixels") << Path::Pixels << 0.5;
    QTest::newRow("vector path, a point every 3 pixels") << Path::Vector << 0.5;
}

void CurvePensTest::dashedPenLeavesGapsAlongTheCurve()
{
    QFETCH(Path, path);
    QFETCH(double, spacing);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* series = addSeries(*chart, kCurve, {});
    // A spacing of 100 gives two points and 0.5 gives 201. Both steps are exact in binary, so the
    // last point falls on 100 itself.
    for (double x = 0.0; x <= 100.0; x += spacing)
        series->AddXY(x, 10.0);
    series->LinePen.setStyle(Qt::DashLine);
    const QImage picture = pictureThrough(*chart, path);

    const int row = chart->YGraphToImage(10.0);
    const int left = chart->XGraphToImage(0.0) + 2;
    const int right = chart->XGraphToImage(100.0) - 2;
    int unpainted = 0;
    for (int x = left; x <= right; ++x)
        unpainted += !isCurve(picture, x, row);
    // Dashes of 4 pen widths, gaps of 2, the square ends eating into the gaps.
    const int length = right - left + 1;
    // With a pen 2 pixels wide the pattern repeats every 12 pixels: a dash of 8 and a gap of 4, of
    // which the square ends cover 2. About a sixth of the row is then unpainted, well between the
    // limits of 10 and 40 percent.
    QVERIFY2(unpainted * 10 >= length && unpainted * 10 <= 4 * length, qPrintable(QString::number(unpainted)));
    const std::size_t gaps = gapsAlong(picture, row, left, right).size();
    // One gap per 12 pixels: a row of 600 pixels should show 50, and 48 to 52 pass.
    QVERIFY2(std::abs(static_cast<double>(gaps) - length / 12.0) <= 2, qPrintable(QString::number(gaps)));
}

void CurvePensTest::bothPathsPutTheDashesAtTheSamePlaces()
{
    const auto chart = makeShownChart();
    QVERIFY(chart);
    // The gaps are measured on the level stretch after the slanted segment, so the pattern has to
    // carry on across the bend by the same length in both paths.
    chart::TLineSeries* series = addSeries(*chart, kCurve, {{0.0, 5.0}, {40.0, 10.0}, {100.0, 10.0}});
    series->LinePen.setStyle(Qt::DashLine);
    const int row = chart->YGraphToImage(10.0);
    const int left = chart->XGraphToImage(45.0);
    const int right = chart->XGraphToImage(95.0);
    const std::vector<double> pixels = gapsAlong(pictureThrough(*chart, Path::Pixels), row, left, right);
    const std::vector<double> vector = gapsAlong(pictureThrough(*chart, Path::Vector), row, left, right);
    // Without a minimum, two pictures with no gaps would agree and pass.
    QVERIFY(pixels.size() > 10);
    QCOMPARE(pixels.size(), vector.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        QVERIFY2(std::abs(pixels[i] - vector[i]) <= 1.5,
                 qPrintable(QString("%1 and %2").arg(pixels[i]).arg(vector[i])));
}

void CurvePensTest::vectorFileCarriesTheDash_data()
{
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::addColumn<bool>("dashed");
    QTest::newRow("dashed") << Qt::DashLine << true;
    QTest::newRow("solid") << Qt::SolidLine << false;
}

void CurvePensTest::vectorFileCarriesTheDash()
{
    QFETCH(Qt::PenStyle, style);
    QFETCH(bool, dashed);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* series = addSeries(*chart, kCurve, {{0.0, 5.0}, {100.0, 10.0}});
    series->LinePen.setStyle(style);
    QBuffer file;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(chart->size());
    {
        // The SVG is finished when the painter ends, so the buffer is read after this scope.
        QPainter painter(&generator);
        chart->paint(painter);
    }
    const QString svg = QString::fromUtf8(file.data());
    // QSvgGenerator writes the pen as attributes of a group element. Selecting groups by the
    // curve's stroke colour keeps dashes of other chart lines out of the result.
    const QRegularExpression curveGroup(QStringLiteral("<g [^>]*stroke=\"#ff0000\"[^>]*>"));
    bool found = false;
    bool dash = false;
    for (auto match = curveGroup.globalMatch(svg); match.hasNext();) {
        const QString group = match.next().captured();
        // Kept apart from dash, because in the solid row a curve that was never drawn would
        // otherwise look like a pass.
        found = true;
        dash = dash || group.contains(QStringLiteral("stroke-dasharray"));
    }
    QVERIFY(found);
    QCOMPARE(dash, dashed);
}

void CurvePensTest::emphasisIsDrawnThicker_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::newRow("pixel layer") << Path::Pixels << Qt::SolidLine;
    QTest::newRow("vector path") << Path::Vector << Qt::SolidLine;
    QTest::newRow("pixel layer, dashed") << Path::Pixels << Qt::DashLine;
}

void CurvePensTest::emphasisIsDrawnThicker()
{
    QFETCH(Path, path);
    QFETCH(Qt::PenStyle, style);
    const auto chart = makeShownChart();
    QVERIFY(chart);
    chart::TLineSeries* series = addSeries(*chart, kCurve, {});
    for (int i = 0; i <= 10; ++i)
        series->AddXY(10.0 * i, 10.0);
    series->LinePen.setStyle(style);
    // Points 3 ... 7: the segments from 30 to 70.
    series->setEmphasis({{3, 8}});
    const QImage picture = pictureThrough(*chart, path);
    // Takes the greatest thickness over the columns, so columns that fall into a dash gap do not
    // lower the result.
    const auto thickest = [&](double from, double to) {
        int rows = 0;
        for (int x = chart->XGraphToImage(from); x <= chart->XGraphToImage(to); ++x)
            rows = std::max(rows, curveRowsAt(picture, x));
        return rows;
    };
    // The measured stretches keep 5 units away from the changes at 30 and 70, where the ends of
    // the thick line can reach into the plain one.
    QCOMPARE(thickest(35.0, 65.0), 4);
    QCOMPARE(thickest(5.0, 25.0), 2);
    QCOMPARE(thickest(75.0, 95.0), 2);

    series->setEmphasis({});
    // An empty list removes the emphasis. With a dashed pen this single column may lie in a gap
    // and show no rows, so the check is for at most 2.
    QCOMPARE(curveRowsAt(pictureThrough(*chart, path), chart->XGraphToImage(50.0)) <= 2, true);
}

// Creates the Qt application object, which windows and text drawing depend on, unlike the
// application-less main that suffices for plain geometry.
QTEST_MAIN(CurvePensTest)
#include "curve_pens_test.moc"
