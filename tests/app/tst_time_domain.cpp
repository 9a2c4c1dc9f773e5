/*
 * Checks the time-domain code from end to end: calculated cable sweeps are wrapped as shared
 * sweeps, turned into lines by app::timeDomainLine, and compared with places, signs and impedances
 * known from the cable's length and load. Other tests fill a TimeDomainLine by hand, so that
 * reading between samples, the note and the tables are tested without running a transform. The
 * last test drives the background work, whose results arrive through a callback either from
 * finish() or from the event loop. Most cases come from a _data function whose columns the test of
 * the same name fetches by name and type, so the two must be changed together.
 */
#include "line_sweeps.h"

#include "app/curves/curve.h"
#include "app/timedomain/faults_table.h"
#include "app/timedomain/time_domain_line.h"
#include "app/timedomain/time_domain_markers.h"
#include "app/timedomain/time_domain_note.h"
#include "app/timedomain/time_domain_work.h"
#include "chart/line_series.h"
#include "rf/feedline.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using app::TimeDomainAcross;
using app::TimeDomainQuantity;
using rf::testing::Section;

// QTest::addColumn and QFETCH carry column values through Qt's meta-type system, which these
// declarations open to the types used below. The macro has to stand outside any namespace and
// before the first use of the type.
Q_DECLARE_METATYPE(app::TimeDomainAcross)
Q_DECLARE_METATYPE(app::TimeDomainQuantity)
Q_DECLARE_METATYPE(std::vector<Section>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(touchstone::SweepPoints)

namespace {

constexpr double lightSpeed = 299792458.0;
// An open end has no finite resistance, so NaN stands for it and still fits a plain double column
// beside 0.0 for a short. NaN equals nothing, itself included, so it has to be tested with
// std::isnan and not with ==.
constexpr double open = std::numeric_limits<double>::quiet_NaN();

// A sweep on the harmonic grid a small analyser gives from near 0 Hz:
// 0.1 ... 100 MHz in 1000 points; resolution c 0.66 / 200 MHz, about 1 m.
touchstone::SweepPoints cable(const std::vector<Section>& sections, double termination)
{
    // NaN becomes an empty optional, the open end; any other number is passed on as the load in
    // ohms. The last frequency is 0.1 + 999 * 0.1 = 100 MHz, and because the first frequency
    // equals the step, the points are whole multiples of it.
    return rf::testing::lineSweep(sections, std::isnan(termination) ? std::nullopt : std::optional(termination), 0.1,
                                  0.1, 1000);
}

// The sweep of `points` against 50 ohm, as a curve shares it.
app::SharedSweep sweepOf(touchstone::SweepPoints points, bool phaseKnown = true)
{
    // The sweep is filled while it can still be changed and then moved into a shared pointer to
    // const, so whoever holds it afterwards can only read it.
    touchstone::Sweep sweep;
    sweep.points = std::move(points);
    sweep.facts.phaseKnown = phaseKnown;
    return std::make_shared<const touchstone::Sweep>(std::move(sweep));
}

// The velocity factor here is the one distances are read with; the cable's own is in its Section.
// It is given both beside the sweep and in the axes, so the two agree in each test that goes
// through this helper.
app::TimeDomainLine lineOf(const touchstone::SweepPoints& points, TimeDomainQuantity quantity,
                           TimeDomainAcross across = TimeDomainAcross::Metres, double velocityFactor = 0.66)
{
    app::TimeDomainChoice choice;
    choice.axes.quantity = quantity;
    choice.axes.across = across;
    choice.axes.velocityFactor = velocityFactor;
    return app::timeDomainLine({sweepOf(points), velocityFactor}, choice);
}

// The drawn point of largest size after the reference plane.
std::pair<double, double> largestDrawn(const app::TimeDomainLine& line)
{
    const chart::LineValues& xs = line.points.line.xs;
    const chart::LineValues& ys = line.points.line.ys;
    // The search starts from the first point, which is also what comes back when no later point
    // beats it. The line must hold at least one point, so callers check first that it has no
    // problem.
    std::size_t best = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Points at or before 0 are passed over so that a response at the reference plane is not
        // taken for the cable's end. The comparison is by size, which lets the negative peak of a
        // short win, and of equal peaks the nearest is kept.
        if (xs[i] > 0.0 && std::abs(ys[i]) > std::abs(ys[best]))
            best = i;
    }
    return {xs[best], ys[best]};
}

} // namespace

