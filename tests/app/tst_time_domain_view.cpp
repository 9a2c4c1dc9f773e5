/*
 * Loads synthetic cable sweeps into the real main window, switches views with Ctrl keys and menu
 * choices, and compares what the chart, markers, tables and note then show with distances worked
 * out from the cable sections. Sweeps come from a line model written out as Touchstone text, so
 * the place of each fault is known beforehand. Transforms finish after the key or menu call has
 * returned, so checks on new lines must follow waitForLines() or a QTRY poll. Curves are addressed
 * by their position in the legend, which follows the order given to load().
 */
#include "app_test_support.h"
#include "line_sweeps.h"

#include "app/curves/curve.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/sessions/session_file.h"
#include "app/sessions/session_state.h"
#include "app/settings/user_settings.h"
#include "app/tables/table_window.h"
#include "app/timedomain/faults_table.h"
#include "app/timedomain/time_domain_dialog.h"
#include "app/timedomain/time_domain_view.h"
#include "app/views/view_switch.h"
#include "app/window/ufrmMain.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/line_presets.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using app::View;
using rf::testing::Section;
using testsupport::hoverTo;
using testsupport::rightClickAndChoose;

namespace {

// A sweep as a small analyser gives it, 0.1 ... 100 MHz in 0.1 MHz steps:
// the resolution is about 1 m at a velocity factor of 0.66.
QByteArray cableFile(const std::vector<Section>& sections, std::optional<double> termination, double first = 0.1,
                     double step = 0.1, int count = 1000)
{
    // The option line declares MHz, S-parameters as real and imaginary pairs, and a 50 ohm
    // reference, so the numbers below must be written in that order and unit.
    QByteArray text = "# MHz S RI R 50\n";
    // Seventeen significant digits bring a double back unchanged from text, so rounding in the
    // file adds no error to the transform.
    for (const touchstone::ReflectionPoint& point : rf::testing::lineSweep(sections, termination, first, step, count))
        text += QByteArray::number(point.frequency, 'g', 17) + ' ' + QByteArray::number(point.gamma.real(), 'g', 17) +
                ' ' + QByteArray::number(point.gamma.imag(), 'g', 17) + '\n';
    return text;
}

// 30 m of RG-213, open at its end; the other with water at 12 m (half a
// metre of 35 ohm).
const QByteArray goodCable = cableFile({{50.0, 0.66, 30.0, 6.9}}, std::nullopt);
// The three lengths add up to 12 + 0.5 + 17.5 = 30 m, so the open end lies where the good cable
// has it and the two differ only by the wet piece. Going from 50 to 35 ohm reflects (35 - 50) /
// (35 + 50), about -0.18, which is why a negative value is expected at 12 m.
const QByteArray faultyCable =
    cableFile({{50.0, 0.66, 12.0, 6.9}, {35.0, 0.66, 0.5, 6.9}, {50.0, 0.66, 17.5, 6.9}}, std::nullopt);
// 10 m of 50 ohm, then 10 m of 75 ohm into 75 ohm.
const QByteArray mixedCable = cableFile({{50.0, 0.66, 10.0, 0.0}, {75.0, 0.66, 10.0, 0.0}}, 75.0);
// 50 ... 100 MHz, far from 0 Hz: band-pass only.
const QByteArray bandPassCable = cableFile({{50.0, 0.66, 30.0, 6.9}}, 0.0, 50.0, 0.05, 1001);
// One point short of the three that a transform needs, so this curve loads and shows in the
// frequency views but gets a message instead of a line along the distance.
const QByteArray twoPoints = "# MHz S RI R 50\n1 0.1 0\n2 0.2 0\n";

// Pure green tells the band bars from the rest of the picture; anyGreen() looks for exactly this
// colour.
const QColor green(0, 255, 0);

} // namespace

