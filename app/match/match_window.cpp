/*
 * Shows the networks that match a curve at a marker, one card each, and hands the chosen one on as
 * a derived curve. Changes to the markers, the chart, the choices or the Q fields start a
 * zero-length timer, so that a burst of them leads to one refresh(). That first refills the two
 * boxes, which settles the curve and marker, and then reads the match and builds the cards anew.
 * The curve, marker and solution chosen are members and outlive the cards, which are deleted at
 * each refresh.
 */
#include "app/match/match_window.h"

#include "app/common/command_guard.h"
#include "app/common/fixed_decimal.h"
#include "app/common/si_text.h"
#include "app/curves/curve.h"
#include "app/derived/derived_curves.h"
#include "app/derived/matched_curve_recipe.h"
#include "app/derived/network_text.h"
#include "app/feedline/typed_number.h"
#include "app/markers/marker_set.h"
#include "app/match/schematic_widget.h"
#include "app/placement/tool_window_place.h"
#include "chart/chart.h"
#include "chart/line_series.h"
#include "rf/impedance.h"
#include "rf/reflection_quantities.h"
#include "rf/standard_values.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace app {

namespace {

// The exact parts to four digits, finer than a coil is wound or a trimmer
// set; standard values have two.
constexpr int exactDigits = 4;
constexpr int standardDigits = 3;

QLabel* valueLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

MatchWindow::MatchWindow(QWidget* owner, const chart::TChart& chart, MarkerSet& markers, DerivedCurves& derived)
    : QWidget(owner, Qt::Tool)
    , m_chart(chart)
    , m_markers(markers)
    , m_derived(derived)
    , m_curveBox(new QComboBox(this))
    , m_markerBox(new QComboBox(this))
    , m_load(new QLabel(this))
    , m_problem(new QLabel(this))
    , m_solutions(new QWidget)
    , m_solutionLayout(new QVBoxLayout(m_solutions))
    , m_partsBox(new QComboBox(this))
    , m_coilQ(new QLineEdit(this))
    , m_capacitorQ(new QLineEdit(this))
    , m_qualityProblem(new QLabel(this))
    , m_show(new QPushButton(QStringLiteral("&Show matched curve"), this))
{
    setObjectName(QStringLiteral("matchWindow"));
    setWindowTitle(QStringLiteral("Match at marker"));
    m_curveBox->setObjectName(QStringLiteral("matchCurve"));
    // Sizes the box by a fixed number of characters, so a long curve name does not widen the
    // window.
    m_curveBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_curveBox->setMinimumContentsLength(16);
    m_markerBox->setObjectName(QStringLiteral("matchMarker"));
    m_load->setObjectName(QStringLiteral("matchLoad"));
    m_load->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problem->setObjectName(QStringLiteral("matchProblem"));
    m_problem->setWordWrap(true);
    m_partsBox->setObjectName(QStringLiteral("matchParts"));
    // The order has to follow the Parts enumerators, as setParts() and showMatchedCurve() cast
    // between them and the box's index.
    m_partsBox->addItems({QStringLiteral("Exact values"), QStringLiteral("E12 values"), QStringLiteral("E24 values")});
    m_coilQ->setObjectName(QStringLiteral("coilQ"));
    m_capacitorQ->setObjectName(QStringLiteral("capacitorQ"));
    // The widths are measured in the window's font: room for the word "ideal" and three digits at
    // least, and for ten digits at most.
    for (QLineEdit* field : {m_coilQ, m_capacitorQ}) {
        field->setPlaceholderText(QStringLiteral("ideal"));
        field->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("ideal000")));
        field->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }
    m_qualityProblem->setObjectName(QStringLiteral("qualityProblem"));
    m_qualityProblem->setWordWrap(true);
    m_qualityProblem->hide();
    m_show->setObjectName(QStringLiteral("showMatchedCurve"));

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Curve:"), this));
    choices->addWidget(m_curveBox, 1);
    choices->addWidget(new QLabel(QStringLiteral("Marker:"), this));
    choices->addWidget(m_markerBox);

    // This stretch stays the last item of the layout and pushes the cards to the top;
    // addSolution() inserts in front of it.
    m_solutionLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of m_solutions here, which was made without a parent.
    scroll->setWidget(m_solutions);

    auto* curveControls = new QHBoxLayout;
    curveControls->addWidget(new QLabel(QStringLiteral("Parts:"), this));
    curveControls->addWidget(m_partsBox);
    curveControls->addSpacing(12);
    curveControls->addWidget(new QLabel(QStringLiteral("Coil Q:"), this));
    curveControls->addWidget(m_coilQ);
    curveControls->addWidget(new QLabel(QStringLiteral("Capacitor Q:"), this));
    curveControls->addWidget(m_capacitorQ);
    curveControls->addStretch();
    auto* showRow = new QHBoxLayout;
    showRow->addStretch();
    showRow->addWidget(m_show);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_load);
    layout->addWidget(m_problem);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_qualityProblem);
    layout->addLayout(curveControls);
    layout->addLayout(showRow);

    // Clearing and refilling the box emits this signal too. Without the m_filling test,
    // fillChoices() would overwrite the user's curve with whichever item came first; the index is
    // -1 when the box is empty.
    connect(m_curveBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0 || std::size_t(index) >= m_curveChoices.size())
            return;
        m_curve = m_curveChoices[std::size_t(index)];
        scheduleRefresh();
    });
    connect(m_markerBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        // The number comes from the item's data, since index and number differ once a marker is
        // removed: markers 1 and 3 sit at indices 0 and 1.
        m_marker = m_markerBox->itemData(index).toInt();
        scheduleRefresh();
    });
    for (QLineEdit* field : {m_coilQ, m_capacitorQ})
        connect(field, &QLineEdit::textChanged, this, &MatchWindow::scheduleRefresh);
    connect(m_show, &QPushButton::clicked, this, guarded(this, [this] { showMatchedCurve(); }));
    connect(&m_markers, &MarkerSet::changed, this, &MatchWindow::scheduleRefresh);
    connect(&chart, &chart::TChart::seriesUpdated, this, &MatchWindow::scheduleRefresh);
    // With interval 0 the timer fires once control is back in the event loop, and starting it
    // again while it waits only restarts it.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    // A hidden window skips the work; showFor() refreshes by itself before the window appears.
    connect(&m_refresh, &QTimer::timeout, this, guarded(this, [this] {
                if (isVisible())
                    refresh();
            }));

    resize(520, 640);
    new ToolWindowPlace(this, QStringLiteral("matchWindow"));
}