// What the time-domain view works out of a curve, on sweeps of cables from
// the exact line equations: where the reflections lie across in every unit,
// their sign, the impedance along the line, band-pass, and what it refuses.
class TestTimeDomain : public QObject {
    Q_OBJECT
private slots:
    // The sign follows from the reflection (Z - 50) / (Z + 50): an open end gives +1, a short -1,
    // and 75 ohm gives 25 / 125 = +0.2. Every row uses 30 m of cable with a velocity factor of
    // 0.66.
    void reflectionLiesWhereTheCableEnds_data()
    {
        QTest::addColumn<std::vector<Section>>("sections");
        QTest::addColumn<double>("termination");
        QTest::addColumn<TimeDomainAcross>("across");
        // The cable stays at 0.66 whatever stands here. In the row read at 0.8, the same delay is
        // taken for 30 * 0.8 / 0.66, about 36.4 m.
        QTest::addColumn<double>("velocityFactor"); // distances are read with
        QTest::addColumn<double>("place");
        QTest::addColumn<int>("sign");
        const std::vector<Section> lossless{{50.0, 0.66, 30.0, 0.0}};
        const std::vector<Section> lossy{{50.0, 0.66, 30.0, 6.9}};
        // The reflection travels to the end and back, hence the factor 2: 60 m at 0.66 of the
        // speed of light take about 303 ns.
        const double seconds = 2.0 * 30.0 / (0.66 * lightSpeed);
        QTest::newRow("open, metres") << lossless << open << TimeDomainAcross::Metres << 0.66 << 30.0 << 1;
        QTest::newRow("short, metres") << lossless << 0.0 << TimeDomainAcross::Metres << 0.66 << 30.0 << -1;
        QTest::newRow("75 ohm load") << lossless << 75.0 << TimeDomainAcross::Metres << 0.66 << 30.0 << 1;
        QTest::newRow("lossy, open") << lossy << open << TimeDomainAcross::Metres << 0.66 << 30.0 << 1;
        QTest::newRow("feet") << lossless << open << TimeDomainAcross::Feet << 0.66 << 30.0 / rf::metresPerFoot << 1;
        QTest::newRow("nanoseconds") << lossless << open << TimeDomainAcross::Nanoseconds << 0.66 << seconds * 1e9
                                     << 1;
        // Read with a velocity factor other than the cable's, the end moves.
        QTest::newRow("read at VF 0.8") << lossless << 0.0 << TimeDomainAcross::Metres << 0.8 << 30.0 * 0.8 / 0.66
                                        << -1;
    }
    void reflectionLiesWhereTheCableEnds()
    {
        QFETCH(std::vector<Section>, sections);
        QFETCH(double, termination);
        QFETCH(TimeDomainAcross, across);
        QFETCH(double, velocityFactor);
        QFETCH(double, place);
        QFETCH(int, sign);
        const app::TimeDomainLine line = lineOf(cable(sections, termination), TimeDomainQuantity::Impulse, across,
                                                velocityFactor);
        QVERIFY(line.problem.isEmpty());
        // The sweep starts at one step above 0 Hz, so the low-pass transform applies. The sign
        // check below needs it, as band-pass cannot tell the sign.
        QVERIFY(line.lowPass);
        const auto [x, y] = largestDrawn(line);
        // The peak may be off by one resolution, which the line gives in the same unit as x, so
        // one check serves metres, feet and nanoseconds.
        QVERIFY2(std::abs(x - place) <= line.resolution, qPrintable(QStringLiteral("peak at %1").arg(x)));
        QCOMPARE(y > 0 ? 1 : -1, sign);
        // The faults name the same place and sign.
        QVERIFY(!line.peaks.empty());
        // The list may hold smaller peaks too, so the end is taken as the largest by size,
        // whatever its sign. The list was checked not to be empty, since the result of max_element
        // is dereferenced at once.
        const rf::TimeDomainPeak& end = *std::max_element(
            line.peaks.begin(), line.peaks.end(),
            [](const rf::TimeDomainPeak& a, const rf::TimeDomainPeak& b) { return std::abs(a.value) < std::abs(b.value); });
        // A peak keeps its place as a time, so it has to be converted to the row's unit before it
        // can be compared.
        QVERIFY(std::abs(line.acrossAt(end.time, across) - place) <= line.resolution);
        QCOMPARE(end.value > 0 ? 1 : -1, sign);
        // The line is drawn in order across, as the chart needs it.
        QVERIFY(std::is_sorted(line.points.line.xs.begin(), line.points.line.xs.end()));
        // The values that valueAt() reads and the drawn points must match in number, or a marker
        // could read something other than what is drawn.
        QCOMPARE(line.values.size(), line.points.line.ys.size());
    }