// The time-domain view in the window: every curve at once, off the window's
// thread; what lies across and up, the markers, the read-out, what each
// curve that has no line says, the dialog, the faults table and sessions.
class TestTimeDomainView : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    app::ViewSwitch* views() const { return m_window->views(); }
    app::TimeDomainView* timeDomain() const { return m_window->timeDomain(); }
    app::LegendPanel& legend() const { return *m_window->legend(); }
    // The index is a place in the legend, not an identity: once entry 0 is removed, index 0 means
    // the curve that came after it.
    app::Curve& curve(int index) const { return *legend().entry(index)->curve(); }
    chart::TLineSeries& line(int index) const { return *curve(index).lines().front(); }

    // Returns once the window has finished loading, so callers may use curve(i) at once, with i
    // counted in the order of `files`.
    void load(const QList<QPair<QString, QByteArray>>& files)
    {
        QStringList names;
        for (const auto& [name, content] : files)
            names << m_files->write(name, content);
        m_window->loadFiles(names);
        QVERIFY(testsupport::waitForLoads(*m_window));
    }
    // Ctrl is added here, so callers name the bare key. The window has to be active first, because
    // Qt delivers shortcuts only to the active window.
    void press(int key)
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    }
    // Waits, as a user does, for the lines to come.
    void waitForLines()
    {
        // The polling runs the event loop, which lets finished work reach the window. The repaint
        // that follows is immediate, not queued, so the chart has been painted when the caller
        // reads it.
        QTRY_VERIFY_WITH_TIMEOUT(!timeDomain()->isWorking(), 20000);
        chart()->repaint();
    }
    void choose(const QString& item)
    {
        QStringList seen;
        rightClickAndChoose(chart(), {QStringLiteral("Time domain"), item}, seen);
        // The menu must be gone before the wait for lines, or the open popup would still take the
        // mouse and keys of the next step.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        waitForLines();
    }
    // The drawn point of largest size after the reference plane.
    std::pair<double, double> largestDrawn(int index) const
    {
        // Sizes are compared without sign but the value is returned with it, so a caller can tell
        // a rise in impedance from a drop. The search starts from point 0 whatever its distance,
        // and the line must have at least one point.
        const chart::TLineSeries& series = line(index);
        std::size_t best = 0;
        for (std::size_t i = 0; i < series.Count(); ++i) {
            if (series.XValue(i) > 0.0 && std::abs(series.YValue(i)) > std::abs(series.YValue(best)))
                best = i;
        }
        return {series.XValue(best), series.YValue(best)};
    }
    // The line's value nearest `x` across.
    double valueNear(int index, double x) const
    {
        // Takes the closest drawn point without interpolating; of two equally close points the
        // earlier one wins. The line must not be empty, as the first point is read in any case.
        const chart::TLineSeries& series = line(index);
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < series.Count(); ++i) {
            if (std::abs(series.XValue(i) - x) < std::abs(series.XValue(nearest) - x))
                nearest = i;
        }
        return series.YValue(nearest);
    }
    double resolution(int index) const { return timeDomain()->lineOf(curve(index))->resolution; }
    bool anyGreen() const
    {
        // Renders the widget as it would look now and stops at the first matching pixel. Shades
        // blended with another colour do not count, only the full green.
        const QImage picture = chart()->grab().toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QColor(picture.pixel(x, y)) == green)
                    return true;
        return false;
    }
    QStringList tableRow(const app::TableWindow& window, int row) const
    {
        QStringList cells;
        for (int column = 0; column < window.table()->columnCount(); ++column)
            cells << window.table()->item(row, column)->text();
        return cells;
    }