// The curve is looked up among the chart's series, and `curve` is only compared, never
// dereferenced. Null takes the first curve found. One that is not on the chart leaves m_curve
// null, and fillChoices() then falls back to the first.
void MatchWindow::showFor(const Curve* curve, int marker)
{
    m_curve = nullptr;
    for (int i = 0; i < m_chart.SeriesCount(); ++i) {
        Curve* candidate = Curve::of(*m_chart.Series(i));
        if (candidate && (candidate == curve || (!curve && !m_curve)))
            m_curve = candidate;
    }
    m_marker = marker;
    // A new request starts at the first solution, whereas a plain refresh keeps the index.
    m_chosen = 0;
    // Refreshed at once and not through the timer, so the window does not open with the previous
    // match in it.
    refresh();
    showToolWindow(this);
}

void MatchWindow::setDecimalSeparator(char decimalSeparator)
{
    m_decimalSeparator = decimalSeparator;
    scheduleRefresh();
}

QString MatchWindow::problem() const
{
    return m_problem->text();
}

// -1 while no solution is shown, although m_chosen itself then still holds an index.
int MatchWindow::chosenSolution() const
{
    return m_choices.empty() ? -1 : m_chosen;
}

void MatchWindow::chooseSolution(int index)
{
    if (index >= 0 && std::size_t(index) < m_choices.size())
        m_choices[std::size_t(index)]->setChecked(true);
}

// Needs no refresh: each card lists the exact, E12 and E24 parts together, and the box is read
// only when the matched curve is added.
void MatchWindow::setParts(Parts parts)
{
    m_partsBox->setCurrentIndex(int(parts));
}

void MatchWindow::scheduleRefresh()
{
    m_refresh.start();
}

// Stops a waiting timer first, as this call already does its work. fillChoices() has to run before
// showReading(), which relies on m_curve and m_marker being current.
void MatchWindow::refresh()
{
    m_refresh.stop();
    fillChoices();
    showReading();
}