    // Resolution is one over the sweep's width and range one over its step, both as round-trip
    // time: 1 / 100 MHz = 10 ns and 1 / 0.1 MHz = 10000 ns. Distances are that time multiplied by
    // half the speed in the cable, about 0.989 m and 989 m.
    void resolutionAndRangeFollowTheSweepAndTheUnit_data()
    {
        QTest::addColumn<TimeDomainAcross>("across");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("range");
        // 100 MHz wide, 0.1 MHz steps.
        const double metres = lightSpeed * 0.66 / 2.0;
        QTest::newRow("metres") << TimeDomainAcross::Metres << metres / 100e6 << metres / 0.1e6;
        QTest::newRow("feet") << TimeDomainAcross::Feet << metres / 100e6 / rf::metresPerFoot
                              << metres / 0.1e6 / rf::metresPerFoot;
        QTest::newRow("nanoseconds") << TimeDomainAcross::Nanoseconds << 10.0 << 10000.0;
    }
    void resolutionAndRangeFollowTheSweepAndTheUnit()
    {
        QFETCH(TimeDomainAcross, across);
        QFETCH(double, resolution);
        QFETCH(double, range);
        const app::TimeDomainLine line =
            lineOf(cable({{50.0, 0.66, 30.0, 0.0}}, open), TimeDomainQuantity::Impulse, across);
        // The tolerance is narrow enough to tell a width of 100 MHz from the 99.9 MHz between the
        // first and last points, so the width has to count down to 0 Hz.
        QVERIFY(std::abs(line.resolution - resolution) < resolution * 1e-9);
        QVERIFY(std::abs(line.range - range) < range * 1e-9);
    }

    // 10 m of 50 ohm, then 10 m of 75 ohm into 75 ohm: the impedance read
    // at the markers' places, away from the step.
    void impedanceAlongTheLine_data()
    {
        // The only reflection is at 10 m, where 50 ohm meets 75 ohm. The 75 ohm load at 20 m
        // matches its section, so the reading stays at 75 ohm beyond the cable's end, as the row
        // at 40 m checks.
        QTest::addColumn<double>("place");
        QTest::addColumn<double>("ohms");
        QTest::newRow("in the 50 ohm section") << 4.0 << 50.0;
        QTest::newRow("just before the step") << 8.0 << 50.0;
        QTest::newRow("in the 75 ohm section") << 14.0 << 75.0;
        QTest::newRow("in the load") << 40.0 << 75.0;
    }
    void impedanceAlongTheLine()
    {
        QFETCH(double, place);
        QFETCH(double, ohms);
        const app::TimeDomainLine line =
            lineOf(cable({{50.0, 0.66, 10.0, 0.0}, {75.0, 0.66, 10.0, 0.0}}, 75.0), TimeDomainQuantity::Impedance);
        const std::optional<double> read = line.valueAt(place, TimeDomainAcross::Metres);
        QVERIFY(read);
        // A sweep of limited width smooths the step, so the reading may be 3 ohm off, still far
        // less than the 25 ohm between the two sections.
        QVERIFY2(std::abs(*read - ohms) < 3.0, qPrintable(QString::number(*read)));
    }

