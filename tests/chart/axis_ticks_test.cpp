/*
 * Checks how chart axes choose their tick step, tick values and label texts. The first tests take
 * the parts alone: a step from the 1-2-5 series, its multiples inside an interval, and the text of
 * one value. The later ones run the whole choice for linear and logarithmic axes, where a callback
 * measures the labels and the finest ticks whose labels fit must win. Only the locale test touches
 * state outside itself, and it puts that back.
 */
#include "chart/axis_ticks.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using chart::Interval;

using Values = std::vector<double>;
// Registers the vector type with Qt's meta-type system, which addColumn and QFETCH need in order
// to store it in a test table. It has to come before the first such use.
Q_DECLARE_METATYPE(Values)

class AxisTicksTest : public QObject {
    Q_OBJECT
private slots:
    void stepFollowsTheRule_data();
    void stepFollowsTheRule();
    void stepIsTheSmallestNiceStepAtLeastTenPixelsApart();
    void degenerateSizesGiveNoStep_data();
    void degenerateSizesGiveNoStep();
    void valuesAreTheMultiplesInside_data();
    void valuesAreTheMultiplesInside();
    void labelsUseGeneralFormat_data();
    void labelsUseGeneralFormat();
    void labelsIgnoreTheUsersLocale();
    void stepFitsItsOwnLabels_data();
    void stepFitsItsOwnLabels();
    void logTicksAreTheFinestPatternThatFits_data();
    void logTicksAreTheFinestPatternThatFits();
    void logTicksNeedValuesAboveZero_data();
    void logTicksNeedValuesAboveZero();
};

void AxisTicksTest::stepFollowsTheRule_data()
{
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<double>("minPixels");
    QTest::addColumn<double>("step");
    // Units per pixel times the minimum distance is the smallest step allowed. When that product
    // is itself a nice step, as 0.1 * 10 = 1, rounding noise must not push the result up to 2.
    QTest::newRow("exactly 10 px for 1") << 0.1 << 10.0 << 1.0;
    QTest::newRow("exactly 10 px for 0.001") << 0.0001 << 10.0 << 0.001;
    QTest::newRow("0.11 -> 0.2") << 0.011 << 10.0 << 0.2;
    QTest::newRow("0.21 -> 0.5") << 0.021 << 10.0 << 0.5;
    QTest::newRow("0.51 -> 1") << 0.051 << 10.0 << 1.0;
    // 28.2 / 922 * 10 is about 0.306, and the next nice step is 0.5. Likewise 0.001 * 26 = 0.026
    // leads to 0.05 below.
    QTest::newRow("frequency axis 1.8 ... 30 on 922 px") << 28.2 / 922 << 10.0 << 0.5;
    QTest::newRow("large units") << 123.0 << 10.0 << 2000.0;
    QTest::newRow("tiny units") << 3e-12 << 10.0 << 5e-11;
    QTest::newRow("wider minimum distance") << 0.001 << 26.0 << 0.05;
    // 1e308 still fits in a double, while the next nice step, 2e308, would not.
    QTest::newRow("near the top of the double range") << 1e307 << 10.0 << 1e308;
}

void AxisTicksTest::stepFollowsTheRule()
{
    QFETCH(double, unitsPerPixel);
    QFETCH(double, minPixels);
    QFETCH(double, step);
    const double found = chart::tickStep(unitsPerPixel, minPixels);
    // The tolerance scales with the step, since the rows run from 5e-11 to 1e308.
    QVERIFY2(std::abs(found - step) <= step * 1e-12, qPrintable(QString::number(found, 'g', 17)));
}

void AxisTicksTest::stepIsTheSmallestNiceStepAtLeastTenPixelsApart()
{
    // Covers 1e-20 to 1e20 with seven sizes a decade. The factor 1.0001 moves whole powers of ten
    // off the exact 10-pixel boundary, where rounding noise could decide the outcome.
    for (int k = -140; k <= 140; ++k) {
        const double unitsPerPixel = std::pow(10.0, k / 7.0) * 1.0001;
        // The minimum distance is left to its default, which must be 10 pixels for the checks
        // below to hold.
        const double step = chart::tickStep(unitsPerPixel);
        const double pixels = step / unitsPerPixel;
        QVERIFY2(pixels >= 10.0 && pixels <= 50.0, qPrintable(QString::number(unitsPerPixel)));
        // The small addition guards the floor: if log10 of 1000 came out just under 3, the
        // mantissa would be 10 instead of 1.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        QVERIFY2(std::abs(mantissa - 1.0) < 1e-9 || std::abs(mantissa - 2.0) < 1e-9
                     || std::abs(mantissa - 5.0) < 1e-9,
                 qPrintable(QString::number(step)));
        // The next smaller nice step would put the ticks closer than 10 px.
        const double smaller = std::abs(mantissa - 5.0) < 1e-9 ? step * 0.4 : step * 0.5;
        // From 5 the next step down is 2, a factor of 0.4; from 2 to 1 and from 1 to 0.5 it is a
        // half.
        QVERIFY(smaller / unitsPerPixel < 10.0);
    }
}