void MatchWindow::fillChoices()
{
    // Holds off the two boxes' handlers until the end of this method.
    m_filling = true;
    m_curveChoices.clear();
    m_curveBox->clear();
    for (int i = 0; i < m_chart.SeriesCount(); ++i) {
        if (Curve* curve = Curve::of(*m_chart.Series(i))) {
            m_curveChoices.emplace_back(curve);
            m_curveBox->addItem(curve->legendName());
        }
    }
    // A curve that has left the chart is not found, and the first one takes its place. With three
    // curves and the second chosen the index is 1; if the chosen one is gone it is 0, and without
    // curves -1.
    const auto chosen = std::find(m_curveChoices.begin(), m_curveChoices.end(), m_curve);
    if (chosen == m_curveChoices.end())
        m_curve = m_curveChoices.empty() ? nullptr : m_curveChoices.front().data();
    m_curveBox->setCurrentIndex(
        chosen == m_curveChoices.end() ? (m_curveChoices.empty() ? -1 : 0) : int(chosen - m_curveChoices.begin()));

    m_markerBox->clear();
    int markerIndex = -1;
    for (const Marker& marker : m_markers.markers()) {
        // The count before the item is added is the index it will get.
        if (marker.number == m_marker)
            markerIndex = m_markerBox->count();
        m_markerBox->addItem(QStringLiteral("%1 at %2 MHz").arg(marker.number).arg(megahertz(marker.frequency)),
                             marker.number);
    }
    // When the chosen marker is gone, or none was chosen, the lowest number takes over: with 2 and
    // 5 left after 4 was removed, m_marker becomes 2 and the index 0. Without markers m_marker is
    // emptied and the index stays -1.
    if (markerIndex < 0)
        m_marker = m_markers.isEmpty() ? std::nullopt : std::optional<int>(m_markers.markers().front().number);
    m_markerBox->setCurrentIndex(markerIndex < 0 && !m_markers.isEmpty() ? 0 : markerIndex);
    m_filling = false;
}