    // 50 to 100 MHz: no step, so none of it, but the short at 30 m is found.
    void bandPassPlacesTheFaultAndHasNoStep()
    {
        // The last frequency is 50 + 1000 * 0.05 = 100 MHz. Starting far above 0 Hz is what makes
        // this sweep band-pass.
        const touchstone::SweepPoints sweep =
            rf::testing::lineSweep({{50.0, 0.66, 30.0, 2.0}}, 0.0, 50.0, 0.05, 1001);
        const app::TimeDomainLine impulse = lineOf(sweep, TimeDomainQuantity::Impulse);
        QVERIFY(impulse.problem.isEmpty());
        QVERIFY(!impulse.lowPass);
        const auto [x, y] = largestDrawn(impulse);
        QVERIFY2(std::abs(x - 30.0) <= impulse.resolution, qPrintable(QString::number(x)));
        // A short would give a negative peak in low-pass, but band-pass gives only the size, so
        // the peak is positive here. The cable's loss keeps it below the full reflection of 1,
        // hence the loose bound.
        QVERIFY(y > 0.5);
        for (const TimeDomainQuantity quantity : {TimeDomainQuantity::Step, TimeDomainQuantity::Impedance}) {
            const app::TimeDomainLine none = lineOf(sweep, quantity);
            // The transform itself worked and only the quantity asked for is missing. So
            // transformed is true although problem is set, unlike for the refused sweeps further
            // down.
            QVERIFY(none.transformed);
            // The line shows the message as a sentence with a capital letter, so the two are
            // compared without regard to case.
            QCOMPARE(none.problem.toLower(), QString::fromLatin1(rf::bandPassHasNoStep).toLower());
            QCOMPARE(none.points.line.xs.size(), std::size_t(0));
            QVERIFY(!none.valueAt(30.0, TimeDomainAcross::Metres));
            // Its faults are still there for the faults table.
            QCOMPARE(none.peaks.size(), impulse.peaks.size());
        }
    }