void AxisTicksTest::degenerateSizesGiveNoStep_data()
{
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<double>("minPixels");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero units") << 0.0 << 10.0;
    QTest::newRow("negative units") << -0.1 << 10.0;
    QTest::newRow("not a number") << std::nan("") << 10.0;
    QTest::newRow("infinite units") << inf << 10.0;
    // 1e308 * 10 is beyond the double range. The answer is then 0, meaning no step, which
    // tickValues turns into an empty list.
    QTest::newRow("step would overflow") << 1e308 << 10.0;
    QTest::newRow("zero distance") << 0.1 << 0.0;
    QTest::newRow("infinite distance") << 0.1 << inf;
}

void AxisTicksTest::degenerateSizesGiveNoStep()
{
    QFETCH(double, unitsPerPixel);
    QFETCH(double, minPixels);
    QCOMPARE(chart::tickStep(unitsPerPixel, minPixels), 0.0);
}

void AxisTicksTest::valuesAreTheMultiplesInside_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("step");
    QTest::addColumn<Values>("values");
    QTest::newRow("frequency span") << 1.8 << 30.0 << 5.0 << Values{5, 10, 15, 20, 25, 30};
    QTest::newRow("ends on ticks") << 1.0 << 3.0 << 1.0 << Values{1, 2, 3};
    // Rounding -0.3 / 0.5 up to a whole number gives -0.0, which would carry its sign into the
    // tick value.
    QTest::newRow("around zero, no minus zero") << -0.3 << 1.05 << 0.5 << Values{0, 0.5, 1};
    // Both ends are multiples of 0.2 and must be kept, although neither they nor the step are all
    // exact in binary.
    QTest::newRow("all negative") << -1.0 << -0.4 << 0.2 << Values{-1.0, -0.8, -0.6, -0.4};
    QTest::newRow("no multiple inside") << 1.1 << 1.9 << 1.0 << Values{};
    QTest::newRow("no step") << 1.0 << 3.0 << 0.0 << Values{};
    // Too many ticks give an empty list, not a shortened one.
    QTest::newRow("more than the limit") << 0.0 << 1e9 << 1.0 << Values{};
    // Both hi - lo and the quotient by the step overflow to infinity, so a count must be checked
    // before it becomes an integer.
    QTest::newRow("huge interval, step overflowing the count") << -1e308 << 1e308 << 1e-300 << Values{};
}

void AxisTicksTest::valuesAreTheMultiplesInside()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, step);
    QFETCH(Values, values);
    const Values found = chart::tickValues(Interval{lo, hi}, step);
    // A failed QCOMPARE returns from the slot, so the loop never indexes past the end of found.
    QCOMPARE(found.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        QVERIFY(std::abs(found[i] - values[i]) < 1e-12);
        QVERIFY(!std::signbit(found[i]) || values[i] < 0);
    }
}

void AxisTicksTest::labelsUseGeneralFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    // 3 * 0.1 is 0.30000000000000004 in binary; nine significant digits hide the excess.
    QTest::newRow("sum with binary noise") << 3 * 0.1 << "0.3";
    QTest::newRow("integer") << 30.0 << "30";
    QTest::newRow("fraction") << 14.35 << "14.35";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("nine digits") << 123456789.0 << "123456789";
    QTest::newRow("ten digits go exponential") << 1234567891.0 << "1.23456789e+09";
    QTest::newRow("a third") << 1.0 / 3.0 << "0.333333333";
    // The general format turns exponential when the decimal exponent is below -4 or reaches the
    // precision of nine.
    QTest::newRow("small stays fixed") << 0.0001 << "0.0001";
    QTest::newRow("smaller goes exponential") << 0.00001 << "1e-05";
    QTest::newRow("large") << 1e20 << "1e+20";
}

