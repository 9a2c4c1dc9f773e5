#include "app/tables/band_table_control.h"

#include "app/common/command_guard.h"
#include "app/curves/curves_on_chart.h"
#include "app/menus/chart_menu.h"
#include "app/placement/tool_window_place.h"
#include "app/tables/band_table.h"
#include "app/tables/table_window.h"
#include "chart/chart.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <array>

namespace app {

namespace {

// These values have exact doubles, so findData can match them by plain equality.
constexpr std::array<double, 4> thresholds = {1.5, 2.0, 2.5, 3.0};
// An index into `thresholds`: 1 selects 2.0.
constexpr int defaultThreshold = 1;

} // namespace

BandTableControl::BandTableControl(QWidget* window, ChartMenu& menu, chart::TChart& chart,
                                   std::function<rf::BandPlan()> plan)
    : QObject(window)
    , m_chart(chart)
    , m_plan(std::move(plan))
    , m_table(new TableWindow(window, QStringLiteral("Band table"), QStringLiteral("bands"),
                              [&chart] { return sourceFiles(chart); }))
    , m_threshold(new QComboBox(m_table))
{
    m_table->setObjectName(QStringLiteral("bandTable"));
    new ToolWindowPlace(m_table, QStringLiteral("bandTable"));
    m_threshold->setObjectName(QStringLiteral("threshold"));
    for (double value : thresholds)
        m_threshold->addItem(thresholdText(value), value);
    m_threshold->setCurrentIndex(defaultThreshold);
    auto* label = new QLabel(QStringLiteral("&Threshold:"), m_table);
    label->setBuddy(m_threshold);
    m_table->controls()->insertWidget(0, label);
    m_table->controls()->insertWidget(1, m_threshold);
    m_table->resize(900, 360);

    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, guarded(window, [this] { refresh(); }));
    connect(m_threshold, &QComboBox::currentIndexChanged, this, guarded(window, [this] { refresh(); }));
    connect(&chart, &chart::TChart::seriesUpdated, this, &BandTableControl::scheduleRefresh);

    auto* open = new QAction(QStringLiteral("&Band table"), this);
    open->setObjectName(QStringLiteral("bandTableAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(open, &QAction::triggered, this, guarded(window, [this] { showTable(); }));
    menu.addAction(ChartMenu::Group::Tables, open);
}

double BandTableControl::threshold() const
{
    return m_threshold->currentData().toDouble();
}

void BandTableControl::setThreshold(double threshold)
{
    // A changed index emits currentIndexChanged, which refreshes the table; selecting the current
    // index again does nothing.
    if (const int index = m_threshold->findData(threshold); index >= 0)
        m_threshold->setCurrentIndex(index);
}

void BandTableControl::setDecimalSeparator(char decimalSeparator)
{
    m_table->setDecimalSeparator(decimalSeparator);
}

void BandTableControl::showTable()
{
    refresh();
    showToolWindow(m_table);
}

void BandTableControl::scheduleRefresh()
{
    // A hidden table is left stale at no cost, because showTable() refreshes before it shows the
    // window.
    if (m_table->isVisible())
        m_refresh.start();
}

void BandTableControl::refresh()
{
    m_table->setContent(
        bandTable(m_plan(), visibleCurvesOnChart(m_chart), threshold(), m_reference ? m_reference() : nullptr));
}

} // namespace app