    // Each row breaks one need of the transform: at least three points, no frequency given twice,
    // and equal steps, where 1, 2, 5, 6 has a gap of 3 among steps of 1.
    void sweepsTheTransformRefusesSayWhy_data()
    {
        QTest::addColumn<touchstone::SweepPoints>("points");
        QTest::newRow("one point") << touchstone::SweepPoints{{1.0, {0.1, 0.0}}};
        QTest::newRow("two points") << touchstone::SweepPoints{{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}};
        QTest::newRow("duplicate frequency")
            << touchstone::SweepPoints{{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {2.0, {0.2, 0.0}}, {3.0, {0.3, 0.0}}};
        QTest::newRow("not uniform") << touchstone::SweepPoints{
            {1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}, {5.0, {0.2, 0.0}}, {6.0, {0.3, 0.0}}};
        QTest::newRow("no points") << touchstone::SweepPoints{};
    }
    void sweepsTheTransformRefusesSayWhy()
    {
        QFETCH(touchstone::SweepPoints, points);
        QString expected;
        try {
            // The transform is called directly to get its own words for the refusal, so the test
            // need not repeat the text and follows it if it changes. Should nothing be thrown,
            // QFAIL ends the test there.
            rf::timeDomain(points, 50.0);
            QFAIL("the transform took the sweep");
        } catch (const rf::TimeDomainError& error) {
            expected = QString::fromStdString(error.what());
        }
        const app::TimeDomainLine line = lineOf(points, TimeDomainQuantity::Impulse);
        QVERIFY(!line.transformed);
        // As a sentence on the chart: capitalised, the words the transform gave.
        QVERIFY(line.problem.at(0).isUpper());
        QCOMPARE(line.problem.toLower(), expected.toLower());
        QVERIFY(line.points.line.xs.empty());
        QVERIFY(line.peaks.empty());
    }

    // A file of SWR alone holds |S11| without its phase: nothing to transform.
    void sweepWithoutPhaseHasNoLine()
    {
        const touchstone::SweepPoints points = cable({{50.0, 0.66, 30.0, 0.0}}, open);
        const app::TimeDomainLine line = app::timeDomainLine({sweepOf(points, false), 0.66}, {});
        QVERIFY(!line.transformed);
        QCOMPARE(line.problem, QStringLiteral("The file holds no phase, which the time domain needs"));
        QVERIFY(line.points.line.xs.empty());
        // The same points with their phase known are transformed, so the flag alone was the cause
        // of the refusal above.
        QVERIFY(app::timeDomainLine({sweepOf(points), 0.66}, {}).transformed);
    }

    void valueIsReadBetweenSamples()
    {
        // Sample i lies at startTime + i * timeStep, and the NaN at index 3 is a gap at 1 ns.
        // Halfway between the samples 0 and 1, at -1.5 ns, the reading is 0.5.
        app::TimeDomainLine line;
        line.velocityFactor = 0.5;
        line.startTime = -2e-9;
        line.timeStep = 1e-9;
        line.values = chart::LineValues(std::vector<double>{0.0, 1.0, 3.0, std::nan(""), 5.0});
        // Across in ns: samples at -2, -1, 0, 1, 2.
        QCOMPARE(*line.valueAt(-1.5, TimeDomainAcross::Nanoseconds), 0.5);
        // Exactly on a sample its own value counts, although the next one is NaN. Blending even
        // with weight 0 would give NaN, as 0 * NaN is NaN.
        QCOMPARE(*line.valueAt(0.0, TimeDomainAcross::Nanoseconds), 3.0);
        QCOMPARE(*line.valueAt(2.0, TimeDomainAcross::Nanoseconds), 5.0);
        QVERIFY(!line.valueAt(0.5, TimeDomainAcross::Nanoseconds)); // beside a gap
        // Half a step outside either end there is no value: the line is not carried on beyond its
        // samples.
        QVERIFY(!line.valueAt(-2.5, TimeDomainAcross::Nanoseconds));
        QVERIFY(!line.valueAt(2.5, TimeDomainAcross::Nanoseconds));
        // In metres the same samples, placed by the line's velocity factor.
        const double oneNanosecond = app::acrossValue(1e-9, 0.5, TimeDomainAcross::Metres);
        QCOMPARE(*line.valueAt(-1.5 * oneNanosecond, TimeDomainAcross::Metres), 0.5);
        // A line without samples, such as a refused one, must give no value instead of reading
        // from an empty list.
        line.values = chart::LineValues();
        QVERIFY(!line.valueAt(0.0, TimeDomainAcross::Metres));
    }

    void placesAcrossChangeUnit_data()
    {
        QTest::addColumn<TimeDomainAcross>("from");
        QTest::addColumn<TimeDomainAcross>("to");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Nanoseconds count the way there and back, so one metre at 0.66 is about 10.1 ns. The
        // velocity factor matters only in the rows that go to or from time; a foot is 0.3048 m at
        // any speed.
        const double nanosecondsPerMetre = 2.0 / (0.66 * lightSpeed) * 1e9;
        QTest::newRow("metres to feet") << TimeDomainAcross::Metres << TimeDomainAcross::Feet << 30.48 << 100.0;
        QTest::newRow("feet to metres") << TimeDomainAcross::Feet << TimeDomainAcross::Metres << 100.0 << 30.48;
        QTest::newRow("metres to ns") << TimeDomainAcross::Metres << TimeDomainAcross::Nanoseconds << 30.0
                                      << 30.0 * nanosecondsPerMetre;
        QTest::newRow("ns to feet") << TimeDomainAcross::Nanoseconds << TimeDomainAcross::Feet
                                    << 30.48 * nanosecondsPerMetre << 100.0;
        // Places before the reference plane are negative and must keep their sign.
        QTest::newRow("same unit") << TimeDomainAcross::Feet << TimeDomainAcross::Feet << -3.0 << -3.0;
    }
    void placesAcrossChangeUnit()
    {
        QFETCH(TimeDomainAcross, from);
        QFETCH(TimeDomainAcross, to);
        QFETCH(double, value);
        QFETCH(double, expected);
        const double converted = app::acrossValueIn(value, from, to, 0.66);
        // The tolerance grows with the expected value, so a row expecting 0 could never pass.
        QVERIFY2(std::abs(converted - expected) < 1e-9 * std::abs(expected), qPrintable(QString::number(converted)));
    }

    // Amounts below a metre go to centimetres, and large ones to kilometres or microseconds. Three
    // digits are kept where the whole part is shorter than that, but 3245.6 ft is rounded to 3246
    // and keeps all its whole digits.
    void amountsTakeAUnitThatSuitsThem_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<TimeDomainAcross>("across");
        QTest::addColumn<QString>("shown");
        QTest::newRow("centimetres") << 0.0989 << TimeDomainAcross::Metres << "9,89 cm";
        QTest::newRow("metres") << 2.4734 << TimeDomainAcross::Metres << "2,47 m";
        QTest::newRow("hundreds of metres") << 494.4 << TimeDomainAcross::Metres << "494 m";
        QTest::newRow("kilometres") << 9893.0 << TimeDomainAcross::Metres << "9,89 km";
        QTest::newRow("feet") << 3245.6 << TimeDomainAcross::Feet << "3246 ft";
        QTest::newRow("nanoseconds") << 10.0 << TimeDomainAcross::Nanoseconds << "10,0 ns";
        QTest::newRow("microseconds") << 10000.0 << TimeDomainAcross::Nanoseconds << "10,0 \u00b5s";
    }
    void amountsTakeAUnitThatSuitsThem()
    {
        QFETCH(double, value);
        QFETCH(TimeDomainAcross, across);
        QFETCH(QString, shown);
        // The decimal sign is passed in, so the text does not depend on the locale of the machine
        // that runs the test.
        QCOMPARE(app::acrossAmount(value, across, ','), shown);
    }