private slots:
    void everyCurveShowsAlongTheLineOffTheWindowsThread()
    {
        load({{"good.s1p", goodCable}, {"faulty.s1p", faultyCable}});
        // Seeing the bars here gives meaning to the later check that they are gone in the time
        // domain.
        QVERIFY(anyGreen());
        const std::size_t vswrPoints = line(0).Count();
        press(Qt::Key_7);
        // The key returned before any transform was done: the lines come later.
        QCOMPARE(views()->view(), View::TimeDomain);
        // Both checks must come before anything runs the event loop, since a finished transform
        // could then be delivered and the line filled.
        QVERIFY(timeDomain()->isWorking());
        QCOMPARE(line(0).Count(), std::size_t(0));
        waitForLines();
        for (int i = 0; i < 2; ++i) {
            // The drawn line is finer than the sweep it comes from, so it has more points than the
            // VSWR line had.
            QVERIFY(line(i).Count() > vswrPoints);
            const auto [x, y] = largestDrawn(i);
            QVERIFY2(std::abs(x - 30.0) <= resolution(i), qPrintable(QString::number(x)));
            QVERIFY(y > 0.5);
        }
        // The water lowers the impedance at 12 m, which the good cable has not.
        QVERIFY(valueNear(1, 12.0) < -0.05);
        // Past the reference plane and before its end the good cable is uniform, so almost nothing
        // may reflect here.
        QVERIFY(std::abs(valueNear(0, 12.0)) < 0.01);
        QCOMPARE(chart()->acrossTitle(), QStringLiteral("Distance (m)"));
        QCOMPARE(chart()->upTitle(), QStringLiteral("Impulse"));
        // The figures follow from the sweep: half of 0.66 times the speed of light is about 98.9
        // million m/s. Divided by 100 MHz that gives 0.989 m of resolution, and divided by the 0.1
        // MHz step 989 m of range.
        QVERIFY2(chart()->note().startsWith(QStringLiteral("Resolution 98.9 cm, range 989 m, window Kaiser")),
                 qPrintable(chart()->note()));
        // No band bars, and the cable is seen whole, not the kilometres beyond it.
        QVERIFY(!anyGreen());
        // The view begins a little before the reference plane, so a reflection at 0 is not cut off
        // by the edge.
        QVERIFY(chart()->fullViewX().lo < 0.0);
        QVERIFY(chart()->fullViewX().hi > 30.0 && chart()->fullViewX().hi < 200.0);

        // Back to VSWR: its points, bars and note as before.
        press(Qt::Key_1);
        chart()->repaint();
        QCOMPARE(line(0).Count(), vswrPoints);
        QVERIFY(anyGreen());
        QVERIFY(chart()->note().isEmpty());
    }

    void frequencyZoomAndMarkersStayWithTheFrequencyViews()
    {
        load({{"good.s1p", goodCable}});
        // The zoom is in MHz and VSWR. Carried over to the time domain it would wrongly mean 10 to
        // 20 m, so it has to be put aside and brought back.
        chart()->zoomTo({10.0, 20.0}, {1.0, 3.0});
        m_window->markers()->markers().add(14.2);
        chart()->repaint();
        press(Qt::Key_7);
        waitForLines();
        QVERIFY(!chart()->isZoomed());
        QVERIFY(chart()->markerLines().empty());
        // A marker here stands at a distance and reads every curve there.
        const QPoint at(chart()->XGraphToImage(30.0), chart()->plotArea().center().y());
        // The marker is placed by pixel, as by a click; only the position across matters, so the
        // height is just the middle of the plot.
        m_window->markers()->addAt(at);
        const std::vector<app::Marker>& along = m_window->markers()->alongLineMarkers().markers();
        QCOMPARE(along.size(), std::size_t(1));
        // The field `frequency` holds the position along the current axis, here metres. Half a
        // metre allows for the rounding to a whole pixel.
        QVERIFY(std::abs(along.front().frequency - 30.0) < 0.5);
        m_window->markers()->settle();
        const app::TableWindow& table = *m_window->markers()->table();
        QCOMPARE(table.content().headers, (QStringList{"Marker", "Curve", "Distance (m)", "Impulse"}));
        QCOMPARE(table.content().rows.size(), std::size_t(1));
        // Column 3 is the "Impulse" column of the headers checked above. It is compared loosely
        // with the nearest drawn point, as the marker may stand between two points.
        const double read = *table.content().rows[0][3].value;
        QVERIFY(std::abs(read - valueNear(0, along.front().frequency)) < 0.05);
        QCOMPARE(chart()->markerLines().size(), std::size_t(1));
        // Its line opens the chart's menu, not a frequency marker's own.
        QVERIFY(!m_window->markers()->showMarkerMenuAt(at));

        press(Qt::Key_1);
        chart()->repaint();
        QVERIFY(chart()->isZoomed());
        // The frequency zoom comes back exactly, which shows that it was stored and not worked out
        // again.
        QCOMPARE(chart()->visibleX().lo, 10.0);
        QCOMPARE(chart()->visibleX().hi, 20.0);
        m_window->markers()->settle();
        // One line only: the marker at 30 m stays in its own set and the one at 14.2 MHz is drawn
        // again.
        QCOMPARE(chart()->markerLines().size(), std::size_t(1));
        QCOMPARE(chart()->markerLines().front().x, 14.2);
        QCOMPARE(table.content().headers.at(2), QStringLiteral("MHz"));
    }

    void unitAcrossMovesLinesAndMarkersAlike_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("end");
        // An echo travels the line twice, hence the factor 2: 60 m at 0.66 times the speed of
        // light takes about 303.2 ns.
        const double nanoseconds = 2.0 * 30.0 / (0.66 * 299792458.0) * 1e9;
        QTest::newRow("feet") << "Distance in feet" << "Distance (ft)" << 30.0 / rf::metresPerFoot;
        QTest::newRow("nanoseconds") << "Time in ns" << "Time (ns)" << nanoseconds;
    }
    void unitAcrossMovesLinesAndMarkersAlike()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(double, end);
        load({{"good.s1p", goodCable}});
        press(Qt::Key_7);
        waitForLines();
        // Added while the axis is in metres, so the change of unit has a marker to convert.
        m_window->markers()->alongLineMarkers().add(30.0);
        choose(item);
        QCOMPARE(chart()->acrossTitle(), title);
        const auto [x, y] = largestDrawn(0);
        QVERIFY2(std::abs(x - end) <= resolution(0), qPrintable(QString::number(x)));
        const double marker = m_window->markers()->alongLineMarkers().markers().front().frequency;
        // Converting a marker is plain arithmetic and may be held to a millionth, whereas the peak
        // above is only as sharp as the resolution.
        QVERIFY2(std::abs(marker - end) < 1e-6 * end, qPrintable(QString::number(marker)));
        // And back, to where it was.
        choose(QStringLiteral("Distance in metres"));
        QVERIFY(std::abs(m_window->markers()->alongLineMarkers().markers().front().frequency - 30.0) < 1e-9);
        QVERIFY(std::abs(largestDrawn(0).first - 30.0) <= resolution(0));
    }

    void impedanceAlongTheLineIsChosenFromTheMenu()
    {
        load({{"mixed.s1p", mixedCable}, {"good.s1p", goodCable}});
        QCOMPARE(views()->view(), View::Vswr);
        choose(QStringLiteral("Impedance along the line"));
        // Choosing what goes up shows the view.
        QCOMPARE(views()->view(), View::TimeDomain);
        QCOMPARE(chart()->upTitle(), QStringLiteral("Impedance (\u03a9)"));
        // Both distances are the middle of a section, 5 m from the joint at 10 m, so the smoothing
        // of the step there does not reach them.
        QVERIFY(std::abs(valueNear(0, 5.0) - 50.0) < 3.0);
        QVERIFY(std::abs(valueNear(0, 15.0) - 75.0) < 3.0);
        // Past the open end the good cable's impedance runs off; the full
        // view stops at four times the reference.
        QVERIFY(valueNear(1, 40.0) > 1000.0);
        // Four times the 50 ohm reference is 200, although the line itself passes 1000 ohm.
        // Without that limit the open end would flatten the 50 and 75 ohm steps.
        QCOMPARE(chart()->fullViewY().hi, 200.0);
        QVERIFY(chart()->fullViewY().lo < 50.0);
        // The read-out names both.
        const QPoint at(chart()->XGraphToImage(15.0), chart()->YGraphToImage(75.0));
        // The pointer is put on the spot where the 75 ohm section should be drawn, 15 m along, and
        // the label is filled some time later.
        hoverTo(chart(), at);
        QTRY_VERIFY(!m_window->lblInfo->text().isEmpty());
        // Anchored at both ends, so the label must hold these two lines and nothing else, each
        // number with two decimals and a carriage return and line feed between them.
        const QRegularExpression readout(QStringLiteral("^Avstand: (-?\\d+\\.\\d\\d) m\r\nImpedans: (-?\\d+\\.\\d\\d) \u03a9$"));
        const QRegularExpressionMatch match = readout.match(m_window->lblInfo->text());
        QVERIFY2(match.hasMatch(), qPrintable(m_window->lblInfo->text()));
        QVERIFY(std::abs(match.captured(1).toDouble() - 15.0) < 0.5);
        QVERIFY(std::abs(match.captured(2).toDouble() - 75.0) < 2.0);
    }

    void curvesWithoutALineSayWhyInTheirColour()
    {
        // The order fixes the indexes used below: 0 has a line in both modes, 1 in neither, and 2
        // only while the impulse is shown.
        load({{"good.s1p", goodCable}, {"two.s1p", twoPoints}, {"bandpass.s1p", bandPassCable}});
        press(Qt::Key_7);
        waitForLines();
        QVERIFY(line(0).Count() > 0);
        QVERIFY(line(2).Count() > 0);
        QCOMPARE(line(1).Count(), std::size_t(0));
        std::vector<chart::PlotMessage> messages = chart()->plotMessages();
        QCOMPARE(messages.size(), std::size_t(1));
        // The message begins with the file's name without its extension, which tells the user
        // whose line is missing.
        QVERIFY2(messages[0].text.startsWith(QStringLiteral("two: A time-domain transform needs at least 3 points")),
                 qPrintable(messages[0].text));
        QCOMPARE(messages[0].color, curve(1).color());

        choose(QStringLiteral("Step"));
        QVERIFY(line(0).Count() > 0);
        QCOMPARE(line(2).Count(), std::size_t(0));
        messages = chart()->plotMessages();
        // The earlier message stays and the new one follows it, in the order of the curves.
        QCOMPARE(messages.size(), std::size_t(2));
        QCOMPARE(messages[1].text, QStringLiteral("bandpass: Step and impedance need a low-pass transform, of a "
                                                  "sweep from near 0 Hz"));
        QCOMPARE(messages[1].color, curve(2).color());
        // A hidden curve keeps quiet; in another view none speaks.
        legend().entry(1)->setCurveShown(false);
        // Polled, as the message need not vanish within the call that hides the curve.
        QTRY_COMPARE(chart()->plotMessages().size(), std::size_t(1));
        press(Qt::Key_1);
        QVERIFY(chart()->plotMessages().empty());
    }

    // A curve's feedline gives its distances its own velocity factor, and
    // its line follows any change of the curve.
    void lineFollowsTheCurve()
    {
        load({{"good.s1p", goodCable}, {"faulty.s1p", faultyCable}});
        press(Qt::Key_7);
        waitForLines();
        const rf::LinePreset& lmr = *rf::findLinePreset("LMR-400");
        curve(0).setFeedline(app::CurveFeedline{rf::feedlineFrom(lmr, 1.0, rf::LineDirection::Remove),
                                                QStringLiteral("LMR-400"), QStringLiteral("1"), false});
        waitForLines();
        // The echo's delay is fixed, so a faster line puts it farther away: 30 m at 0.66 becomes
        // 30 * 0.85 / 0.66 = 38.6 m, and the 1 m of feedline taken off leaves about 37.6 m.
        const double expected = 30.0 * lmr.velocityFactor / 0.66 - 1.0;
        QVERIFY2(std::abs(largestDrawn(0).first - expected) <= resolution(0),
                 qPrintable(QString::number(largestDrawn(0).first)));
        // The second curve has no feedline and keeps the common factor, so its end must not move.
        QVERIFY(std::abs(largestDrawn(1).first - 30.0) <= resolution(1));
        // A curve removed takes its line along; the other stays.
        legend().remove(legend().entry(0));
        QTRY_COMPARE(chart()->SeriesCount(), 1);
        waitForLines();
        // Index 0 is now the faulty cable, whose end is also at 30 m.
        QVERIFY(std::abs(largestDrawn(0).first - 30.0) <= resolution(0));
    }

    void dialogSetsVelocityFactorAndWindowAndKeepsThem()
    {
        load({{"good.s1p", goodCable}});
        press(Qt::Key_7);
        waitForLines();
        // Both are filled inside the dialog's callback and checked after choose() returns, so they
        // live outside the lambda.
        QString refusal;
        bool stayedOpen = false;
        // Registered before the menu command that opens the dialog, so that the callback is ready
        // when it appears.
        testsupport::whenModalShows<app::TimeDomainDialog>([&](app::TimeDomainDialog* dialog) {
            auto* factor = dialog->findChild<QComboBox*>(QStringLiteral("velocityFactor"));
            // The presets' factors are offered.
            QStringList offered;
            for (int i = 0; i < factor->count(); ++i)
                offered << factor->itemText(i);
            QVERIFY2(offered.join('|').contains(QStringLiteral("0.85   LMR-400")), qPrintable(offered.join('|')));
            // A factor above 1 would mean a signal faster than light. accept() has to refuse it,
            // and the state and message are noted before a valid value replaces it.
            factor->setEditText(QStringLiteral("1.5"));
            dialog->accept();
            stayedOpen = dialog->isVisible();
            refusal = dialog->findChild<QLabel*>(QStringLiteral("problem"))->text();
            factor->setEditText(QStringLiteral("0.8"));
            auto* window = dialog->findChild<QComboBox*>(QStringLiteral("window"));
            window->setCurrentIndex(window->findText(QStringLiteral("Hann")));
            // Beta shapes the Kaiser window only, so its box is disabled once Hann is chosen.
            QVERIFY(!dialog->findChild<QDoubleSpinBox*>(QStringLiteral("beta"))->isEnabled());
            dialog->accept();
        });
        choose(QStringLiteral("Velocity factor and window..."));
        QVERIFY(stayedOpen);
        QVERIFY2(refusal.contains(QStringLiteral("velocity factor")) && refusal.contains(QStringLiteral("1.5")),
                 qPrintable(refusal));
        // The same delay read at 0.8 instead of 0.66 moves the end from 30 m to about 36.4 m.
        QVERIFY(std::abs(largestDrawn(0).first - 30.0 * 0.8 / 0.66) <= resolution(0));
        QVERIFY2(chart()->note().endsWith(QStringLiteral("window Hann")), qPrintable(chart()->note()));

        // A new window can know the choice only from the saved settings.
        restartWindow();
        QCOMPARE(timeDomain()->choice().axes.velocityFactor, 0.8);
        QCOMPARE(timeDomain()->choice().window.kind, rf::TimeDomainWindowKind::Hann);
    }

    // The faults table works in any view: the water and the end of each cable.
    void faultsTableFindsTheWaterInTheCable()
    {
        load({{"good.s1p", goodCable}, {"faulty.s1p", faultyCable}});
        const std::size_t vswrPoints = line(0).Count();
        press(Qt::Key_F);
        app::FaultsTableControl& faults = *m_window->faultsTable();
        QVERIFY(faults.table()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!timeDomain()->isWorking(), 20000);
        // Rows can be there before their results, so the wait is for a distance in the first row
        // and not just for a row.
        QTRY_VERIFY(!faults.table()->content().rows.empty() &&
                    faults.table()->content().rows.front()[1].value.has_value());
        // Opening the table must leave the chart alone: same view, same points.
        QCOMPARE(views()->view(), View::Vswr);
        QCOMPARE(line(0).Count(), vswrPoints);
        // Gives distance and kind for one file in the table's own order, leaving out rows without
        // a distance. Keeping that order lets the sorting check below judge the table itself.
        const auto rowsOf = [&](const QString& name) {
            std::vector<std::pair<double, QString>> rows;
            for (const std::vector<app::TableCell>& row : faults.table()->content().rows)
                if (row[0].label == name && row[1].value)
                    rows.push_back({*row[1].value, row[3].label});
            return rows;
        };
        const auto good = rowsOf(QStringLiteral("good.s1p"));
        const auto faulty = rowsOf(QStringLiteral("faulty.s1p"));
        // A uniform cable has one fault only, its open end, where the impedance goes higher.
        QCOMPARE(good.size(), std::size_t(1));
        QVERIFY(std::abs(good[0].first - 30.0) < 1.0);
        QCOMPARE(good[0].second, QStringLiteral("higher"));
        QVERIFY(faulty.size() >= 3);
        // Lower where the water starts, higher again where it ends, the open end.
        QVERIFY(std::abs(faulty[0].first - 12.0) < 1.0);
        QCOMPARE(faulty[0].second, QStringLiteral("lower"));
        // The wet piece is 0.5 m long, less than the resolution of about 1 m, so its two edges
        // overlap and shift each other. The second one therefore gets a wider tolerance.
        QVERIFY(std::abs(faulty[1].first - 12.5) < 1.5);
        QCOMPARE(faulty[1].second, QStringLiteral("higher"));
        QVERIFY(std::is_sorted(faulty.begin(), faulty.end()));
        // The end is searched for rather than taken at a fixed row, since more than three rows are
        // accepted.
        QVERIFY(std::any_of(faulty.begin(), faulty.end(), [](const auto& row) { return std::abs(row.first - 30.0) < 1.0; }));

        // A higher threshold leaves the open ends only.
        faults.thresholdBox()->setValue(0.5);
        // At 0.5 the edges of the water, which reflect about 0.18, drop out, while each open end
        // stays: two cables, two rows.
        QTRY_VERIFY_WITH_TIMEOUT(!timeDomain()->isWorking(), 20000);
        QTRY_COMPARE(faults.table()->content().rows.size(), std::size_t(2));
        QVERIFY(std::abs(rowsOf(QStringLiteral("faulty.s1p")).front().first - 30.0) < 1.0);
    }

    void sessionKeepsTheViewItsChoiceAndMarkers()
    {
        load({{"good.s1p", goodCable}});
        press(Qt::Key_7);
        waitForLines();
        choose(QStringLiteral("Distance in feet"));
        choose(QStringLiteral("Step"));
        // Copied after both menu choices, so feet and step are kept while the factor and the
        // window are changed.
        app::TimeDomainChoice choice = timeDomain()->choice();
        choice.axes.velocityFactor = 0.78;
        choice.window = {rf::TimeDomainWindowKind::Kaiser, 9.0};
        timeDomain()->choose(choice);
        waitForLines();
        // The axis is in feet by now, so this marker stands at 80 ft; the session must bring back
        // number and unit together.
        m_window->markers()->alongLineMarkers().add(80.0);
        const QString file = m_files->path(QStringLiteral("cable.vswr"));
        app::saveSessionFile(m_window->currentSession(), file, {});

        // Whatever the window shows meanwhile, the session brings it back.
        app::TimeDomainChoice other;
        // A default choice becomes the user's latest one. It differs from the saved session, so
        // the checks below can only pass if the session is applied, and it is also what the
        // restart at the end must find.
        timeDomain()->choose(other);
        press(Qt::Key_1);
        m_window->Button2Click();
        m_window->openSession(file);
        QVERIFY(testsupport::waitForLoads(*m_window));
        waitForLines();
        QCOMPARE(views()->view(), View::TimeDomain);
        QCOMPARE(timeDomain()->choice().axes.quantity, app::TimeDomainQuantity::Step);
        QCOMPARE(timeDomain()->choice().axes.across, app::TimeDomainAcross::Feet);
        QCOMPARE(timeDomain()->choice().axes.velocityFactor, 0.78);
        QCOMPARE(timeDomain()->choice().window.beta, 9.0);
        QCOMPARE(chart()->acrossTitle(), QStringLiteral("Distance (ft)"));
        QCOMPARE(m_window->markers()->alongLineMarkers().markers().size(), std::size_t(1));
        QCOMPARE(m_window->markers()->alongLineMarkers().markers().front().frequency, 80.0);
        QVERIFY(line(0).Count() > 0);
        // For what shows only: the user's own choice stays as it was.
        restartWindow();
        // Impulse and 0.66 come from the default choice made before the session was opened. Step
        // or 0.78 here would mean that opening a session had overwritten the user's settings.
        QCOMPARE(timeDomain()->choice().axes.quantity, app::TimeDomainQuantity::Impulse);
        QCOMPARE(timeDomain()->choice().axes.velocityFactor, 0.66);
    }
};

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(TestTimeDomainView)
#include "tst_time_domain_view.moc"