void AxisTicksTest::labelsUseGeneralFormat()
{
    QFETCH(double, value);
    QFETCH(QString, label);
    QCOMPARE(chart::formatTickLabel(value), label);
}

void AxisTicksTest::labelsIgnoreTheUsersLocale()
{
    const QLocale before;
    // German writes the decimal separator as a comma, so a label that followed the default locale
    // would differ.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString label = chart::formatTickLabel(1234.5);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the German default to later tests.
    QLocale::setDefault(before);
    QCOMPARE(label, QString("1234.5"));
}

void AxisTicksTest::stepFitsItsOwnLabels_data()
{
    // Labels measure charWidth a character, and the gap between neighbours
    // is one such digit.
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("count");
    // Ten pixels are 0.4 units, so the step is 0.5, or 12.5 pixels. "1.5" takes 3 pixels plus a
    // gap of 1 here; in the next row it takes 18 plus 6, which forces step 1.
    QTest::newRow("narrow labels keep the 10-pixel step") << 1.0 << 3.0 << 25.0 << 1 << 1.0 << 0.5 << 5;
    QTest::newRow("wide labels take a larger step") << 1.0 << 3.0 << 25.0 << 6 << 1.0 << 1.0 << 3;
    // 7.0 ... 7.3 MHz: 0.01 lies 31 px apart with labels 24 px wide; 0.005
    // does not fit, and its wider labels must not decide the next step.
    QTest::newRow("the finest step that fits is not skipped") << 7.0 << 7.3 << 3100.0 << 6 << 7.0 << 0.01 << 31;
    // 1 ... 54 MHz: ticks 17 px apart fit labels of 14 px, but not with a
    // digit between them.
    QTest::newRow("a digit's width between labels") << 1.0 << 54.0 << 17.0 << 7 << 2.0 << 2.0 << 27;
    // "100" takes 60 pixels plus a gap of 20. Step 50 leaves only 50 pixels, step 100 leaves
    // enough.
    QTest::newRow("no step within 50 px fits: the finest beyond") << 0.0 << 300.0 << 1.0 << 20 << 0.0 << 100.0 << 4;
    // A single tick has no neighbour to collide with. Only the first value is compared, so the
    // step column has no effect in this row.
    QTest::newRow("one tick stays however wide") << 0.9 << 1.1 << 25.0 << 100 << 1.0 << 1.0 << 1;
    // Step 100 would give 1001 ticks with labels that fit, so it is the number of ticks that rules
    // it out; 501 is accepted.
    QTest::newRow("too many ticks at 10 px: the next step") << 0.0 << 1e5 << 0.1 << 1 << 0.0 << 200.0 << 501;
}

void AxisTicksTest::stepFitsItsOwnLabels()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, pixelsPerUnit);
    QFETCH(int, charWidth);
    QFETCH(double, first);
    QFETCH(double, step);
    QFETCH(int, count);
    // A fixed width per character keeps the expected ticks independent of the fonts installed.
    const auto extent = [charWidth](const QString& label) { return charWidth * int(label.size()); };
    const chart::AxisTicks ticks = chart::labelledTicks(Interval{lo, hi}, pixelsPerUnit, extent, charWidth);
    QCOMPARE(int(ticks.values.size()), count);
    QCOMPARE(ticks.labels.size(), ticks.values.size());
    for (std::size_t i = 0; i < ticks.values.size(); ++i) {
        QVERIFY2(std::abs(ticks.values[i] - (first + double(i) * step)) < 1e-9, qPrintable(ticks.labels[i]));
        QCOMPARE(ticks.labels[i], chart::formatTickLabel(ticks.values[i]));
    }
}