    void noteGivesResolutionRangeAndWindow()
    {
        app::TimeDomainLine fine;
        fine.transformed = true;
        fine.resolution = 0.989;
        fine.range = 989.0;
        app::TimeDomainLine coarse = fine;
        coarse.resolution = 1.978;
        coarse.range = 1978.0;
        // This line is never marked as transformed. Its tiny resolution would show up as the lower
        // end of the span if the note counted it.
        app::TimeDomainLine refused;
        refused.resolution = 1e-6;
        const rf::TimeDomainWindow kaiser{rf::TimeDomainWindowKind::Kaiser, 6.0};
        QCOMPARE(app::timeDomainNote({&fine, &refused}, TimeDomainAcross::Metres, kaiser, '.'),
                 QStringLiteral("Resolution 98.9 cm, range 989 m, window Kaiser \u03b2 6"));
        // Lines that differ give a span from smallest to largest. Each end carries its unit when
        // the units differ, as in 98.9 cm ... 1.98 m; when they are the same, the unit stands once
        // at the end.
        QCOMPARE(app::timeDomainNote({&fine, &coarse}, TimeDomainAcross::Metres,
                                     {rf::TimeDomainWindowKind::Kaiser, 8.5}, '.'),
                 QStringLiteral("Resolution 98.9 cm ... 1.98 m, range 989 m ... 1.98 km, window Kaiser \u03b2 8.5"));
        coarse.resolution = 1.5;
        fine.resolution = 1.25;
        // Hann takes no parameter, so the 6.0 given with it must not appear in the note.
        QCOMPARE(app::timeDomainNote({&fine, &coarse}, TimeDomainAcross::Metres, {rf::TimeDomainWindowKind::Hann, 6.0},
                                     ','),
                 QStringLiteral("Resolution 1,25 ... 1,50 m, range 989 m ... 1,98 km, window Hann"));
        // With no transformed line there is nothing to describe, and the note is empty.
        QVERIFY(app::timeDomainNote({&refused}, TimeDomainAcross::Metres, kaiser, '.').isEmpty());
    }