void MatchWindow::showReading()
{
    // takeAt() only detaches an item, so the item and its card are both deleted here. The stretch
    // has no widget, and deleting null does nothing. m_choices points at buttons on these cards
    // and is therefore cleared before anything reads it again.
    while (QLayoutItem* item = m_solutionLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_solutionLayout->addStretch();
    m_choices.clear();

    QString qualityProblem;
    const std::optional<rf::PartQuality> typed = typedQuality(qualityProblem);
    m_qualityProblem->setText(qualityProblem);
    m_qualityProblem->setVisible(!qualityProblem.isEmpty());
    // A Q that cannot be read does not empty the window: the cards are worked out with ideal
    // parts, the message stands below them, and the button for adding the curve is disabled.
    const rf::PartQuality quality = typed.value_or(rf::PartQuality{});

    // Dropped first, so that without a curve or marker no earlier reading remains for
    // showMatchedCurve() to use.
    m_reading.reset();
    QString problem;
    QString load;
    if (!m_curve) {
        problem = QStringLiteral("No curve is loaded.");
    } else if (!m_marker) {
        problem = QStringLiteral("There is no marker: place one with a middle click, M or \"Add marker\" in the "
                                 "chart's menu.");
    } else {
        // fillChoices() has just made sure that m_marker is in the set, so the loop finds its
        // frequency and the 0.0 is replaced.
        double frequency = 0.0;
        for (const Marker& marker : m_markers.markers()) {
            if (marker.number == *m_marker)
                frequency = marker.frequency;
        }
        m_reading = matchAt(*m_curve, frequency);
        const MatchReading& reading = *m_reading;
        const QString name = m_curve->legendName();
        const QString at = megahertz(frequency);
        const QString r0 = ohms(reading.r0);
        using State = MatchReading::State;
        // In these two states the reading's load was never filled in, so no load line is written.
        if (reading.state != State::NotReached && reading.state != State::NoImpedance) {
            // The VSWR is worked out from the load against r0: 100 ohms against 50 reflects 1/3,
            // which is a VSWR of 2. The sign of the reactance is written apart from its size, so
            // 25 ohms with -10 reads "25.00 - j10.00".
            const std::optional<std::complex<double>> gamma = rf::reflectionFromImpedance(reading.load, reading.r0);
            const std::optional<double> vswr = gamma ? rf::vswr(*gamma) : std::nullopt;
            load = QStringLiteral("Load at %1 MHz: %2 %3 j%4 \u03a9%5, matched to %6")
                       .arg(at, number(reading.load.real(), 2), reading.load.imag() < 0 ? QStringLiteral("-")
                                                                                          : QStringLiteral("+"),
                            number(std::abs(reading.load.imag()), 2),
                            vswr ? QStringLiteral(" (VSWR %1)").arg(number(*vswr, 2)) : QString(), r0);
        }
        switch (reading.state) {
        case State::NotReached:
            // The name and the frequency go into a single arg() call, which fills all places in
            // one pass. Chained calls would take a "%2" within a curve's name for a place to fill.
            problem = QStringLiteral("%1 does not reach %2 MHz.").arg(name, at);
            break;
        case State::NoImpedance:
            problem = QStringLiteral("%1 has no finite impedance at %2 MHz: there is nothing to match.").arg(name, at);
            break;
        case State::NoMatch:
            problem = QStringLiteral("No L-network matches %1 at %2 MHz: %3.").arg(name, at, reading.reason);
            break;
        case State::AlreadyMatched:
            problem = QStringLiteral("%1 is matched to %2 at %3 MHz already: no network is needed.")
                          .arg(name, r0, at);
            break;
        case State::Networks:
            for (std::size_t i = 0; i < reading.networks.size(); ++i)
                addSolution(int(i), reading.networks[i], quality);
            break;
        }
    }
    m_load->setText(load);
    m_load->setVisible(!load.isEmpty());
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    // The new match may have fewer networks than the last: an index of 3 with two networks left
    // goes back to 0.
    if (m_chosen >= int(m_choices.size()))
        m_chosen = 0;
    if (!m_choices.empty())
        m_choices[std::size_t(m_chosen)]->setChecked(true);
    m_show->setEnabled(!m_choices.empty() && typed.has_value());
}

// Called only in the Networks state, with m_curve and m_reading set, as it dereferences both.
// `index` is the network's place in the reading; the label counts from 1, and the ampersand makes
// that digit the button's shortcut.
void MatchWindow::addSolution(int index, const rf::LNetwork& network, const rf::PartQuality& quality)
{
    const MatchReading& reading = *m_reading;
    auto* card = new QFrame(m_solutions);
    card->setObjectName(QStringLiteral("matchSolution"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    auto* choice = new QRadioButton(QStringLiteral("&%1. %2").arg(index + 1).arg(orderText(network)), card);
    choice->setObjectName(QStringLiteral("solutionChoice"));
    connect(choice, &QRadioButton::toggled, this, [this, index](bool on) {
        if (on)
            m_chosen = index;
    });
    layout->addWidget(choice);
    const QString placement = placementText(network, exactDigits, m_decimalSeparator) + QLatin1Char('.');
    // A network may consist of one part only; the second text is then empty.
    auto* schematic = new SchematicWidget(
        network, partText(network.first, exactDigits, m_decimalSeparator),
        network.second ? partText(*network.second, exactDigits, m_decimalSeparator) : QString(),
        ohms(reading.r0), card);
    schematic->setToolTip(placement);
    layout->addWidget(schematic, 0, Qt::AlignLeft);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QStringList headers{QString(), QStringLiteral("Parts"), QStringLiteral("VSWR"),
                              QStringLiteral("2:1 window (MHz)")};
    // The header is placed inside a tag, so its text has to be escaped to be shown as it stands.
    for (int column = 0; column < headers.size(); ++column)
        grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(headers[column].toHtmlEscaped()), card), 0, column);
    struct Row {
        QString name;
        rf::LNetwork parts;
        int digits;
    };
    // Both standard sets are rounded from the exact network, not one from the other.
    const Row rows[] = {{QStringLiteral("Exact"), network, exactDigits},
                        {QStringLiteral("E12"), rf::withStandardValues(network, rf::ESeries::E12), standardDigits},
                        {QStringLiteral("E24"), rf::withStandardValues(network, rf::ESeries::E24), standardDigits}};
    int line = 1;
    for (const Row& each : rows) {
        // The same Q applies to all three rows, so that they differ by their part values alone.
        const NetworkFigures figures = networkFigures(*m_curve, reading, each.parts, quality);
        grid->addWidget(new QLabel(each.name, card), line, 0);
        grid->addWidget(valueLabel(partsText(each.parts, each.digits, m_decimalSeparator), card), line, 1);
        grid->addWidget(valueLabel(figures.vswr ? number(*figures.vswr, 2) : QStringLiteral("-"), card), line, 2);
        grid->addWidget(valueLabel(windowText(figures.bandwidth), card), line, 3);
        ++line;
    }
    grid->setColumnStretch(3, 1);
    choice->setToolTip(placement + QStringLiteral("\nBelow: the VSWR at %1 MHz each set of parts gives, and the "
                                                  "span around it under 2:1.")
                                       .arg(megahertz(reading.frequency)));
    // The last item is the stretch, so count() - 1 is the place just before it: the first card
    // goes to 0, the second to 1, and the order of the networks is kept.
    m_solutionLayout->insertWidget(m_solutionLayout->count() - 1, card);
    // Added in the order of reading.networks, so one index serves both lists.
    m_choices.push_back(choice);
}

// Returns nothing and fills `problem` when a field cannot be used. An empty field is valid and
// leaves its Q unset, which stands for an ideal part. The coil is read first, and if it fails the
// capacitor is not looked at, so one message at most is given.
std::optional<rf::PartQuality> MatchWindow::typedQuality(QString& problem) const
{
    rf::PartQuality quality;
    const auto read = [&](const QLineEdit* field, const char* rule, std::optional<double>& into) {
        const QString text = field->text().trimmed();
        if (text.isEmpty())
            return true;
        const std::optional<double> value = typedNumber(text, m_decimalSeparator);
        // The negated comparison turns away NaN along with zero and negative numbers.
        if (!value || !(*value > 0.0)) {
            problem = refusalText(rule, text);
            return false;
        }
        into = value;
        return true;
    };
    if (!read(m_coilQ, "the coil Q must be a number above 0, or empty for an ideal coil", quality.coil) ||
        !read(m_capacitorQ, "the capacitor Q must be a number above 0, or empty for an ideal capacitor",
              quality.capacitor))
        return std::nullopt;
    return quality;
}

void MatchWindow::showMatchedCurve()
{
    // A change may still be waiting on the timer; refreshing now makes the curve added match the
    // current markers, chart and Q. The refresh can also leave nothing to show, so everything is
    // tested after it and not before.
    refresh();
    if (!m_curve || !m_reading || m_reading->state != MatchReading::State::Networks || m_choices.empty())
        return;
    QString problem;
    const std::optional<rf::PartQuality> quality = typedQuality(problem);
    if (!quality)
        return;
    // A copy, so that rounding to standard values leaves the reading's exact network as it is.
    rf::LNetwork network = m_reading->networks[std::size_t(m_chosen)];
    switch (Parts(m_partsBox->currentIndex())) {
    case Parts::Exact:
        break;
    case Parts::E12:
        network = rf::withStandardValues(network, rf::ESeries::E12);
        break;
    case Parts::E24:
        network = rf::withStandardValues(network, rf::ESeries::E24);
        break;
    }
    m_derived.add(std::make_shared<MatchedCurveRecipe>(network, m_reading->frequency, *quality), {m_curve.data()});
}

QString MatchWindow::number(double value, int decimals) const
{
    return QString::fromStdString(formatFixed(value, decimals, m_decimalSeparator));
}

QString MatchWindow::ohms(double value) const
{
    // As typed: 50 ohms, not 50.00.
    return typedText(value, m_decimalSeparator) + QStringLiteral(" \u03a9");
}

// Three decimals of a megahertz show steps of 1 kHz, as in the marker table.
QString MatchWindow::megahertz(double value) const
{
    return number(value, 3);
}

// The edges are in MHz and the width in Hz: 14.0 to 14.35 gives 0.35 * 1e6 = 350000 Hz. An open
// edge gets "<=" or ">=" before it, and either one makes the width read "at least". A window of no
// width is written as "0 Hz" without going through siText().
QString MatchWindow::windowText(const std::optional<rf::Window2>& window) const
{
    if (!window)
        return QStringLiteral("none");
    const bool open = window->lowEdgeOpen || window->highEdgeOpen;
    const double width = (window->highEdge - window->lowEdge) * 1e6;
    return QStringLiteral("%1%2\u2013%3%4 (%5%6)")
        .arg(window->lowEdgeOpen ? QStringLiteral("<=") : QString(), megahertz(window->lowEdge),
             window->highEdgeOpen ? QStringLiteral(">=") : QString(), megahertz(window->highEdge),
             open ? QStringLiteral("at least ") : QString(),
             width > 0.0 ? siText(width, QStringLiteral("Hz"), 3, m_decimalSeparator) : QStringLiteral("0 Hz"));
}

} // namespace app