void AxisTicksTest::logTicksAreTheFinestPatternThatFits_data()
{
    // Labels measure charWidth a character, with a digit's width between.
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("pixelsPerDecade");
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<Values>("values");
    // 1 to 2 and 5 to 10 are each 0.301 of a decade, or 60 pixels. Showing every whole number
    // would leave about 9 pixels between 9 and 10.
    QTest::newRow("0.1 ... 10,000 MHz, 1-2-5")
        << 0.1 << 10000.0 << 200.0 << 7
        << Values{0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    QTest::newRow("0.1 ... 10,000 MHz, narrow: every decade")
        << 0.1 << 10000.0 << 60.0 << 7 << Values{0.1, 1, 10, 100, 1000, 10000};
    // Exponents that are multiples of 2 are kept, so the lower end 0.1 has no tick. Ticks lie 40
    // pixels apart, less than the widest label plus gap, 35 + 7. The fit therefore depends on
    // neighbouring pairs: 100 and 10000, centred on their ticks, need 10.5 + 17.5 + 7 = 35.
    QTest::newRow("0.1 ... 10,000 MHz, narrower: every second decade")
        << 0.1 << 10000.0 << 20.0 << 7 << Values{1, 100, 10000};
    QTest::newRow("1.8 ... 30 MHz, wide: every whole number of the decade")
        << 1.8 << 30.0 << 800.0 << 7 << Values{2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30};
    // 0.02 MHz lies 56 px apart at 14.35, where the axis is densest; 0.01
    // would leave 28 px for labels 35 px wide.
    QTest::newRow("14.0 ... 14.35 MHz, less than a decade: evenly")
        << 14.0 << 14.35 << 1000.0 / std::log10(14.35 / 14.0) << 7
        << Values{14.0,  14.02, 14.04, 14.06, 14.08, 14.1,  14.12, 14.14, 14.16,
                  14.18, 14.2,  14.22, 14.24, 14.26, 14.28, 14.3,  14.32, 14.34};
    // The tightest pair, 9 and 10, lies about 18.3 pixels apart and needs 3.5 + 7 + 7 = 17.5 with
    // centred labels.
    QTest::newRow("VSWR 1 ... 20, tall") << 1.0 << 20.0 << 400.0 << 7 << Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
    QTest::newRow("VSWR 1 ... 20, short") << 1.0 << 20.0 << 100.0 << 7 << Values{1, 2, 5, 10, 20};
    // Every 20th decade would leave 40 pixels for labels such as 1e-300, which are 42 wide; every
    // 50th leaves 100.
    QTest::newRow("600 decades: every 50th")
        << 1e-300 << 1e300 << 2.0 << 7
        << Values{1e-300, 1e-250, 1e-200, 1e-150, 1e-100, 1e-50, 1, 1e50, 1e100, 1e150, 1e200, 1e250, 1e300};
    // The interval is about 1.9 pixels long, and 1.1 is the only multiple of 0.1 inside it.
    QTest::newRow("two pixels: one tick stays") << 1.1 << 1.15 << 100.0 << 7 << Values{1.1};
}

void AxisTicksTest::logTicksAreTheFinestPatternThatFits()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, pixelsPerDecade);
    QFETCH(int, charWidth);
    QFETCH(Values, values);
    const auto extent = [charWidth](const QString& label) { return charWidth * int(label.size()); };
    const chart::AxisTicks ticks = chart::logLabelledTicks(Interval{lo, hi}, pixelsPerDecade, extent, charWidth);
    // Collects the values at full precision so that a failure prints the ticks themselves and not
    // just two differing counts.
    QStringList found;
    for (double value : ticks.values)
        found << QString::number(value, 'g', 17);
    QVERIFY2(ticks.values.size() == values.size(), qPrintable(found.join(QLatin1Char(' '))));
    QCOMPARE(ticks.labels.size(), ticks.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With values from 1e-300 to 1e300 only a relative error is meaningful; an absolute one
        // would accept any tiny number.
        QVERIFY2(std::abs(ticks.values[i] / values[i] - 1.0) < 1e-12, qPrintable(found.join(QLatin1Char(' '))));
        QCOMPARE(ticks.labels[i], chart::formatTickLabel(values[i]));
    }
}

void AxisTicksTest::logTicksNeedValuesAboveZero_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("pixelsPerDecade");
    // Part of this interval is above 0, yet the result must be empty, with no ticks for the valid
    // part.
    QTest::newRow("lower end 0") << 0.0 << 10.0 << 100.0;
    QTest::newRow("lower end below 0") << -1.0 << 10.0 << 100.0;
    QTest::newRow("no pixels") << 1.0 << 10.0 << 0.0;
    QTest::newRow("not a number") << 1.0 << std::nan("") << 100.0;
}

void AxisTicksTest::logTicksNeedValuesAboveZero()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, pixelsPerDecade);
    const chart::AxisTicks ticks =
        chart::logLabelledTicks(Interval{lo, hi}, pixelsPerDecade, [](const QString&) { return 7; }, 7);
    QVERIFY(ticks.values.empty());
}

// The macro defines main, as it does in the mapping test, so the two must be built as separate
// programs. The .moc include is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(AxisTicksTest)
#include "axis_ticks_test.moc"
