/*
 * Feeds the match window with sweeps of one constant load and checks the networks it offers, their
 * standard parts, its messages and the curve it adds. Loads are turned into reflection lines,
 * written to files and loaded, then a marker is set and the window opened through the chart's menu
 * or directly with showFor(). The expected figures come from the rf functions applied to the
 * window's own reading, so the tests cover the way from the file through the curve to the labels.
 * The window is reached by curve and marker number, and markers must be set before it is opened.
 */
#include "app_test_support.h"

#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/curves/curve_feedline.h"
#include "app/derived/network_text.h"
#include "app/feedline/feedline_commands.h"
#include "app/feedline/typed_number.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/markers/marker_control.h"
#include "app/match/match_commands.h"
#include "app/match/match_window.h"
#include "app/tables/table_window.h"
#include "chart/chart.h"
#include "rf/impedance.h"
#include "rf/matched_sweep.h"
#include "rf/reflection_interpolation.h"
#include "rf/standard_values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <complex>
#include <cstdio>

using testsupport::chooseFromMenu;

// Lets a complex number be a column of test data; it must stand at global scope.
Q_DECLARE_METATYPE(std::complex<double>)

namespace {

// A sweep over 6.9 ... 7.3 MHz whose reflection against 50 ohms is `gamma`
// at every point, so that a marker anywhere inside reads it as it is.
QByteArray reflectionLines(std::complex<double> gamma)
{
    QByteArray text = "# MHz S RI R 50\n";
    // There is no point at 7.1, where most tests put their marker, so reading there also goes
    // through interpolation. The sweep ends at 7.3, which the test for a curve that does not reach
    // relies on.
    for (const double mhz : {6.9, 7.0, 7.2, 7.3}) {
        char line[120];
        // Seventeen significant digits bring a double back unchanged from its text, which the
        // tolerances of 1e-9 further down need. Three such numbers stay well within the 120
        // characters.
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", mhz, gamma.real(), gamma.imag());
        text += line;
    }
    return text;
}

// The same for a load of `z` ohms.
QByteArray constantLoad(std::complex<double> z)
{
    // The reflection against 50 ohms, matching the R 50 in the header. A load of 40 ohms gives -10
    // / 90, about -0.111; a load of 50 gives 0.
    return reflectionLines((z - 50.0) / (z + 50.0));
}

// Writes a point as the decimal sign whatever the locale, so it suits only tests that leave the
// window's locale alone.
QString fixed(double value, int decimals)
{
    return QString::fromStdString(app::formatFixed(value, decimals, '.'));
}

// Texts of every label in `widget`.
QStringList labelTexts(const QWidget& widget)
{
    // findChildren also goes down into nested widgets, so the texts of a card are found wherever
    // its layout puts them.
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

// "Match at marker...": the window's networks, its standard parts and their
// figures, which marker and curve a click means, what it says where there is
// nothing to match, and the matched curve it adds.
class TestMatch : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart* chart() const { return m_window->Chart1; }
    app::MatchWindow& window() const { return *m_window->match()->window(); }
    app::LegendPanel& legend() const { return *m_window->legend(); }
    app::MarkerSet& markers() const { return m_window->markers()->markers(); }

    void load(const QStringList& files)
    {
        m_window->loadFiles(files);
        QVERIFY(testsupport::waitForLoads(*m_window));
        settle();
    }
    void settle()
    {
        QTest::qWait(1);
        QCoreApplication::processEvents();
        chart()->repaint();
    }
    // Meant for the VSWR view with 50 ohms as reference. The frequency has to lie within the
    // curve, because the interpolated value is used without a check, and |gamma| must be below 1.
    // A load of 20 + 40i has |gamma| 0.62 and so a VSWR of 4.27.
    QPoint onCurveAt(int entry, double frequency) const
    {
        // The curve's VSWR at the frequency, from its load against 50 ohms.
        const app::Curve& curve = *legend().entry(entry)->curve();
        const std::complex<double> gamma = *rf::ReflectionInterpolation(curve.shownReflection().points).at(frequency);
        const double vswr = (1 + std::abs(gamma)) / (1 - std::abs(gamma));
        return {chart()->XGraphToImage(frequency), chart()->YGraphToImage(vswr)};
    }
    // The choice is arranged before the click opens the menu, and `seen` is filled while the menu
    // is up. It must stay alive until the wait below is over.
    void rightClickAndChoose(const QPoint& at, const QString& choice)
    {
        QStringList seen;
        chooseFromMenu(QStringList{choice}, seen);
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, chart()->mapTo(m_window.get(), at));
        QTRY_VERIFY(seen.contains(choice));
        settle();
    }
    QPushButton& showButton() const { return *window().findChild<QPushButton*>("showMatchedCurve"); }
    // Looked up anew on each call. The cards stand in the same order as the reading's networks,
    // which lets a test pair them by index.
    QList<QWidget*> solutionCards() const { return window().findChildren<QWidget*>("matchSolution"); }

private slots:
    // Each network brings the load to R0 exactly, high and low loads, both
    // orders; the standard parts and their VSWR are those of the arithmetic.
    void everyNetworkMatchesTheLoad_data()
    {
        QTest::addColumn<std::complex<double>>("load");
        QTest::addColumn<int>("shuntFirst");
        QTest::addColumn<int>("seriesFirst");
        // R = 25 is below 50, so a series part first works. The conductance 25 / 1525 = 0.016 is
        // below 1/50, so a shunt part first works as well. Each order has two solutions, four in
        // all.
        QTest::newRow("low and capacitive: both orders") << std::complex<double>(25.0, -30.0) << 2 << 2;
        // R = 300 is above 50, which a series part cannot bring down, so only the two shunt-first
        // networks remain.
        QTest::newRow("high: shunt first only") << std::complex<double>(300.0, 80.0) << 2 << 0;
        // The conductance is 5 / 89 = 0.056, above 1/50, and a shunt part cannot lower it, so only
        // the series-first networks remain.
        QTest::newRow("far below R0: series first only") << std::complex<double>(5.0, 8.0) << 0 << 2;
        QTest::newRow("far above R0") << std::complex<double>(500.0, 300.0) << 2 << 0;
    }
    void everyNetworkMatchesTheLoad()
    {
        QFETCH(std::complex<double>, load);
        QFETCH(int, shuntFirst);
        QFETCH(int, seriesFirst);
        // QFETCH has declared a local variable named load that hides the member function, hence
        // this->.
        this->load({m_files->write("load.s1p", constantLoad(load))});
        markers().add(7.1);
        settle();
        rightClickAndChoose(onCurveAt(0, 7.1), QStringLiteral("Match at marker..."));
        QTRY_VERIFY(window().isVisible());
        QVERIFY(window().reading());
        const app::MatchReading& reading = *window().reading();
        QCOMPARE(window().problem(), QString());
        // The load has gone through a text file, the reflection and back to an impedance, so it is
        // compared with a relative tolerance and not for equality.
        QVERIFY(std::abs(reading.load - load) < 1e-9 * std::abs(load));
        QCOMPARE(reading.r0, 50.0);
        int orders[2] = {0, 0};
        const QList<QWidget*> cards = solutionCards();
        QCOMPARE(cards.size(), qsizetype(reading.networks.size()));
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const rf::LNetwork& network = reading.networks[std::size_t(i)];
            // Counts networks by order, shunt first in slot 0 and series first in slot 1, for
            // comparison with the two data columns after the loop.
            ++orders[network.order == rf::MatchOrder::ShuntFirst ? 0 : 1];
            // The impedance seen through the exact parts must be R0 with no reactance left; the
            // distance in the complex plane checks both at once.
            const std::complex<double> seen = *rf::throughNetwork(network, reading.load, 7.1);
            QVERIFY2(std::abs(seen - 50.0) <= 1e-9 * 50.0, qPrintable(QString::number(std::abs(seen - 50.0))));
            const QStringList texts = labelTexts(*cards[i]);
            // Rounding to a series moves the match away from 1:1, so the card must show both the
            // rounded parts and the VSWR they really give, not that of the exact parts.
            for (const rf::ESeries series : {rf::ESeries::E12, rf::ESeries::E24}) {
                const rf::LNetwork standard = rf::withStandardValues(network, series);
                QVERIFY(texts.contains(app::partsText(standard, 3, '.')));
                QVERIFY(texts.contains(fixed(*rf::matchedVswr(standard, reading.load, 7.1, 50.0), 2)));
            }
        }
        QCOMPARE(orders[0], shuntFirst);
        QCOMPARE(orders[1], seriesFirst);
        QVERIFY(showButton().isEnabled());
    }

    // A click on a marker's line means that marker and the curve whose line
    // crosses it nearest the click; the chart's menu, the marker nearest.
    void theMarkerAndCurveNearTheClick_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("near");
        QTest::newRow("marker's menu, near a") << "marker" << 0;
        QTest::newRow("marker's menu, near b") << "marker" << 1;
        QTest::newRow("chart's menu, near b") << "chart" << 1;
    }
    // The two curves cross the marker at VSWR 1.29 (a) and 4.27 (b), far enough apart for a click
    // on one not to be taken for the other.
    void theMarkerAndCurveNearTheClick()
    {
        QFETCH(QString, way);
        QFETCH(int, near);
        load({m_files->write("a.s1p", constantLoad({60.0, 10.0})), m_files->write("b.s1p", constantLoad({20.0, 40.0}))});
        markers().add(6.95);
        markers().add(7.2);
        settle();
        QPoint at = onCurveAt(near, 7.2);
        // Twelve pixels to the left the click is off the marker's line and opens the chart's own
        // menu, yet marker 2 at 7.2 is still far nearer than marker 1 at 6.95.
        if (way == "chart")
            at.rx() -= 12;
        rightClickAndChoose(at, QStringLiteral("Match at marker..."));
        QTRY_VERIFY(window().isVisible());
        QCOMPARE(window().curve(), legend().entry(near)->curve());
        // The value is the marker's number, counted from 1, not its index in the set.
        QCOMPARE(window().marker(), std::optional<int>(2));
        QCOMPARE(window().reading()->frequency, 7.2);
        // The window follows its marker.
        markers().move(2, 7.15);
        QTRY_COMPARE(window().reading()->frequency, 7.15);
    }

    // Where nothing can be matched the window says why and adds nothing.
    void saysWhyThereIsNoMatch_data()
    {
        QTest::addColumn<QByteArray>("sweep");
        QTest::addColumn<double>("at");
        QTest::addColumn<QString>("problem");
        // The sweep ends at 7.3 and the marker stands at 7.4, so there is no load to read.
        QTest::newRow("curve does not reach")
            << constantLoad({30.0, 5.0}) << 7.4 << "load does not reach 7.400 MHz.";
        // A reflection of 1 makes 1 - gamma zero, and the impedance has no finite value.
        QTest::newRow("an open") << reflectionLines({1.0, 0.0}) << 7.1
                                 << "load has no finite impedance at 7.100 MHz: there is nothing to match.";
        // A reflection of i stands for 50i ohms: finite, but with R = 0, and lossless parts cannot
        // turn that into a resistance.
        QTest::newRow("purely reactive")
            << reflectionLines({0.0, 1.0}) << 7.1
            << "No L-network matches load at 7.100 MHz: the load has no resistance (it is purely reactive).";
        // 50.2 + 0.1i has a VSWR of about 1.004, so a load counts as matched without being exactly
        // 50 ohms.
        QTest::newRow("matched already") << constantLoad({50.2, 0.1}) << 7.1
                                         << "load is matched to 50 \u03a9 at 7.100 MHz already: no network is needed.";
    }
    void saysWhyThereIsNoMatch()
    {
        QFETCH(QByteArray, sweep);
        QFETCH(double, at);
        QFETCH(QString, problem);
        // A second curve that reaches further, so that a marker can sit there.
        load({m_files->write("load.s1p", sweep), m_files->write("wide.s1p", constantLoad({40.0, 0.0}) +
                                                                          QByteArray("7.5 0.1 0\n"))});
        markers().add(at);
        settle();
        // Opens the window for curve 0 and marker number 1 directly, because a curve that ends
        // before the marker offers no point to click on.
        window().showFor(legend().entry(0)->curve(), 1);
        QCOMPARE(window().problem(), problem);
        QVERIFY(solutionCards().isEmpty());
        QVERIFY(!showButton().isEnabled());
        // Called directly, past the disabled button, to show that the function itself also
        // refuses. The count stays at the two curves loaded.
        window().showMatchedCurve();
        QCOMPARE(legend().count(), 2);
    }

    // The load is the one the curve shows: through its feedline, the marker
    // table's R and X, matched to the system impedance.
    void matchesWhatTheCurveShows()
    {
        load({m_files->write("load.s1p", constantLoad({30.0, -20.0}))});
        app::Curve& curve = *legend().entry(0)->curve();
        const rf::Feedline line{50.0, 0.66, 12.0, {10.0, 2.0}, {100.0, 6.9}, rf::LineDirection::Remove};
        // From here on the curve shows the load with the feedline taken into account, while the
        // file still holds 30 - 20i.
        curve.setFeedline(app::CurveFeedline{line, "RG-213/U", "12", false});
        m_window->feedlines()->setSystemImpedance(75.0);
        markers().add(7.1);
        settle();
        window().showFor(&curve, 1);
        const app::MatchReading& reading = *window().reading();
        // R0 follows the system impedance; the 50 ohms in the file are only the reference of its
        // reflections.
        QCOMPARE(reading.r0, 75.0);
        const QTableWidget& table = *m_window->markers()->table()->table();
        QTRY_COMPARE(table.rowCount(), 1);
        // Columns 5 and 6 are R and X in the marker table's default layout. The cells round to two
        // decimals, so the reading is rounded the same way before the comparison.
        QCOMPARE(table.item(0, 5)->text(), fixed(reading.load.real(), 2));
        QCOMPARE(table.item(0, 6)->text(), fixed(reading.load.imag(), 2));
        // Makes sure that the feedline moves the load by more than an ohm; otherwise the test
        // would pass even if the window ignored the line.
        QVERIFY(std::abs(reading.load - std::complex<double>(30.0, -20.0)) > 1.0);
        for (const rf::LNetwork& network : reading.networks)
            QVERIFY(std::abs(*rf::throughNetwork(network, reading.load, 7.1) - 75.0) <= 1e-9 * 75.0);
    }

    // "Show matched curve" adds the load through the chosen network with the
    // parts chosen, named by them, and a Q typed with either decimal sign.
    void showMatchedCurveAddsTheCurveThroughTheNetwork_data()
    {
        // The enum travels as an int, which test data takes without a meta-type declaration, and
        // is cast back before setParts().
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("coilQ");
        QTest::addColumn<bool>("comma");
        QTest::newRow("exact, ideal") << int(app::MatchWindow::Parts::Exact) << "" << false;
        QTest::newRow("E12, coil Q 120") << int(app::MatchWindow::Parts::E12) << "120" << false;
        QTest::newRow("E24, coil Q 87,5 with a decimal comma") << int(app::MatchWindow::Parts::E24) << "87,5" << true;
    }
    void showMatchedCurveAddsTheCurveThroughTheNetwork()
    {
        QFETCH(int, parts);
        QFETCH(QString, coilQ);
        QFETCH(bool, comma);
        // Set before anything is typed, since the window reads the Q with the locale's decimal
        // sign; 87,5 is a number only with the comma.
        if (comma)
            m_window->applyLocale(QLocale(QLocale::German, QLocale::Germany));
        const char separator = comma ? ',' : '.';
        load({m_files->write("dipole.s1p", constantLoad({25.0, -30.0}))});
        markers().add(7.1);
        settle();
        window().showFor(legend().entry(0)->curve(), 1);
        // Solutions count from 0, so this is the second of the four networks for 25 - 30i, the
        // same one taken from networks[1] below. Choosing one other than the first shows that the
        // choice is heeded.
        window().chooseSolution(1);
        window().setParts(app::MatchWindow::Parts(parts));
        window().findChild<QLineEdit*>("coilQ")->setText(coilQ);
        settle();
        QVERIFY(showButton().isEnabled());
        QTest::mouseClick(&showButton(), Qt::LeftButton);
        settle();
        QCOMPARE(legend().count(), 2);

        rf::LNetwork network = window().reading()->networks[1];
        // The window rounds the parts before it computes the curve, so the expected network has to
        // be rounded to the same series first.
        if (parts != int(app::MatchWindow::Parts::Exact))
            network = rf::withStandardValues(
                network, parts == int(app::MatchWindow::Parts::E12) ? rf::ESeries::E12 : rf::ESeries::E24);
        // An empty text gives no Q and so an ideal coil. The capacitor's field is left alone and
        // stays ideal.
        const rf::PartQuality quality{app::typedNumber(coilQ, separator), std::nullopt};
        // Only a coil with a Q typed gets the suffix, and it repeats the text as typed, as in " Q
        // 87,5" and not " Q 87.5".
        const auto partName = [&](const rf::MatchElement& element) {
            QString text = app::partText(element, 3, separator);
            if (element.kind == rf::ElementKind::Inductor && quality.coil)
                text += QStringLiteral(" Q ") + coilQ;
            return text;
        };
        QString name = QStringLiteral("dipole + ") + partName(network.first);
        if (network.second)
            name += QStringLiteral(" / ") + partName(*network.second);
        const app::Curve& source = *legend().entry(0)->curve();
        const app::Curve& matched = *legend().entry(1)->curve();
        QCOMPARE(legend().entry(1)->name(), name);
        // Starts from the load reflection of the source curve and runs the same calculation the
        // window should have used, including the losses that follow from the Q.
        const touchstone::SweepPoints expected =
            rf::matchedSweep(source.loadReflection().points, 50.0, network, quality);
        // The new curve keeps the source's frequencies one for one. The reflections are complex
        // numbers compared with ==, so they must agree exactly.
        QCOMPARE(matched.sweep().points.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(matched.sweep().points[i].frequency, expected[i].frequency);
            QCOMPARE(matched.sweep().points[i].gamma, expected[i].gamma);
        }
    }

    // A Q that is not a number above 0 is refused in the window.
    void refusesAQualityThatIsNoNumberAboveZero_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("coil Q text") << "coilQ" << "high"
                                     << "The coil Q must be a number above 0, or empty for an ideal coil (not \"high\").";
        // Typed with spaces around it but quoted as "0", so the text is trimmed before it goes
        // into the message. Zero is refused along with negative numbers.
        QTest::newRow("capacitor Q 0")
            << "capacitorQ" << " 0 "
            << "The capacitor Q must be a number above 0, or empty for an ideal capacitor (not \"0\").";
        QTest::newRow("coil Q below 0") << "coilQ" << "-5"
                                        << "The coil Q must be a number above 0, or empty for an ideal coil (not \"-5\").";
    }
    void refusesAQualityThatIsNoNumberAboveZero()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        load({m_files->write("dipole.s1p", constantLoad({25.0, -30.0}))});
        markers().add(7.1);
        settle();
        window().showFor(legend().entry(0)->curve(), 1);
        window().findChild<QLineEdit*>(field)->setText(typed);
        settle();
        const QLabel* shown = window().findChild<QLabel*>("qualityProblem");
        QCOMPARE(shown->text(), problem);
        // isVisible() is true only if the window is shown too, which showFor() has seen to.
        QVERIFY(shown->isVisible());
        QVERIFY(!showButton().isEnabled());
        // A direct call gets past the disabled button, and still no curve may be added.
        window().showMatchedCurve();
        QCOMPARE(legend().count(), 1);
    }
};

QTEST_MAIN(TestMatch)
#include "tst_match.moc"