    // The tables read each curve's line by its name; a fixture of lines
    // stands for what the view worked out.
    void faultsTableListsEachCurvesFaultsByDistance()
    {
        // The five curves stand for the states a row can show: low-pass with faults, band-pass,
        // refused, transformed without a fault, and not worked out yet.
        chart::TLineSeries seriesA(nullptr), seriesB(nullptr), seriesC(nullptr), seriesD(nullptr), seriesE(nullptr);
        const app::Curve* lowPass = app::Curve::create(seriesA, QStringLiteral("/cables/faulty.s1p"));
        const app::Curve* bandPass = app::Curve::create(seriesB, QStringLiteral("/cables/bandpass.s1p"));
        const app::Curve* refused = app::Curve::create(seriesC, QStringLiteral("/cables/two.s1p"));
        const app::Curve* clean = app::Curve::create(seriesD, QStringLiteral("/cables/matched.s1p"));
        const app::Curve* waiting = app::Curve::create(seriesE, QStringLiteral("/cables/new.s1p"));
        std::map<const app::Curve*, app::TimeDomainLine> lines;
        // The references into the map stay good while more lines are added, because std::map does
        // not move its entries. With a container that does, the later changes through faulty would
        // not be valid.
        app::TimeDomainLine& faulty = lines[lowPass];
        faulty.transformed = true;
        faulty.velocityFactor = 0.66;
        // Seconds there and back for one metre, so a peak at 12.0 * perMetre is listed at 12 m.
        const double perMetre = 2.0 / (0.66 * lightSpeed);
        faulty.peaks = {{10, 12.0 * perMetre, -0.12}, {20, 30.0 * perMetre, 0.7}};
        app::TimeDomainLine& magnitude = lines[bandPass];
        magnitude = faulty;
        magnitude.lowPass = false;
        magnitude.peaks = {{20, 30.0 * perMetre, 0.7}};
        lines[refused].problem = QStringLiteral("A time-domain transform needs at least 3 points; this sweep has 2");
        lines[clean].transformed = true;
        // Within this test the lambda hides the helper of the same name. It gives null for the
        // curve that has no entry, which the table shows as being worked out.
        const auto lineOf = [&lines](const app::Curve& curve) -> const app::TimeDomainLine* {
            const auto found = lines.find(&curve);
            return found == lines.end() ? nullptr : &found->second;
        };
        // The last argument is the smallest fault to list; it comes back in the text for the
        // matched cable, "no fault at 0.05 or above".
        const app::TableContent table =
            app::faultsTable({lowPass, bandPass, refused, clean, waiting}, lineOf, TimeDomainAcross::Metres, 0.05);
        QCOMPARE(table.headers,
                 (QStringList{"Curve", "Distance (m)", "Impulse", "Impedance there"}));
        const QString text = app::tabSeparatedText(table, '.');
        const QStringList rows = text.split(QStringLiteral("\n"), Qt::SkipEmptyParts);
        // One row of headers, two faults of the first curve, and one row for each of the other
        // four curves. A curve without faults still gets a row that says why.
        QCOMPARE(rows.size(), 7);
        // A negative reflection means a lower impedance at that place and a positive one a higher.
        // Band-pass has lost the sign, so its row cannot say which.
        QCOMPARE(rows[1].trimmed(), QStringLiteral("faulty.s1p\t12.00\t-0.120\tlower"));
        QCOMPARE(rows[2].trimmed(), QStringLiteral("faulty.s1p\t30.00\t0.700\thigher"));
        QCOMPARE(rows[3].trimmed(), QStringLiteral("bandpass.s1p\t30.00\t0.700\tband-pass cannot tell"));
        QVERIFY(rows[4].startsWith(QStringLiteral("two.s1p\tA time-domain transform needs at least 3 points")));
        QVERIFY(rows[5].startsWith(QStringLiteral("matched.s1p\tno fault at 0.05 or above")));
        QVERIFY(rows[6].startsWith(QStringLiteral("new.s1p\tbeing worked out")));

        // In feet, the same faults at their distances in feet.
        const app::TableContent feet =
            app::faultsTable({lowPass}, lineOf, TimeDomainAcross::Feet, 0.05);
        QCOMPARE(feet.headers.at(1), QStringLiteral("Distance (ft)"));
        QVERIFY(std::abs(*feet.rows[0][1].value - 12.0 / rf::metresPerFoot) < 1e-9);

        // The marker table reads the line at each marker, "-" where there is none.
        faulty.startTime = 0.0;
        // One step is one metre, so the samples lie at 0, 1 and 2 m. The change reaches the marker
        // table because the lambda looks into the same map.
        faulty.timeStep = perMetre;
        faulty.values = chart::LineValues(std::vector<double>{0.0, 0.5, 1.0});
        // Two markers and two curves give four rows. Marker 1 at 1.5 m lies halfway between 0.5
        // and 1.0 on the first curve and reads 0.75; marker 2 at 9 m is past its end, and the
        // refused curve has no values.
        const app::TableContent markers = app::timeDomainMarkerTable(
            {{1, 1.5}, {2, 9.0}}, {lowPass, refused}, lineOf,
            {TimeDomainQuantity::Step, TimeDomainAcross::Metres, 0.66});
        QCOMPARE(markers.headers, (QStringList{"Marker", "Curve", "Distance (m)", "Step"}));
        QCOMPARE(markers.rows.size(), std::size_t(4));
        QCOMPARE(*markers.rows[0][3].value, 0.75);
        QVERIFY(!markers.rows[1][3].value);
        QVERIFY(!markers.rows[2][3].value);
    }

