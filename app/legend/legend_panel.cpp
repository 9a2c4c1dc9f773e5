#include "app/legend/legend_panel.h"

#include "app/common/native_paths.h"
#include "app/legend/figures_text.h"
#include "app/legend/legend_swatch.h"
#include "chart/chart.h"
#include "chart/line_series.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace app {

namespace {

constexpr int firstTop = 6;
constexpr int rowHeight = 28;
// Below the last entry, as much room as above the first label.
constexpr int bottomMargin = 4;
constexpr int wheelStep = 120;

int rowTop(std::size_t index)
{
    return firstTop + rowHeight * static_cast<int>(index);
}

} // namespace

LegendPanel::LegendPanel(QWidget* panel, chart::TChart* chart) : QObject(panel), m_panel(panel), m_chart(chart)
{
    m_panel->installEventFilter(this);
}

LegendEntry* LegendPanel::add(const QString& name, const QColor& color)
{
    auto entry = std::make_unique<LegendEntry>(name, color, m_panel);
    entry->moveTo(rowTop(m_entries.size()) - m_scroll);
    entry->swatch()->installEventFilter(this);
    entry->label()->installEventFilter(this);
    entry->swatch()->show();
    entry->label()->show();
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

std::vector<int> LegendPanel::colorIndicesInUse() const
{
    std::vector<int> indices;
    for (const auto& entry : m_entries)
        indices.push_back(entry->colorIndex());
    return indices;
}

void LegendPanel::clear()
{
    while (!m_entries.empty()) {
        delete m_entries.back()->label();
        delete m_entries.back()->swatch();
        m_entries.pop_back();
    }
    m_scroll = 0;
    m_wheelRemainder = 0;
    m_pressedWidget = nullptr;
    m_panel->update();
}

QString LegendPanel::figuresText(LegendEntry* entry)
{
    return app::figuresText(shownFileName(entry->filePath()), entry->keyFigures(), m_decimalSeparator,
                            entry->readTally());
}

void LegendPanel::toggle(LegendEntry* entry)
{
    entry->setCurveShown(!entry->isCurveShown());
}

void LegendPanel::showOnly(LegendEntry* entry)
{
    for (const auto& other : m_entries)
        other->setCurveShown(other.get() == entry);
}

void LegendPanel::showAll()
{
    for (const auto& entry : m_entries)
        entry->setCurveShown(true);
}

void LegendPanel::remove(LegendEntry* entry)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [entry](const auto& candidate) { return candidate.get() == entry; });
    if (found == m_entries.end())
        return;
    m_chart->RemoveSeries(entry->series());
    // The request may come from an event of the entry's own controls, which
    // must outlive its delivery.
    for (QWidget* widget : {static_cast<QWidget*>(entry->swatch()), static_cast<QWidget*>(entry->label())}) {
        widget->hide();
        widget->deleteLater();
    }
    if (entry->holds(m_pressedWidget))
        m_pressedWidget = nullptr;
    m_entries.erase(found);
    layOut();
    emit removed();
}

void LegendPanel::copyFigures(LegendEntry* entry)
{
    QApplication::clipboard()->setText(figuresText(entry));
}

LegendEntry* LegendPanel::entryHolding(const QObject* widget) const
{
    for (const auto& entry : m_entries) {
        if (entry->holds(widget))
            return entry.get();
    }
    return nullptr;
}

bool LegendPanel::eventFilter(QObject* watched, QEvent* event)
{
    LegendEntry* entry = watched == m_panel ? nullptr : entryHolding(watched);
    if (watched != m_panel && !entry)
        return false;
    if (event->type() == QEvent::Wheel) {
        // Over an entry as over the panel's free space.
        if (largestScroll() == 0)
            return false;
        wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (entry)
        return entryEvent(entry, static_cast<QWidget*>(watched), event);
    if (event->type() == QEvent::Resize)
        layOut();
    return false;
}

bool LegendPanel::entryEvent(LegendEntry* entry, QWidget* widget, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_pressedWidget = widget;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool clicked = m_pressedWidget == widget && widget->rect().contains(mouse->position().toPoint());
        m_pressedWidget = nullptr;
        if (clicked)
            toggle(entry);
        return true;
    }
    case QEvent::ContextMenu:
        openMenu(entry, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::ToolTip:
        // As rich text, so that a path that looks like markup shows as it
        // is, and unwrapped, so that each figure keeps its line.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           QStringLiteral("<p style='white-space:pre'>%1</p>").arg(figuresText(entry).toHtmlEscaped()),
                           widget);
        return true;
    default:
        return false;
    }
}

void LegendPanel::openMenu(LegendEntry* entry, const QPoint& globalPosition)
{
    QMenu menu(m_panel);
    QAction* toggleAction = menu.addAction(entry->isCurveShown() ? tr("Hide") : tr("Show"));
    QAction* onlyAction = menu.addAction(tr("Show only this"));
    QAction* allAction = menu.addAction(tr("Show all"));
    QAction* removeAction = menu.addAction(tr("Remove"));
    QAction* copyAction = menu.addAction(tr("Copy figures"));
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == toggleAction)
        toggle(entry);
    else if (chosen == onlyAction)
        showOnly(entry);
    else if (chosen == allAction)
        showAll();
    else if (chosen == removeAction)
        remove(entry);
    else if (chosen == copyAction)
        copyFigures(entry);
}

void LegendPanel::wheel(int angleDelta)
{
    // A notch scrolls one row; finer wheels add up to one.
    m_wheelRemainder += angleDelta;
    const int rows = m_wheelRemainder / wheelStep;
    m_wheelRemainder -= rows * wheelStep;
    if (rows == 0)
        return;
    m_scroll -= rows * rowHeight;
    layOut();
}

int LegendPanel::largestScroll() const
{
    if (m_entries.empty())
        return 0;
    const int contentBottom = rowTop(m_entries.size() - 1) + m_entries.back()->depth() + bottomMargin;
    return std::max(0, contentBottom - m_panel->height());
}

void LegendPanel::layOut()
{
    m_scroll = std::clamp(m_scroll, 0, largestScroll());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i]->moveTo(rowTop(i) - m_scroll);
}

} // namespace app
