#include "app/timedomain/faults_table.h"

#include "app/common/command_guard.h"
#include "app/common/fixed_decimal.h"
#include "app/curves/curve.h"
#include "app/curves/curves_on_chart.h"
#include "app/menus/chart_menu.h"
#include "app/placement/tool_window_place.h"
#include "app/tables/table_window.h"
#include "app/timedomain/time_domain_view.h"
#include "chart/chart.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace app {

namespace {

constexpr int acrossDecimals = 2;
constexpr int impulseDecimals = 3;

} // namespace

TableContent faultsTable(const std::vector<const Curve*>& curves,
                         const std::function<const TimeDomainLine*(const Curve&)>& lineOf, TimeDomainAcross across,
                         double threshold)
{
    TableContent table;
    table.headers = {QStringLiteral("Curve"), axisTitle(across), QStringLiteral("Impulse"),
                     QStringLiteral("Impedance there")};
    for (const Curve* curve : curves) {
        const QString name = curve->displayName();
        const TimeDomainLine* line = lineOf(*curve);
        const auto whole = [&](const QString& why) {
            table.rows.push_back({TableCell::text(name), TableCell::missing(why), TableCell::missing(why),
                                  TableCell::missing(why)});
        };
        if (!line) {
            whole(QStringLiteral("being worked out"));
            continue;
        }
        if (!line->transformed) {
            whole(line->problem);
            continue;
        }
        if (line->peaks.empty()) {
            whole(QStringLiteral("no fault at %1 or above").arg(QString::fromStdString(formatFixed(threshold, 2, '.'))));
            continue;
        }
        for (const rf::TimeDomainPeak& peak : line->peaks) {
            const TableCell change = !line->lowPass ? TableCell::missing(QStringLiteral("band-pass cannot tell"))
                                     : peak.value > 0.0 ? TableCell::text(QStringLiteral("higher"))
                                                        : TableCell::text(QStringLiteral("lower"));
            table.rows.push_back({TableCell::text(name), TableCell::number(line->acrossAt(peak.time, across), acrossDecimals),
                                  TableCell::number(peak.value, impulseDecimals), change});
        }
    }
    return table;
}

FaultsTableControl::FaultsTableControl(QWidget* window, ChartMenu& menu, chart::TChart& chart, TimeDomainView& view)
    : QObject(window)
    , m_chart(chart)
    , m_view(view)
    , m_table(new TableWindow(window, QStringLiteral("Faults"), QStringLiteral("faults"),
                              [&chart] { return sourceFiles(chart); }))
    , m_threshold(new QDoubleSpinBox(m_table))
{
    m_table->setObjectName(QStringLiteral("faultsTable"));
    new ToolWindowPlace(m_table, QStringLiteral("faultsTable"));
    m_threshold->setObjectName(QStringLiteral("threshold"));
    m_threshold->setRange(lowestFaultThreshold, highestFaultThreshold);
    m_threshold->setDecimals(2);
    m_threshold->setSingleStep(0.01);
    m_threshold->setValue(view.choice().faultThreshold);
    auto* label = new QLabel(QStringLiteral("&Threshold |impulse|:"), m_table);
    label->setBuddy(m_threshold);
    m_table->controls()->insertWidget(0, label);
    m_table->controls()->insertWidget(1, m_threshold);
    m_table->resize(640, 360);
    m_table->installEventFilter(this);

    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, guarded(window, [this] { refresh(); }));
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, guarded(window, [this](double threshold) {
                if (threshold == m_view.choice().faultThreshold)
                    return;
                TimeDomainChoice choice = m_view.choice();
                choice.faultThreshold = threshold;
                m_view.setChoice(choice);
            }));
    connect(&view, &TimeDomainView::linesChanged, this, [this] {
        if (m_threshold->value() != m_view.choice().faultThreshold)
            m_threshold->setValue(m_view.choice().faultThreshold);
        scheduleRefresh();
    });
    connect(&chart, &chart::TChart::seriesUpdated, this, &FaultsTableControl::scheduleRefresh);

    auto* open = new QAction(QStringLiteral("&Faults table"), this);
    open->setObjectName(QStringLiteral("faultsTableAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(open, &QAction::triggered, this, guarded(window, [this] { showTable(); }));
    menu.addAction(ChartMenu::Group::Tables, open);
}

void FaultsTableControl::setDecimalSeparator(char decimalSeparator)
{
    m_table->setDecimalSeparator(decimalSeparator);
}

void FaultsTableControl::showTable()
{
    showToolWindow(m_table);
    refresh();
}

bool FaultsTableControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_view.setWantedElsewhere(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

void FaultsTableControl::scheduleRefresh()
{
    if (m_table->isVisible())
        m_refresh.start();
}

void FaultsTableControl::refresh()
{
    const TimeDomainChoice& choice = m_view.choice();
    m_table->setContent(faultsTable(
        visibleCurvesOnChart(m_chart), [this](const Curve& curve) { return m_view.lineOf(curve); },
        choice.axes.across, choice.faultThreshold));
}

} // namespace app
