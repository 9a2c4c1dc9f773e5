#include "app_test_support.h"

#include "app/curves/curve.h"
#include "app/curves/shown_points.h"
#include "app/feedline/feedline_commands.h"
#include "app/feedline/feedline_dialog.h"
#include "app/feedline/system_impedance_dialog.h"
#include "app/legend/legend_entry.h"
#include "app/legend/legend_panel.h"
#include "app/legend/legend_swatch.h"
#include "app/csv/csv_text.h"
#include "app/markers/marker_control.h"
#include "app/picture/chart_picture.h"
#include "app/tables/band_table_control.h"
#include "app/tables/table_content.h"
#include "app/tables/table_window.h"
#include "app/views/view.h"
#include "app/views/view_switch.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/line_chain.h"
#include "rf/line_presets.h"
#include "rf/reflection_quantities.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

using app::View;
using testsupport::rightClickAndChoose;

// QTest keeps data columns in QVariant, so the types used in addColumn and QFETCH have to be known
// to the meta-type system.
Q_DECLARE_METATYPE(app::View)
Q_DECLARE_METATYPE(std::complex<double>)

namespace {

// In metres per second; divided by a frequency in hertz it gives the wavelength in metres.
constexpr double speedOfLight = 299792458.0;

// A match at 10 MHz, a load at 14 MHz that the hand-worked lines transform,
// a reflection so high that through 30 m of RG-58C/U removed it has
// |S11| >= 1, and an open, which has no impedance to take through a line.
const QByteArray sweep = "# MHz S RI R 50\n"
                         "7.0 0.2 -0.1\n"
                         "10.0 0 0\n"
                         "14.0 0.3 0.2\n"
                         "14.2 0.85 0\n"
                         "21.0 1 0\n"
                         "28.0 -0.3 0.4\n";

// One test replaces the text "R 50" in a copy of this sweep to get a file with a 75-ohm reference.
const QByteArray otherSweep = "# MHz S RI R 50\n"
                              "7.0 0.1 0.1\n"
                              "14.0 -0.2 0.3\n"
                              "21.0 0.4 -0.2\n";

// S11 and S22 differ, so which one is shown can be told from the curve.
const QByteArray twoPort = "# MHz S RI R 50\n"
                           "14.0 0.1 0 0.9 0 0.9 0 0.5 0.1\n"
                           "14.1 0.2 0 0.9 0 0.9 0 0.6 -0.1\n";

// What to do in the feedline dialog, in the order a user does it.
struct FeedlineAnswer {
    QString preset; // chosen from the list first, when given
    // Typed in list order, after the preset was chosen. A field may occur twice: the later text
    // replaces the earlier one, which the refusal tests use to spoil a good answer.
    QList<QPair<QString, QString>> typed; // field's object name, text typed over it
    // The unit and the direction are set on each run, even when the button is Cancel, so a test
    // that reopens the dialog passes the values already in use.
    bool feet = false;
    bool add = false;
    QString button = QStringLiteral("OK"); // OK, None or Cancel
};

// Filled by reference while the dialog is up, so the object must outlive the dialog.
struct FeedlineSeen {
    bool shown = false;
    QString presetShown; // the list's choice before the button is pressed
    QString lengthShown; // the length field as the dialog opened
    // True after a refusal, since an accepted or cancelled dialog closes.
    bool openAfterButton = false;
    QString problem; // the refusal shown, if any
};

void typeOver(QLineEdit* field, const QString& text)
{
    // Real key strokes let the dialog react as it does to a user. Backspace removes the selected
    // text first, so an empty `text` leaves the field empty, as the "no length" row needs.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Clicks a radio button on its mark, as a user does: a button stretched
// across a layout reacts only around its mark and text.
void clickRadio(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Answers the next feedline dialog through its widgets; a dialog still open
// after the button (a refusal) is cancelled once looked at.
void answerFeedlineDialog(const FeedlineAnswer& answer, FeedlineSeen& seen)
{
    // This arranges the answer and has to be called before the dialog opens. The answer is copied
    // into the callback, while `seen` is a reference to the caller's object.
    testsupport::whenModalShows<app::FeedlineDialog>([answer, &seen](app::FeedlineDialog* dialog) {
        seen.shown = true;
        auto* preset = dialog->findChild<QComboBox*>(QStringLiteral("preset"));
        // Read before anything is chosen or typed, so it is the value the dialog opened with.
        seen.lengthShown = dialog->findChild<QLineEdit*>(QStringLiteral("length"))->text();
        if (!answer.preset.isEmpty()) {
            preset->setFocus();
            // Home goes to the first entry and Down steps on to the wanted name. The loop stops at
            // the last entry, so an unknown name ends on a wrong preset instead of looping for
            // ever.
            QTest::keyClick(preset, Qt::Key_Home);
            while (preset->currentText() != answer.preset && preset->currentIndex() + 1 < preset->count())
                QTest::keyClick(preset, Qt::Key_Down);
        }
        for (const auto& [name, text] : answer.typed)
            typeOver(dialog->findChild<QLineEdit*>(name), text);
        auto* unit = dialog->findChild<QComboBox*>(QStringLiteral("unit"));
        unit->setFocus();
        // Metres are first in the list and feet last. The length was typed before this, and a
        // change of unit leaves its number alone: 65.5 becomes 65.5 ft.
        QTest::keyClick(unit, answer.feet ? Qt::Key_End : Qt::Key_Home);
        clickRadio(dialog->findChild<QRadioButton*>(answer.add ? "add" : "remove"));
        // Read after the typing, because editing a preset's value can switch the list to "Custom".
        seen.presetShown = preset->currentText();

        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // A text other than "None" or "OK" presses Cancel.
        QAbstractButton* button = answer.button == "None"   ? dialog->findChild<QPushButton*>(QStringLiteral("none"))
                                  : answer.button == "OK" ? buttons->button(QDialogButtonBox::Ok)
                                                          : buttons->button(QDialogButtonBox::Cancel);
        QTest::mouseClick(button, Qt::LeftButton);
        seen.openAfterButton = dialog->isVisible();
        const auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
        // A hidden label may still hold text, so its text counts as a refusal only while the label
        // is visible.
        seen.problem = problem->isVisible() ? problem->text() : QString();
        // A modal dialog left open would block the windows below it and the wait for its closing.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// As with the feedline dialog, the object has to outlive the dialog that fills it.
struct ImpedanceSeen {
    bool shown = false;
    QString checked; // the choice the dialog opened with
    bool openAfterOk = false;
    QString problem;
};

// Answers the next system impedance dialog: clicks `choice` (fileOwn,
// fifty, seventyFive, other), types `other` into the other value when
// given, presses OK.
void answerImpedanceDialog(const QString& choice, const QString& other, ImpedanceSeen& seen)
{
    testsupport::whenModalShows<app::SystemImpedanceDialog>([choice, other, &seen](app::SystemImpedanceDialog* dialog) {
        seen.shown = true;
        // Read before the click, which would replace the choice the dialog opened with.
        for (const QRadioButton* button : dialog->findChildren<QRadioButton*>())
            if (button->isChecked())
                seen.checked = button->objectName();
        clickRadio(dialog->findChild<QRadioButton*>(choice));
        // A null text means that nothing is typed, while an empty one clears the field. The two
        // cases must stay apart: the "empty" row tests a cleared field.
        if (!other.isNull())
            typeOver(dialog->findChild<QLineEdit*>(QStringLiteral("otherValue")), other);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        seen.openAfterOk = dialog->isVisible();
        const auto* problem = dialog->findChild<QLabel*>(QStringLiteral("problem"));
        seen.problem = problem->isVisible() ? problem->text() : QString();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The sweep as it should show through `chain`, worked out point by point
// with the rf layer's arithmetic.
touchstone::Sweep expectedThrough(const touchstone::Sweep& read, const rf::LineChain& chain)
{
    // The reflections were measured against this resistance, so they are taken through the chain
    // from it, even when they end up shown against another.
    const double reference = read.facts.referenceResistance;
    touchstone::Sweep shown;
    shown.facts = read.facts;
    // Without a system impedance the result stays on the file's own reference.
    shown.facts.referenceResistance = chain.systemImpedance.value_or(reference);
    // A point for which the chain gives no reflection is left out, and the rest keep their order.
    // Of the six points in `sweep` the open at 21 MHz drops out.
    for (const touchstone::ReflectionPoint& point : read.points)
        if (const auto gamma = rf::throughChain(point.gamma, point.frequency, reference, chain))
            shown.points.push_back({point.frequency, *gamma});
    return shown;
}

// The name has to be a known preset, because the lookup's result is used directly. The chain
// carries no system impedance; a test that needs one sets it afterwards.
rf::LineChain presetLine(std::string_view name, double length, rf::LineDirection direction)
{
    rf::LineChain chain;
    chain.lines.push_back(rf::feedlineFrom(*rf::findLinePreset(name), length, direction));
    return chain;
}

// Equal values, a gap (not a number) matching a gap.
bool sameValues(const std::vector<double>& values, const std::vector<double>& expected)
{
    // Values are compared exactly, since both sides come from the same arithmetic on the same
    // input. Two gaps need their own test because not-a-number is unequal to itself.
    if (values.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != expected[i] && !(std::isnan(values[i]) && std::isnan(expected[i])))
            return false;
    return true;
}

// A reflection of 0.5 against 50 ohms gives 50 * 1.5 / 0.5 = 150 ohms. At a reflection of exactly
// 1 the divisor is 0.
std::complex<double> impedanceOf(std::complex<double> gamma, double reference)
{
    return reference * (1.0 + gamma) / (1.0 - gamma);
}

} // namespace

// A curve's feedline and the system impedance, set through their dialogs as
// a user does, checked in every view against the rf layer's arithmetic and
// by lines worked out by hand.
class TestFeedline : public testsupport::WindowTest {
    Q_OBJECT
private:
    chart::TChart& chart() const { return *m_window->Chart1; }
    app::LegendEntry& entry(int index) const { return *m_window->legend()->entry(index); }
    app::Curve& curve(int index) const { return *entry(index).curve(); }

    void load(const QString& name, const QByteArray& content)
    {
        m_window->loadFiles({m_files->write(name, content)});
        QVERIFY(testsupport::waitForLoads(*m_window));
    }
    void activate()
    {
        // The offscreen platform leaves no window active once a popup closed.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void press(View view)
    {
        activate();
        QTest::keyClick(m_window.get(), static_cast<Qt::Key>(Qt::Key_0 + app::viewShortcutDigit(view)),
                        Qt::ControlModifier);
        QCOMPARE(m_window->views()->view(), view);
    }
    void setFeedline(int index, const FeedlineAnswer& answer, FeedlineSeen& seen)
    {
        answerFeedlineDialog(answer, seen);
        QStringList menu;
        rightClickAndChoose(entry(index).swatch(), QStringLiteral("Feedline..."), menu);
        QTRY_VERIFY(seen.shown);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    void setSystemImpedance(const QString& choice, const QString& other, ImpedanceSeen& seen)
    {
        answerImpedanceDialog(choice, other, seen);
        QStringList menu;
        rightClickAndChoose(&chart(), QStringLiteral("System impedance..."), menu);
        QTRY_VERIFY(seen.shown);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The curve's lines show `expected` as the view's quantity.
    void expectShown(int index, const touchstone::Sweep& expected)
    {
        const app::Curve& shown = curve(index);
        const testsupport::ShownLines points =
            testsupport::shownLines(expected, shown.quantity(), shown.leftOutPoints());
        const std::vector<chart::TLineSeries*> lines = shown.lines();
        QVERIFY(sameValues(lines[0]->xs().toVector(), points.xs));
        QVERIFY(sameValues(lines[0]->ys().toVector(), points.ys));
        QCOMPARE(lines.size(), points.secondXs.empty() ? std::size_t(1) : std::size_t(2));
        if (lines.size() == 2)
            QVERIFY(sameValues(lines[1]->ys().toVector(), points.secondYs));
    }

    // The value the chart shows at `frequency` in a view that shows every
    // point: the curve's quantity, R for R and X.
    std::optional<double> shownAt(int index, double frequency) const
    {
        // The line is indexed with the position found in the reflection. That works only while
        // both hold the same points; in the VSWR view a dropped point would shift the later ones.
        const chart::TLineSeries& series = *curve(index).lines()[0];
        const touchstone::Sweep& reflection = curve(index).shownReflection();
        for (std::size_t i = 0; i < reflection.points.size(); ++i)
            if (reflection.points[i].frequency == frequency)
                return series.ys()[i];
        return std::nullopt;
    }

    // The dialog as the user meets it, on its own: the field's name for
    // each loss, its unit with the length's, the red message.
    struct DialogParts {
        QComboBox* preset;
        QComboBox* unit;
        QLineEdit* loss1;
        QLineEdit* loss2;
        QLabel* problem;
        QPushButton* ok;
    };
    DialogParts partsOf(app::FeedlineDialog& dialog) const
    {
        return {dialog.findChild<QComboBox*>(QStringLiteral("preset")), dialog.findChild<QComboBox*>(QStringLiteral("unit")),
                dialog.findChild<QLineEdit*>(QStringLiteral("loss1")), dialog.findChild<QLineEdit*>(QStringLiteral("loss2")),
                dialog.findChild<QLabel*>(QStringLiteral("problem")),
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)};
    }
    QString labelOf(app::FeedlineDialog& dialog, QWidget* field) const
    {
        const auto* form = dialog.findChild<QFormLayout*>();
        const auto* label = qobject_cast<QLabel*>(form->labelForField(field));
        return label ? label->text() : QString();
    }

private slots:
    void lineShowsInEveryView_data()
    {
        QTest::addColumn<View>("view");
        for (View view : app::allViews)
            QTest::newRow(qPrintable(app::viewKey(view))) << view;
    }
    void lineShowsInEveryView()
    {
        QFETCH(View, view);
        load("dipole.s1p", sweep);
        press(view);
        FeedlineSeen seen;
        setFeedline(0, {"RG-58C/U", {{"length", "30"}}}, seen);
        QVERIFY(!seen.openAfterButton);

        const touchstone::Sweep expected =
            expectedThrough(curve(0).sweep(), presetLine("RG-58C/U", 30.0, rf::LineDirection::Remove));
        // The open has no impedance to take through the line.
        QCOMPARE(expected.points.size(), std::size_t(5));
        expectShown(0, expected);
        QCOMPARE(entry(0).name(), QStringLiteral("dipole (-30 m RG-58C/U)"));

        // The view after the line, and the way back.
        press(view == View::Vswr ? View::Smith : View::Vswr);
        expectShown(0, expected);
        press(view);
        expectShown(0, expected);
    }

    void vswrRuleAppliesToWhatIsShown()
    {
        load("dipole.s1p", sweep);
        const std::vector<double> xs = entry(0).series()->xs().toVector();
        QVERIFY(std::find(xs.begin(), xs.end(), 14.2) != xs.end());
        FeedlineSeen seen;
        setFeedline(0, {"RG-58C/U", {{"length", "30"}}}, seen);
        // VSWR 12.3 as measured; with the line's loss taken out |S11| > 1.
        const auto gamma = rf::throughChain({0.85, 0.0}, 14.2, 50.0,
                                            presetLine("RG-58C/U", 30.0, rf::LineDirection::Remove));
        QVERIFY(gamma && std::abs(*gamma) > 1.0);
        // Left out between points that are drawn, it breaks the curve there.
        QCOMPARE(entry(0).series()->Count(), std::size_t(5));
        QCOMPARE(entry(0).series()->drawableCount(), std::size_t(4));
        const auto gap = std::find(xs.begin(), xs.end(), 14.2);
        QVERIFY(gap != xs.end());
        QVERIFY(std::isnan(entry(0).series()->ys()[std::size_t(gap - xs.begin())]));
    }

    // Known lines worked out by hand at 14 MHz, on the 14 MHz point
    // (Z = 50 (1.3 + 0.2j) / (0.7 - 0.2j)) or the 10 MHz match.
    void handWorkedLines_data()
    {
        QTest::addColumn<QString>("impedance");
        QTest::addColumn<QString>("velocityFactor");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("feet");
        QTest::addColumn<bool>("add");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<std::complex<double>>("expected"); // ohms
        // (1.3 + 0.2j) / (0.7 - 0.2j) is about 1.64 + 0.75j, so the load is near 82.1 + 37.7j
        // ohms.
        const std::complex<double> load = impedanceOf({0.3, 0.2}, 50.0);
        // The wavelength at 14 MHz is about 21.41 m in free space, so half of it is about 10.71 m.
        const double halfWave = speedOfLight / 14e6 / 2.0;
        // The wave is shorter in the line by the velocity factor: 0.66 * 21.41 / 4 is about 3.53
        // m.
        const double quarterWave = 0.66 * speedOfLight / 14e6 / 4.0;
        // A lossless half wave repeats the load whatever its own impedance, so 75 and 300 ohms
        // give the same result, removed or added. The length is written with 17 digits, which are
        // enough to read the same double back.
        QTest::newRow("half wave removed gives the load back")
            << "75" << "1" << QString::number(halfWave, 'g', 17) << false << false << 14.0 << load;
        QTest::newRow("half wave added gives the load back")
            << "300" << "1" << QString::number(halfWave, 'g', 17) << false << true << 14.0 << load;
        // With Zc = 100 the square is 10000, and 10000 divided by the load is about 100.6 - 46.2j
        // ohms.
        QTest::newRow("quarter wave inverts Zc^2 / ZL")
            << "100" << "0.66" << QString::number(quarterWave, 'g', 17) << false << true << 14.0 << 10000.0 / load;
        // The same 3.53 m are about 11.59 ft. The line is removed here and added above; a quarter
        // wave inverts the impedance either way, so the expected value is the same.
        QTest::newRow("quarter wave in feet")
            << "100" << "0.66" << QString::number(quarterWave / 0.3048, 'g', 17) << true << false << 14.0
            << 10000.0 / load;
        // A 50-ohm load on a 50-ohm line reflects nothing, so the length and the velocity factor
        // must not matter.
        QTest::newRow("matched stays matched") << "50" << "0.8" << "37.3" << false << true << 10.0
                                               << std::complex<double>(50.0, 0.0);
    }
    void handWorkedLines()
    {
        QFETCH(QString, impedance);
        QFETCH(QString, velocityFactor);
        QFETCH(QString, length);
        QFETCH(bool, feet);
        QFETCH(bool, add);
        QFETCH(double, frequency);
        QFETCH(std::complex<double>, expected);
        load("dipole.s1p", sweep);
        // This view keeps a place for each point of the reflection, which shownAt depends on.
        press(View::ResistanceAndReactance);
        FeedlineSeen seen;
        // Both losses are typed as 0 because the hand-worked results hold for a lossless line.
        setFeedline(0,
                    {"Custom",
                     {{"impedance", impedance},
                      {"velocityFactor", velocityFactor},
                      {"loss1", "0"},
                      {"loss2", "0"},
                      {"length", length}},
                     feet,
                     add},
                    seen);
        QVERIFY(!seen.openAfterButton);

        const std::optional<double> resistance = shownAt(0, frequency);
        QVERIFY(resistance);
        // The bound is relative to the size of the impedance: for 90 ohms it allows 9e-8. Phase
        // and division round differently here and in the rf layer, so an exact match cannot be
        // asked for.
        QVERIFY2(std::abs(*resistance - expected.real()) < 1e-9 * std::abs(expected),
                 qPrintable(QString::number(*resistance, 'g', 17)));
        // The line checked above gives the resistance alone; the reactance is checked by turning
        // the shown reflection back into an impedance.
        const touchstone::Sweep& shown = curve(0).shownReflection();
        const auto point = std::find_if(shown.points.begin(), shown.points.end(),
                                        [&](const auto& p) { return p.frequency == frequency; });
        // The point exists: shownAt has already found this frequency in the same reflection.
        const std::complex<double> seenImpedance = impedanceOf(point->gamma, 50.0);
        QVERIFY2(std::abs(seenImpedance - expected) < 1e-9 * std::abs(expected),
                 qPrintable(QStringLiteral("%1 %2").arg(seenImpedance.real()).arg(seenImpedance.imag())));
    }

    void namesInTheLegend_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("velocityFactor"); // typed over the preset's when given
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("feet");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("shownPreset");
        QTest::addColumn<QString>("name");
        QTest::newRow("removed") << "RG-213/U" << QString() << "20" << false << false << "RG-213/U"
                                 << "dipole (-20 m RG-213/U)";
        QTest::newRow("added, in feet") << "450-ohm window line" << QString() << "65.5" << true << true
                                        << "450-ohm window line" << "dipole (+65.5 ft 450-ohm window line)";
        QTest::newRow("edited preset") << "RG-8X" << "0.8" << "12" << false << false << "Custom"
                                       << "dipole (-12 m custom line)";
        QTest::newRow("preset's own value typed again") << "LMR-400" << "0.85" << "3" << false << false
                                                        << "LMR-400" << "dipole (-3 m LMR-400)";
    }
    void namesInTheLegend()
    {
        QFETCH(QString, preset);
        QFETCH(QString, velocityFactor);
        QFETCH(QString, length);
        QFETCH(bool, feet);
        QFETCH(bool, add);
        QFETCH(QString, shownPreset);
        QFETCH(QString, name);
        load("dipole.s1p", sweep);
        FeedlineAnswer answer{preset, {{"length", length}}, feet, add};
        if (!velocityFactor.isNull())
            answer.typed.append({"velocityFactor", velocityFactor});
        FeedlineSeen seen;
        setFeedline(0, answer, seen);
        QCOMPARE(seen.presetShown, shownPreset);
        QCOMPARE(entry(0).name(), name);
        QCOMPARE(curve(0).displayName(), name.replace("dipole", "dipole.s1p"));

        // The dialog opens again on the line as set.
        FeedlineSeen again;
        setFeedline(0, {QString(), {}, feet, add, "Cancel"}, again);
        QCOMPARE(again.presetShown, shownPreset);
        QCOMPARE(again.lengthShown, length);
        QCOMPARE(curve(0).feedline()->line.direction, add ? rf::LineDirection::Add : rf::LineDirection::Remove);
        const double metres = length.toDouble() * (feet ? 0.3048 : 1.0);
        QCOMPARE(curve(0).feedline()->line.length, metres);
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("length below zero")
            << "length" << "-3" << "The length must be a number, 0 or more (not \"-3\").";
        QTest::newRow("no length") << "length" << "" << "The length must be a number, 0 or more (the field is empty).";
        QTest::newRow("length with a unit") << "length" << "3 m" << "(not \"3 m\")";
        QTest::newRow("velocity factor above 1") << "velocityFactor" << "1.2" << "The velocity factor must be";
        QTest::newRow("velocity factor 0") << "velocityFactor" << "0" << "above 0 and at most 1 (not \"0\")";
        QTest::newRow("loss below zero") << "loss1" << "-0.5"
                                         << "The loss at 10 MHz must be a number of dB per 100 m, 0 or more (not \"-0.5\").";
        QTest::newRow("second loss not a number") << "loss2" << "abc" << "(not \"abc\")";
        QTest::newRow("impedance not finite") << "impedance" << "inf" << "The characteristic impedance must be";
    }
    void badInputIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        load("dipole.s1p", sweep);
        const std::vector<double> before = entry(0).series()->ys().toVector();
        FeedlineAnswer answer{"RG-58C/U", {{"length", "30"}}};
        answer.typed.append({field, text});
        FeedlineSeen seen;
        setFeedline(0, answer, seen);

        QVERIFY(seen.openAfterButton);
        QVERIFY2(seen.problem.contains(message), qPrintable(seen.problem));
        QVERIFY(!curve(0).feedline());
        QCOMPARE(entry(0).series()->ys().toVector(), before);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("dipole"));
    }

    // A preset chosen, the length's unit changed or a field typed into after
    // a refusal: the old message goes, as it no longer speaks of the fields.
    void aChangeAfterARefusalTakesTheMessageAway_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("preset") << "preset";
        QTest::newRow("unit") << "unit";
        QTest::newRow("typed") << "typed";
    }
    void aChangeAfterARefusalTakesTheMessageAway()
    {
        QFETCH(QString, change);
        app::FeedlineDialog dialog(std::nullopt, QStringLiteral("dipole"), '.', m_window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const DialogParts parts = partsOf(dialog);
        typeOver(parts.loss1, QStringLiteral("-1"));
        QTest::mouseClick(parts.ok, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(parts.problem->isVisible());
        if (change == "preset") {
            // The typed loss made the line "Custom", the last entry.
            QCOMPARE(parts.preset->currentIndex(), parts.preset->count() - 1);
            parts.preset->setFocus();
            QTest::keyClick(parts.preset, Qt::Key_Home);
        } else if (change == "unit") {
            parts.unit->setFocus();
            QTest::keyClick(parts.unit, Qt::Key_End);
        } else {
            typeOver(parts.loss1, QStringLiteral("2"));
        }
        QVERIFY(!parts.problem->isVisible());
    }

    // Each loss is named by its frequency, as its field is, and in the unit
    // the length is in: per 100 ft for feet, the values shown so; the line
    // kept is per 100 m all the same.
    void lossesFollowTheLengthsUnit()
    {
        const rf::LinePreset& rg58 = rf::LinePresets[0];
        app::FeedlineDialog dialog(std::nullopt, QStringLiteral("dipole"), '.', m_window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const DialogParts parts = partsOf(dialog);
        QCOMPARE(labelOf(dialog, parts.loss1), QStringLiteral("Loss at 10 MHz (dB/100 m):"));
        QCOMPARE(parts.loss1->text().toDouble(), rg58.loss1.decibels);

        parts.unit->setFocus();
        QTest::keyClick(parts.unit, Qt::Key_End);
        QCOMPARE(labelOf(dialog, parts.loss1), QStringLiteral("Loss at 10 MHz (dB/100 ft):"));
        QCOMPARE(labelOf(dialog, parts.loss2), QStringLiteral("Loss at 100 MHz (dB/100 ft):"));
        QVERIFY(qAbs(parts.loss1->text().toDouble() - rg58.loss1.decibels * 0.3048) < 0.001);
        QVERIFY(qAbs(parts.loss2->text().toDouble() - rg58.loss2.decibels * 0.3048) < 0.001);
        QCOMPARE(parts.preset->currentText(), QString::fromUtf8(rg58.name.data(), int(rg58.name.size())));

        typeOver(dialog.findChild<QLineEdit*>(QStringLiteral("length")), QStringLiteral("100"));
        typeOver(parts.loss2, QStringLiteral("-2"));
        QTest::mouseClick(parts.ok, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(parts.problem->text(),
                 QStringLiteral("The loss at 100 MHz must be a number of dB per 100 ft, 0 or more (not \"-2\")."));

        typeOver(parts.loss2, QStringLiteral("3"));
        QTest::mouseClick(parts.ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.chosen());
        // Untouched, the first loss is the preset's to the last digit.
        QCOMPARE(dialog.chosen()->line.loss1.decibels, rg58.loss1.decibels);
        QVERIFY(qAbs(dialog.chosen()->line.loss2.decibels - 3.0 / 0.3048) < 1e-9);
        QCOMPARE(dialog.chosen()->name, QString::fromUtf8(rf::CustomLineName.data(), int(rf::CustomLineName.size())));
        QVERIFY(dialog.chosen()->inFeet);

        // Opened again on that line, it shows it in feet.
        app::FeedlineDialog again(dialog.chosen(), QStringLiteral("dipole"), '.', m_window.get());
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(labelOf(again, partsOf(again).loss2), QStringLiteral("Loss at 100 MHz (dB/100 ft):"));
        QCOMPARE(partsOf(again).loss2->text(), QStringLiteral("3"));
    }

    // A message long enough to wrap makes the dialog taller; no row is
    // squeezed under the height it needs.
    void aWrappingMessageKeepsEveryRowWhole()
    {
        app::FeedlineDialog dialog(std::nullopt, QStringLiteral("dipole"), '.', m_window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const DialogParts parts = partsOf(dialog);
        const int heightBefore = dialog.height();
        for (const char* name : {"impedance", "velocityFactor", "length"})
            typeOver(dialog.findChild<QLineEdit*>(QLatin1String(name)), QStringLiteral("x"));
        typeOver(parts.loss1, QStringLiteral("x"));
        typeOver(parts.loss2, QStringLiteral("x"));
        QTest::mouseClick(parts.ok, Qt::LeftButton);
        QTRY_VERIFY(parts.problem->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(parts.problem->height() >= parts.problem->heightForWidth(parts.problem->width()));
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            QVERIFY2(field->height() >= field->sizeHint().height(), qPrintable(field->objectName()));
            QVERIFY2(!field->geometry().intersects(parts.problem->geometry()), qPrintable(field->objectName()));
        }
        // Gone again, the message leaves no gap.
        QVERIFY(dialog.height() > heightBefore);
        typeOver(parts.loss1, QStringLiteral("1"));
        QVERIFY(!parts.problem->isVisible());
        QCOMPARE(dialog.height(), heightBefore);
    }

    void reloadAndPortSwitchKeepTheLine()
    {
        load("amp.s2p", twoPort);
        FeedlineSeen seen;
        setFeedline(0, {"RG-213/U", {{"length", "15"}}, false, true}, seen);
        const rf::LineChain line = presetLine("RG-213/U", 15.0, rf::LineDirection::Add);

        m_files->write("amp.s2p", twoPort + "14.2 0.3 0 0.9 0 0.9 0 0.7 0\n");
        activate();
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QVERIFY(testsupport::waitForLoads(*m_window));
        QTRY_COMPARE(curve(0).sweep().points.size(), std::size_t(3));
        expectShown(0, expectedThrough(curve(0).sweep(), line));
        QCOMPARE(entry(0).name(), QStringLiteral("amp (+15 m RG-213/U)"));

        QStringList menu;
        rightClickAndChoose(entry(0).label(), QStringLiteral("Show S22"), menu);
        QTRY_COMPARE(curve(0).port(), 2);
        expectShown(0, expectedThrough(curve(0).sweep(), line));
        QCOMPARE(entry(0).name(), QStringLiteral("amp (S22) (+15 m RG-213/U)"));

        // "None" shows the file as read.
        const std::vector<double> asRead = testsupport::shownLines(curve(0).sweep()).ys;
        FeedlineSeen none;
        setFeedline(0, {QString(), {}, false, true, "None"}, none);
        QVERIFY(!curve(0).feedline());
        QCOMPARE(entry(0).series()->ys().toVector(), asRead);
        QCOMPARE(entry(0).label()->text(), QStringLiteral("amp (S22)"));
    }

    void systemImpedanceForEveryCurve_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("other");
        QTest::addColumn<double>("ohms");
        QTest::newRow("50") << "fifty" << QString() << 50.0;
        QTest::newRow("75") << "seventyFive" << QString() << 75.0;
        QTest::newRow("other") << "other" << "112.5" << 112.5;
    }
    void systemImpedanceForEveryCurve()
    {
        QFETCH(QString, choice);
        QFETCH(QString, other);
        QFETCH(double, ohms);
        load("dipole.s1p", sweep);
        QByteArray at75 = otherSweep;
        load("vertical.s1p", at75.replace("R 50", "R 75"));
        press(View::Smith);
        const std::vector<double> dipoleAsRead = entry(0).series()->ys().toVector();
        const std::vector<double> verticalAsRead = entry(1).series()->ys().toVector();

        ImpedanceSeen seen;
        setSystemImpedance(choice, other, seen);
        QCOMPARE(seen.checked, QStringLiteral("fileOwn"));
        QVERIFY(!seen.openAfterOk);
        rf::LineChain chain;
        chain.systemImpedance = ohms;
        for (int i = 0; i < 2; ++i)
            expectShown(i, expectedThrough(curve(i).sweep(), chain));
        // Named where the chart is read, in the window and its pictures.
        const QString note = QStringLiteral("against %1 \u03a9").arg(ohms);
        QCOMPARE(chart().note(), note);
        QBuffer svg;
        QVERIFY(svg.open(QIODevice::WriteOnly));
        m_window->picture().writeSvg(svg);
        // As text, which may go out in runs, one per font it takes.
        QString texts;
        QXmlStreamReader xml(svg.data());
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                texts += xml.readElementText();
        }
        QVERIFY2(texts.contains(note), qPrintable(texts));

        // A curve loaded later shows against it too.
        load("later.s1p", otherSweep);
        expectShown(2, expectedThrough(curve(2).sweep(), chain));

        // A line on top: through the line, then against the system impedance.
        FeedlineSeen line;
        setFeedline(0, {"RG-59", {{"length", "12"}}}, line);
        rf::LineChain both = presetLine("RG-59", 12.0, rf::LineDirection::Remove);
        both.systemImpedance = ohms;
        expectShown(0, expectedThrough(curve(0).sweep(), both));

        // Back to each file's own reference: the picture as read, digit for digit.
        FeedlineSeen none;
        setFeedline(0, {QString(), {}, false, false, "None"}, none);
        ImpedanceSeen back;
        setSystemImpedance("fileOwn", QString(), back);
        QCOMPARE(back.checked, choice);
        QCOMPARE(entry(0).series()->ys().toVector(), dipoleAsRead);
        QCOMPARE(entry(1).series()->ys().toVector(), verticalAsRead);
        QVERIFY(!m_window->feedlines()->systemImpedance());
        QCOMPARE(chart().note(), QString());
    }

    void noteOnTheChartTakesTheUsersDecimalSign()
    {
        m_window->applyLocale(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
        m_window->feedlines()->setSystemImpedance(62.5);
        QCOMPARE(chart().note(), QStringLiteral("against 62,5 \u03a9"));
        m_window->applyLocale(QLocale::c());
        QCOMPARE(chart().note(), QStringLiteral("against 62.5 \u03a9"));
    }

    // R, X and |Z| wherever they show: the R and X view's two lines, the |Z|
    // view, the marker table between two points and the CSV file.
    std::vector<std::vector<double>> impedanceReadings()
    {
        std::vector<std::vector<double>> readings;
        press(View::ResistanceAndReactance);
        for (const chart::TLineSeries* line : curve(0).lines())
            readings.push_back(line->ys().toVector());
        press(View::ImpedanceMagnitude);
        readings.push_back(curve(0).lines()[0]->ys().toVector());
        // The marker table follows the curves once the window is idle.
        QTest::qWait(0);
        const std::vector<app::TableCell>& row = m_window->markers()->table()->content().rows.at(0);
        readings.push_back({row.at(5).value.value_or(NAN), row.at(6).value.value_or(NAN)});
        std::vector<double> csv;
        const QList<QByteArray> rows = app::csvText({&curve(0)}).split('\n');
        for (qsizetype i = 1; i + 1 < rows.size(); ++i) {
            const QList<QByteArray> fields = rows[i].trimmed().split(',');
            for (int field : {4, 5})
                csv.push_back(fields.value(field).isEmpty() ? NAN : fields.value(field).toDouble());
        }
        readings.push_back(csv);
        return readings;
    }

    // R, X and |Z| are the load's own whatever the system impedance, also at
    // one far beyond any cable's, where working them out of the reflection
    // against it leaves no digit right.
    void impedanceStaysTheLoadsOwn_data()
    {
        QTest::addColumn<double>("ohms");
        QTest::addColumn<bool>("throughLine");
        for (const double ohms : {75.0, 1e20, 1e-15}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ohm").arg(ohms))) << ohms << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 ohm, through a line").arg(ohms))) << ohms << true;
        }
    }
    void impedanceStaysTheLoadsOwn()
    {
        QFETCH(double, ohms);
        QFETCH(bool, throughLine);
        load("dipole.s1p", sweep);
        if (throughLine) {
            FeedlineSeen line;
            setFeedline(0, {"RG-59", {{"length", "12"}}}, line);
        }
        m_window->markers()->markers().add(14.1);
        QTRY_VERIFY(m_window->markers()->table()->isVisible());
        const std::vector<std::vector<double>> own = impedanceReadings();
        QCOMPARE(own.size(), std::size_t(5));
        QCOMPARE(own[3].size(), std::size_t(2));

        m_window->feedlines()->setSystemImpedance(ohms);
        const std::vector<std::vector<double>> against = impedanceReadings();
        QCOMPARE(against.size(), own.size());
        for (std::size_t i = 0; i < own.size(); ++i)
            QVERIFY2(sameValues(against[i], own[i]), qPrintable(QStringLiteral("reading %1 moved").arg(i)));
    }

    // Wherever a result is read, what it is read through and against is
    // named: the tables' headers (and so their copies and CSV files) and
    // rows, and the legend's tooltip.
    void systemImpedanceAndFeedlineAreNamedWhereResultsAreRead()
    {
        load("dipole.s1p", sweep);
        FeedlineSeen line;
        setFeedline(0, {"RG-58C/U", {{"length", "30"}}}, line);
        m_window->markers()->markers().add(7.0);
        m_window->bandTable()->showTable();
        app::TableWindow* markerTable = m_window->markers()->table();
        app::TableWindow* bandTable = m_window->bandTable()->table();
        QTRY_VERIFY(markerTable->isVisible() && bandTable->isVisible());
        const auto headers = [](app::TableWindow* table) {
            QTest::qWait(0);
            return table->content().headers;
        };
        QCOMPARE(headers(markerTable).value(3), QStringLiteral("VSWR"));
        QVERIFY2(headers(bandTable).contains(QStringLiteral("Lowest VSWR")), qPrintable(headers(bandTable).join(" | ")));
        QCOMPARE(bandTable->content().rows.at(0).at(1).label, QStringLiteral("dipole.s1p (-30 m RG-58C/U)"));

        m_window->feedlines()->setSystemImpedance(75.0);
        const QString against = QStringLiteral(" against 75 \u03a9");
        QCOMPARE(headers(markerTable).value(3), "VSWR" + against);
        QCOMPARE(headers(markerTable).value(4), "Return loss" + against + " (dB)");
        // R and X are the load's own.
        QCOMPARE(headers(markerTable).value(5), QStringLiteral("R (ohm)"));
        QCOMPARE(markerTable->content().rows.at(0).at(1).label, QStringLiteral("dipole.s1p (-30 m RG-58C/U)"));
        QVERIFY(headers(bandTable).contains("Lowest VSWR" + against));
        QVERIFY(headers(bandTable).contains("Under 2:1" + against + " (%)"));
        const QString csv = QString::fromUtf8(app::csvText(markerTable->content()));
        QVERIFY2(csv.contains("\"VSWR" + against + "\""), qPrintable(csv.left(200)));

        const QStringList tip = m_window->legend()->figuresText(&entry(0)).split('\n');
        QVERIFY2(tip.contains(QStringLiteral("Feedline taken out: 30 m RG-58C/U")), qPrintable(tip.join(" | ")));
        QVERIFY2(tip.contains(QStringLiteral("Shown against 75 \u03a9")), qPrintable(tip.join(" | ")));

        m_window->feedlines()->setSystemImpedance(std::nullopt);
        QCOMPARE(headers(markerTable).value(3), QStringLiteral("VSWR"));
        QVERIFY(!m_window->legend()->figuresText(&entry(0)).contains(QStringLiteral("against")));
    }

    // At 75 ohm the points past 20:1 drew a flat line across their run, as
    // if measured; beyond the file as read such a run is a gap, which the
    // legend's tooltip counts. The file as read joins them as always.
    void leftOutPointsBreakTheCurveBeyondTheDefault()
    {
        QByteArray run = "# MHz S RI R 50\n";
        for (int megahertz = 1; megahertz <= 20; ++megahertz)
            run += QByteArray::number(megahertz) + (megahertz >= 8 && megahertz <= 12 ? " 0.96 0\n" : " 0.2 0\n");
        load("run.s1p", run);
        const auto curveInColumn = [this](double megahertz) {
            chart().repaint();
            const QImage picture = chart().grab().toImage();
            const int x = chart().XGraphToImage(megahertz);
            const QRect inside = chart().plotArea().adjusted(1, 1, -1, -1);
            int inked = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                inked += QColor(picture.pixel(x, y)) == curve(0).color();
            return inked;
        };
        const auto leftOutLine = [this] {
            const QStringList lines = m_window->legend()->figuresText(&entry(0)).split('\n');
            const QStringList found = lines.filter(QStringLiteral("left out of the view"));
            return found.value(0);
        };
        // As read: VSWR 1.5 on both sides, joined across 8 ... 12 MHz.
        QVERIFY(curveInColumn(10.0) > 0);
        QCOMPARE(leftOutLine(), QStringLiteral("5 of 20 points left out of the view"));

        // At 75 ohm: VSWR 1 on both sides, 32 inside, which the rule leaves out.
        m_window->feedlines()->setSystemImpedance(75.0);
        QCOMPARE(curveInColumn(10.0), 0);
        QVERIFY(curveInColumn(5.0) > 0);
        QVERIFY(curveInColumn(15.0) > 0);
        QCOMPARE(leftOutLine(), QStringLiteral("5 of 20 points left out of the view"));
        // The gap is no point whose frequency could not be drawn.
        QVERIFY(!m_window->legend()->figuresText(&entry(0)).contains(QStringLiteral("infinite")));
        // Return loss shows every point of them.
        press(View::ReturnLoss);
        QCOMPARE(leftOutLine(), QString());

        m_window->feedlines()->setSystemImpedance(std::nullopt);
        press(View::Vswr);
        QVERIFY(curveInColumn(10.0) > 0);
    }

    void badSystemImpedanceIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("below zero") << "-50";
        QTest::newRow("not a number") << "50 ohm";
        QTest::newRow("empty") << "";
    }
    void badSystemImpedanceIsRefused()
    {
        QFETCH(QString, typed);
        load("dipole.s1p", sweep);
        const std::vector<double> before = entry(0).series()->ys().toVector();
        ImpedanceSeen seen;
        setSystemImpedance("other", typed, seen);
        QVERIFY(seen.openAfterOk);
        QVERIFY2(seen.problem.startsWith("The system impedance must be a number of ohms above 0"),
                 qPrintable(seen.problem));
        QVERIFY(!m_window->feedlines()->systemImpedance());
        QCOMPARE(entry(0).series()->ys().toVector(), before);
    }
};

// Starts a full QApplication, which the window and the dialogs need.
QTEST_MAIN(TestFeedline)
#include "tst_feedline.moc"