    // The work hands over the lines of the newest piece only, and one curve
    // that fails leaves the others' lines whole.
    void workHandsOverTheNewestLines()
    {
        // These are declared before the work because its callback writes to them: locals are
        // destroyed in reverse order, so they outlive it.
        std::vector<std::pair<std::uint64_t, std::size_t>> handed;
        std::vector<app::TimeDomainLine> last;
        app::TimeDomainWork work(nullptr, [&](std::uint64_t ticket, std::vector<app::TimeDomainLine>& lines) {
            // The count is taken before the lines are moved out, as the vector may be empty
            // afterwards.
            handed.push_back({ticket, lines.size()});
            last = std::move(lines);
        });
        const app::SharedSweep good = sweepOf(cable({{50.0, 0.66, 30.0, 0.0}}, open));
        const app::SharedSweep two = sweepOf({{1.0, {0.1, 0.0}}, {2.0, {0.2, 0.0}}});
        // Each request has a different number of curves, so the count handed over tells which one
        // was answered.
        work.request({{good, 0.66}}, {});
        work.request({{good, 0.66}, {good, 0.66}}, {});
        const std::uint64_t newest = work.request({{good, 0.66}, {two, 0.66}, {good, 0.66}}, {});
        QVERIFY(work.isBusy());
        // finish() hands over the newest lines before it returns, so the results can be checked at
        // once without an event loop.
        work.finish();
        QVERIFY(!work.isBusy());
        // The first may have ended before the others came; the second never ran.
        QVERIFY(!handed.empty());
        QCOMPARE(handed.back(), std::make_pair(newest, std::size_t(3)));
        // Either only the newest request was answered, or the first one, with its single curve,
        // was answered before it. A first answer with two lines would mean that the replaced
        // request had run.
        QVERIFY(handed.size() == 1 || handed.front().second == 1);
        QVERIFY(last[0].problem.isEmpty() && !last[0].values.empty());
        // The middle sweep has only two points and is refused. Its line keeps its place in the
        // list, so lines and curves still match by index.
        QVERIFY(!last[1].problem.isEmpty());
        QVERIFY(last[2].problem.isEmpty() && !last[2].values.empty());

        // Without finish() the lines come through the event loop.
        handed.clear();
        const std::uint64_t queued = work.request({{good, 0.66}}, {});
        // The callback must not run inside request() itself; QTRY_VERIFY then runs the event loop
        // until the lines arrive or its time is up.
        QVERIFY(handed.empty());
        QTRY_VERIFY(!handed.empty());
        QCOMPARE(handed.back().first, queued);
    }
};

// Makes the main function that runs the private slots as tests. The moc file has to be included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestTimeDomain)
#include "tst_time_domain.moc"
